// A simulated Windows for the native tests, as one process sees it: the OS
// version, the network class keys of the Windows 9x registry, the card's
// devices per Windows family with the card model behind them, named mutexes,
// the last-error value, and a trace of every call. ExitProcess throws
// ProcessExit. Time is its own: a clock that only the card's requests and
// Sleep move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sys/System.h"
#include "testbed/card/CardModel.h"
#include "testbed/windows/NamedObjects.h"
#include "testbed/windows/ProcessExit.h"
#include "testbed/windows/RecordedCall.h"
#include "testbed/windows/Registry.h"
#include "testbed/windows/WindowsVersion.h"

namespace sim {

// The network class key of the Windows 9x registry, under HKEY_LOCAL_MACHINE.
inline constexpr std::string_view kNetClassPath = "System\\CurrentControlSet\\Services\\Class\\Net";
inline constexpr std::string_view kDeviceVxDsValue = "DeviceVxDs";
// The value under the card's key.
inline constexpr std::string_view kCardVxd = "tnvd.vxd";

class SimulatedWindows final : public sys::System {
public:
    // The host is Windows 2000 until told otherwise.
    explicit SimulatedWindows(card::CardModel& card);
    // The process ends with its simulated Windows: its handles are closed.
    ~SimulatedWindows() { EndProcess(); }
    SimulatedWindows(const SimulatedWindows&) = delete;
    SimulatedWindows& operator=(const SimulatedWindows&) = delete;

    card::CardModel& card() { return m_card; }

    // The host's version.
    void SetVersion(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor);
    void SetVersion(const OsVersion& version) { m_version = version; }
    const OsVersion& version() const { return m_version; }

    // A scenario text: its "windows" key sets the version, its network
    // class keys (when it has any) replace the registry's, as setup writes
    // them into a Wine prefix, and the other lines go to the card. Answers
    // the number of the first bad line, or 0; scenarioError() says why in
    // the words of scripts/virtual-card setup.
    int ApplyScenario(std::string_view scenario);
    // A scenario file, the whole card as setup makes it in a prefix: without
    // network class keys the registry has none. -1 when it cannot be read.
    int LoadScenario(const std::string& path);
    const std::string& scenarioError() const { return m_scenarioError; }

    // The registry. Until a test changes them, the network class keys are
    // a few adapters' keys with the card's key (card settings' bindKey)
    // holding "tnvd.vxd" among them, laid out when first used.
    Registry& registry();
    // Empties the network class key, for a test that lays out its own.
    void ClearNetClass();
    // Appends a subkey of the network class key with its "DeviceVxDs" value.
    void AddNetClassKey(std::string_view name, std::string_view deviceVxDs);

    // Named objects. Each process has a machine of its own until it is told,
    // before it opens anything, to run on a table that outlives it and that
    // other processes share: the copies of the program on one machine.
    void RunOn(NamedObjects& machine) { m_objects = &machine; }
    // CreateMutexA fails with `error` (0: it works).
    void FailCreateMutex(std::uint32_t error) { m_createMutexError = error; }
    // OpenMutexA of a name that exists fails with `error` (0: it works).
    void FailOpenMutex(std::uint32_t error) { m_openMutexError = error; }
    // The process has ended: the objects it holds are closed. ExitProcess
    // does this, and so does the end of the simulated Windows; a test calls
    // it where the program returned from its start.
    void EndProcess();

    // The last error that a successful open of the device leaves (0 unless set).
    void SetOpenError(card::Device device, std::uint32_t error);
    void SetLastError(std::uint32_t error) { m_lastError = error; }

    // The simulated clock, in milliseconds since the process started: each
    // request to the card advances it by the card's time for it, each Sleep
    // by its milliseconds; nothing else takes time.
    std::uint64_t clockMs() const { return m_clockMs; }

    // The trace.
    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<Call> CallsTo(Api api) const;
    // Every call, one line each.
    std::string TraceText() const;
    void ClearTrace() { m_calls.clear(); }

    // System.
    sys::Handle CreateFileA(const char* path, std::uint32_t desiredAccess, std::uint32_t shareMode,
                            std::uint32_t creationDisposition,
                            std::uint32_t flagsAndAttributes) override;
    bool DeviceIoControl(sys::Handle device, std::uint32_t ioControlCode, void* inBuffer,
                         std::uint32_t inBufferSize, void* outBuffer, std::uint32_t outBufferSize,
                         std::uint32_t* bytesReturned) override;
    std::uint32_t GetLastError() override;
    sys::Handle CreateMutexA(bool initialOwner, const char* name) override;
    sys::Handle OpenMutexA(const char* name) override;
    bool CloseHandle(sys::Handle handle) override;
    bool GetVersionExA(sys::OsVersionInfo& info) override;
    std::int32_t RegOpenKeyExA(sys::RegKey key, const char* subKey, std::uint32_t options,
                               std::uint32_t samDesired, sys::RegKey* result) override;
    std::int32_t RegEnumKeyExA(sys::RegKey key, std::uint32_t index, char* name,
                               std::uint32_t* nameLength) override;
    std::int32_t RegQueryValueExA(sys::RegKey key, const char* valueName, std::uint32_t* type,
                                  std::uint8_t* data, std::uint32_t* dataLength) override;
    std::int32_t RegCloseKey(sys::RegKey key) override;
    // No time passes: the call is recorded with its milliseconds.
    void Sleep(std::uint32_t milliseconds) override;
    [[noreturn]] void ExitProcess(int exitCode) override;

private:
    struct OpenDevice {
        sys::Handle handle;
        card::Device device;
    };

    // The card's device a path names on this host, if it exists.
    bool DeviceAt(const char* path, card::Device& device) const;
    const OpenDevice* FindDevice(sys::Handle handle) const;
    bool NtRequest(card::Device device, Call& call, void* inBuffer, void* outBuffer,
                   std::uint32_t* bytesReturned);
    bool VxdRequest(Call& call, void* inBuffer, void* outBuffer, std::uint32_t* bytesReturned);
    bool FailCall(Call& call, std::uint32_t error);
    // Appends the call to the trace with the clock's reading.
    void Record(Call&& call);
    card::Reply AskCard(card::Device device, std::uint32_t ioControlCode, std::uint8_t* buffer,
                        std::uint32_t inSize, std::uint32_t outSize, std::uint32_t capacity);
    // Records a registry call with its status (0: success) and answers it.
    std::int32_t RegistryCall(Call& call, std::int32_t status);
    void LayOutNetClass();
    // The key itself, without the layout first (which writes its own keys
    // with it).
    void WriteNetClassKey(std::string_view name, std::string_view deviceVxDs);

    card::CardModel& m_card;
    OsVersion m_version;
    Registry m_registry;
    bool m_netClassLaidOut = false;
    std::uint32_t m_openError[card::kDeviceCount] = {};
    std::uint32_t m_lastError = 0;
    std::vector<OpenDevice> m_devices;
    sys::Handle m_nextHandle = kFirstHandle;
    NamedObjects m_ownObjects;
    NamedObjects* m_objects = &m_ownObjects;
    // The objects this process holds a handle to, once per handle.
    struct HeldObject {
        sys::Handle handle;
        std::string name;
    };
    std::vector<HeldObject> m_heldObjects;
    sys::Handle NewObjectHandle(std::string name);
    sys::Handle m_nextObjectHandle = kFirstObjectHandle;
    std::uint32_t m_createMutexError = 0;
    std::uint32_t m_openMutexError = 0;
    std::vector<Call> m_calls;
    std::uint64_t m_clockMs = 0;
    std::string m_scenarioError;

    static constexpr sys::Handle kFirstHandle = 0x100;
    // Apart from the devices' handles, which tests know by their values.
    static constexpr sys::Handle kFirstObjectHandle = 0x1000;
    static constexpr sys::Handle kHandleStep = 4;
};

}  // namespace sim
