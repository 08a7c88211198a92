#include "testbed/windows/SimulatedWindows.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "testbed/windows/NetClassScenario.h"
#include "testbed/windows/SameText.h"

namespace sim {
namespace {

// The devices' paths as a program opens them; Windows compares them without
// regard to case.
constexpr std::string_view kVxdPath = "\\\\.\\prt119x.vxd";
constexpr std::string_view kNtPath = "\\\\.\\prt11nt";
constexpr std::string_view kW2kControlPath = "\\\\.\\prt11w2k";
constexpr std::string_view kDevicePrefix = "\\\\.\\";

// A buffer the caller named but cannot have handed over (a null pointer
// with a byte count): what Windows answers for a fault in a user buffer.
constexpr std::uint32_t kErrorNoAccess = 998;
// A driver that answers more bytes than the caller's output can take: the
// simulated I/O manager refuses to copy them rather than overrun.
constexpr std::uint32_t kErrorReplyTooLong = sys::kErrorInvalidParameter;

struct OtherAdapter {
    std::string_view key;
    std::string_view deviceVxDs;
};
// The type of a value of bytes, as `reg import` writes hex: values.
constexpr std::int32_t kRegBinary = 3;

// Other adapters' keys around the card's in the default layout.
constexpr OtherAdapter kOtherAdapters[] = {
    {"0000", "dialup.vxd"},
    {"0001", "lanloop.vxd"},
    {"0002", "ethnet.vxd,ndis2sup.vxd"},
};

bool FitsFamily(card::Device device, std::uint32_t platformId) {
    if (device == card::Device::Vxd) {
        return platformId == sys::kVerPlatformWin32Windows;
    }
    return platformId == sys::kVerPlatformWin32Nt;
}

}  // namespace

SimulatedWindows::SimulatedWindows(card::CardModel& card)
    : m_card(card), m_version(*FindWindowsVersion(kDefaultWindows)) {}

void SimulatedWindows::SetVersion(std::uint32_t platformId, std::uint32_t major,
                                  std::uint32_t minor) {
    m_version = OsVersion{platformId, major, minor, 0, ""};
}

int SimulatedWindows::ApplyScenario(std::string_view scenario) {
    m_scenarioError.clear();
    // Every line is judged before anything is set up: a scenario with a
    // mistake leaves the host and the card as they were.
    OsVersion chosen = m_version;
    const int badWindows = FindWindowsSetting(scenario, chosen);
    if (badWindows != 0) {
        m_scenarioError = "line " + std::to_string(badWindows) + ": windows: not one of";
        for (const NamedVersion& named : kWindowsVersions) {
            m_scenarioError += ' ';
            m_scenarioError += named.name;
        }
        return badWindows;
    }
    const NetClassScenario netClass = ReadNetClassScenario(scenario);
    if (netClass.badLine != 0) {
        m_scenarioError = netClass.error;
        return netClass.badLine;
    }
    card::ScenarioMistake mistake;
    const int badCard = m_card.ApplyScenario(scenario.data(), scenario.size(), mistake);
    if (badCard != 0) {
        // The driver's words on its status line.
        m_scenarioError = "scenario: not taken: " + std::string(mistake.text.view());
        return badCard;
    }
    m_version = chosen;
    if (netClass.any) {
        ClearNetClass();
        for (const NetClassEntry& key : netClass.keys) {
            std::string path(kNetClassPath);
            path += '\\';
            path += key.name;
            m_registry.CreateKey(path);
            if (key.hasValue) {
                const auto* bytes = reinterpret_cast<const std::uint8_t*>(key.deviceVxDs.data());
                m_registry.SetValue(path, kDeviceVxDsValue, key.binary ? kRegBinary : sys::kRegSz,
                                    bytes, key.deviceVxDs.size());
            }
        }
    }
    return 0;
}

int SimulatedWindows::LoadScenario(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return -1;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // setup removes the prefix's network class key before it writes the
    // scenario's.
    LayOutNetClass();
    m_registry.RemoveKey(kNetClassPath);
    return ApplyScenario(text.str());
}

Registry& SimulatedWindows::registry() {
    LayOutNetClass();
    return m_registry;
}

void SimulatedWindows::ClearNetClass() {
    LayOutNetClass();
    m_registry.RemoveSubkeys(kNetClassPath);
}

void SimulatedWindows::AddNetClassKey(std::string_view name, std::string_view deviceVxDs) {
    LayOutNetClass();
    WriteNetClassKey(name, deviceVxDs);
}

void SimulatedWindows::WriteNetClassKey(std::string_view name, std::string_view deviceVxDs) {
    std::string path(kNetClassPath);
    path += '\\';
    path += name;
    m_registry.SetString(path, kDeviceVxDsValue, deviceVxDs);
}

void SimulatedWindows::LayOutNetClass() {
    if (m_netClassLaidOut) {
        return;
    }
    m_netClassLaidOut = true;
    m_registry.CreateKey(kNetClassPath);
    const std::string_view cardKey = m_card.settings().bindKey;
    bool placed = false;
    for (const OtherAdapter& other : kOtherAdapters) {
        if (other.key == cardKey) {
            WriteNetClassKey(cardKey, kCardVxd);
            placed = true;
        } else {
            WriteNetClassKey(other.key, other.deviceVxDs);
        }
    }
    if (!placed) {
        WriteNetClassKey(cardKey, kCardVxd);
    }
}

void SimulatedWindows::SetOpenError(card::Device device, std::uint32_t error) {
    m_openError[static_cast<int>(device)] = error;
}

std::vector<Call> SimulatedWindows::CallsTo(Api api) const {
    std::vector<Call> found;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(found),
                 [api](const Call& call) { return call.api == api; });
    return found;
}

std::string SimulatedWindows::TraceText() const {
    std::string text;
    for (const Call& call : m_calls) {
        text += Describe(call);
        text += '\n';
    }
    return text;
}

bool SimulatedWindows::DeviceAt(const char* path, card::Device& device) const {
    const std::string_view wanted = path;
    const std::string adapterPath = std::string(kDevicePrefix) + m_card.settings().adapterDevice;
    const std::pair<std::string_view, card::Device> paths[] = {
        {kVxdPath, card::Device::Vxd},
        {kNtPath, card::Device::Nt},
        {kW2kControlPath, card::Device::W2kControl},
        {adapterPath, card::Device::W2kAdapter},
    };
    for (const auto& [devicePath, which] : paths) {
        if (SameText(wanted, devicePath) && FitsFamily(which, m_version.platformId) &&
            m_card.DevicePresent(which)) {
            device = which;
            return true;
        }
    }
    return false;
}

const SimulatedWindows::OpenDevice* SimulatedWindows::FindDevice(sys::Handle handle) const {
    const auto found = std::find_if(m_devices.begin(), m_devices.end(),
                                    [handle](const OpenDevice& d) { return d.handle == handle; });
    return found == m_devices.end() ? nullptr : &*found;
}

void SimulatedWindows::Record(Call&& call) {
    call.clockMs = m_clockMs;
    m_calls.push_back(std::move(call));
}

// The card takes its time on its own clock, not the test's: a slow card
// costs a native test nothing.
card::Reply SimulatedWindows::AskCard(card::Device device, std::uint32_t ioControlCode,
                                      std::uint8_t* buffer, std::uint32_t inSize,
                                      std::uint32_t outSize, std::uint32_t capacity) {
    const card::Reply reply =
        m_card.Request(device, ioControlCode, buffer, inSize, outSize, capacity);
    m_clockMs += m_card.lastRequestDelayMs();
    return reply;
}

bool SimulatedWindows::FailCall(Call& call, std::uint32_t error) {
    m_lastError = error;
    call.ok = false;
    call.error = error;
    Record(std::move(call));
    return false;
}

std::int32_t SimulatedWindows::RegistryCall(Call& call, std::int32_t status) {
    call.ok = status == 0;
    call.error = static_cast<std::uint32_t>(status);
    Record(std::move(call));
    return status;
}

sys::Handle SimulatedWindows::CreateFileA(const char* path, std::uint32_t desiredAccess,
                                          std::uint32_t shareMode,
                                          std::uint32_t creationDisposition,
                                          std::uint32_t flagsAndAttributes) {
    Call call(Api::CreateFileA);
    call.name = path != nullptr ? path : "";
    call.access = desiredAccess;
    call.shareMode = shareMode;
    call.disposition = creationDisposition;
    call.flags = flagsAndAttributes;
    call.result = sys::kInvalidHandleValue;
    card::Device device{};
    if (path == nullptr || !DeviceAt(path, device)) {
        FailCall(call, sys::kErrorFileNotFound);
        return sys::kInvalidHandleValue;
    }
    const sys::Handle handle = m_nextHandle;
    m_nextHandle += kHandleStep;
    m_devices.push_back(OpenDevice{handle, device});
    m_lastError = m_openError[static_cast<int>(device)];
    call.ok = true;
    call.result = handle;
    Record(std::move(call));
    return handle;
}

bool SimulatedWindows::DeviceIoControl(sys::Handle device, std::uint32_t ioControlCode,
                                       void* inBuffer, std::uint32_t inBufferSize, void* outBuffer,
                                       std::uint32_t outBufferSize, std::uint32_t* bytesReturned) {
    Call call(Api::DeviceIoControl);
    // The input first: the sizes set after it stay known to the static
    // analysis, which takes the vector's copy to change all of `call`.
    if (inBuffer != nullptr && inBufferSize > 0) {
        const auto* in = static_cast<const std::uint8_t*>(inBuffer);
        call.input.assign(in, in + inBufferSize);
    }
    call.handle = device;
    call.code = ioControlCode;
    call.inSize = inBufferSize;
    call.outSize = outBufferSize;
    call.sameBuffer = inBuffer != nullptr && inBuffer == outBuffer;
    const OpenDevice* open = FindDevice(device);
    if (open == nullptr) {
        return FailCall(call, sys::kErrorInvalidHandle);
    }
    if ((inBuffer == nullptr && inBufferSize > 0) || (outBuffer == nullptr && outBufferSize > 0) ||
        bytesReturned == nullptr) {
        return FailCall(call, kErrorNoAccess);
    }
    if (open->device == card::Device::Vxd) {
        return VxdRequest(call, inBuffer, outBuffer, bytesReturned);
    }
    return NtRequest(open->device, call, inBuffer, outBuffer, bytesReturned);
}

// METHOD_BUFFERED: the driver works on a system buffer of max(in, out)
// bytes holding the input and zeros behind it; only the bytes it says it
// returned are copied back to the caller.
bool SimulatedWindows::NtRequest(card::Device device, Call& call, void* inBuffer, void* outBuffer,
                                 std::uint32_t* bytesReturned) {
    const std::uint32_t capacity = std::max(call.inSize, call.outSize);
    std::vector<std::uint8_t> system(capacity, 0);
    if (call.inSize > 0) {
        std::memcpy(system.data(), inBuffer, call.inSize);
    }
    const card::Reply reply =
        AskCard(device, call.code, system.data(), call.inSize, call.outSize, capacity);
    if (!reply.ok) {
        return FailCall(call, reply.error);
    }
    if (reply.returned > call.outSize) {
        return FailCall(call, kErrorReplyTooLong);
    }
    if (reply.returned > 0) {
        std::memcpy(outBuffer, system.data(), reply.returned);
    }
    *bytesReturned = reply.returned;
    call.ok = true;
    call.returned = reply.returned;
    Record(std::move(call));
    return true;
}

// A VxD works on the caller's own buffers, and the count it reports comes
// back as it is, whatever the buffer sizes.
bool SimulatedWindows::VxdRequest(Call& call, void* inBuffer, void* outBuffer,
                                  std::uint32_t* bytesReturned) {
    const std::uint32_t capacity = std::max(call.inSize, call.outSize);
    std::vector<std::uint8_t> separate;
    std::uint8_t* block = static_cast<std::uint8_t*>(outBuffer);
    if (!call.sameBuffer) {
        // The card answers in one block; give it one and hand its output on.
        separate.assign(capacity, 0);
        if (call.inSize > 0) {
            std::memcpy(separate.data(), inBuffer, call.inSize);
        }
        block = separate.data();
    }
    const card::Reply reply =
        AskCard(card::Device::Vxd, call.code, block, call.inSize, call.outSize, capacity);
    if (!reply.ok) {
        return FailCall(call, reply.error);
    }
    if (!call.sameBuffer && call.outSize > 0) {
        std::memcpy(outBuffer, separate.data(), call.outSize);
    }
    *bytesReturned = reply.returned;
    call.ok = true;
    call.returned = reply.returned;
    Record(std::move(call));
    return true;
}

sys::Handle SimulatedWindows::CreateMutexA(bool initialOwner, const char* name) {
    Call call(Api::CreateMutexA);
    call.name = name != nullptr ? name : "";
    call.flags = initialOwner ? 1 : 0;
    if (m_createMutexError != 0) {
        FailCall(call, m_createMutexError);
        return 0;
    }
    // An unnamed mutex is the process's own and can exist only once.
    const bool existed = name != nullptr && m_objects->Open(name);
    m_lastError = existed ? sys::kErrorAlreadyExists : sys::kErrorSuccess;
    const sys::Handle handle = NewObjectHandle(name != nullptr ? name : "");
    call.ok = true;
    call.error = m_lastError;
    call.result = handle;
    Record(std::move(call));
    return handle;
}

sys::Handle SimulatedWindows::NewObjectHandle(std::string name) {
    const sys::Handle handle = m_nextObjectHandle;
    m_nextObjectHandle += kHandleStep;
    m_heldObjects.push_back({handle, std::move(name)});
    return handle;
}

sys::Handle SimulatedWindows::OpenMutexA(const char* name) {
    Call call(Api::OpenMutexA);
    call.name = name != nullptr ? name : "";
    if (name == nullptr || !m_objects->OpenExisting(name)) {
        FailCall(call, sys::kErrorFileNotFound);
        return 0;
    }
    if (m_openMutexError != 0) {
        m_objects->Close(name);
        FailCall(call, m_openMutexError);
        return 0;
    }
    const sys::Handle handle = NewObjectHandle(name);
    m_lastError = sys::kErrorSuccess;
    call.ok = true;
    call.result = handle;
    Record(std::move(call));
    return handle;
}

bool SimulatedWindows::CloseHandle(sys::Handle handle) {
    Call call(Api::CloseHandle);
    call.handle = handle;
    const auto held =
        std::find_if(m_heldObjects.begin(), m_heldObjects.end(),
                     [handle](const HeldObject& object) { return object.handle == handle; });
    if (held == m_heldObjects.end()) {
        FailCall(call, sys::kErrorInvalidHandle);
        return false;
    }
    if (!held->name.empty()) {
        m_objects->Close(held->name);
    }
    m_heldObjects.erase(held);
    call.ok = true;
    Record(std::move(call));
    return true;
}

void SimulatedWindows::EndProcess() {
    for (const HeldObject& object : m_heldObjects) {
        if (!object.name.empty()) {
            m_objects->Close(object.name);
        }
    }
    m_heldObjects.clear();
}

std::uint32_t SimulatedWindows::GetLastError() {
    Call call(Api::GetLastError);
    call.ok = true;
    call.error = m_lastError;
    Record(std::move(call));
    return m_lastError;
}

bool SimulatedWindows::GetVersionExA(sys::OsVersionInfo& info) {
    Call call(Api::GetVersionExA);
    call.code = info.dwOSVersionInfoSize;
    // Only the plain record is modelled; the extended one would need room
    // the record has not got.
    if (info.dwOSVersionInfoSize != sys::kOsVersionInfoSize) {
        return FailCall(call, sys::kErrorInsufficientBuffer);
    }
    info.dwMajorVersion = m_version.major;
    info.dwMinorVersion = m_version.minor;
    info.dwBuildNumber = m_version.build;
    info.dwPlatformId = m_version.platformId;
    std::memset(info.szCSDVersion, 0, sizeof info.szCSDVersion);
    std::strncpy(info.szCSDVersion, m_version.csdVersion, sizeof info.szCSDVersion - 1);
    call.ok = true;
    Record(std::move(call));
    return true;
}

std::int32_t SimulatedWindows::RegOpenKeyExA(sys::RegKey key, const char* subKey,
                                             std::uint32_t options, std::uint32_t samDesired,
                                             sys::RegKey* result) {
    Call call(Api::RegOpenKeyExA);
    call.handle = key;
    call.name = subKey != nullptr ? subKey : "";
    call.access = samDesired;
    call.flags = options;
    LayOutNetClass();
    sys::RegKey opened = 0;
    const std::int32_t status = result == nullptr
                                    ? static_cast<std::int32_t>(sys::kErrorInvalidParameter)
                                    : m_registry.Open(key, subKey, &opened);
    if (status == 0) {
        *result = opened;
        call.result = opened;
    }
    return RegistryCall(call, status);
}

std::int32_t SimulatedWindows::RegEnumKeyExA(sys::RegKey key, std::uint32_t index, char* name,
                                             std::uint32_t* nameLength) {
    Call call(Api::RegEnumKeyExA);
    call.handle = key;
    call.code = index;
    LayOutNetClass();
    std::int32_t status = static_cast<std::int32_t>(sys::kErrorInvalidParameter);
    if (name != nullptr && nameLength != nullptr) {
        call.inSize = *nameLength;
        status = m_registry.EnumKey(key, index, name, nameLength);
        call.outSize = *nameLength;
        if (status == 0) {
            call.name = name;
        }
    }
    return RegistryCall(call, status);
}

std::int32_t SimulatedWindows::RegQueryValueExA(sys::RegKey key, const char* valueName,
                                                std::uint32_t* type, std::uint8_t* data,
                                                std::uint32_t* dataLength) {
    Call call(Api::RegQueryValueExA);
    call.handle = key;
    call.name = valueName != nullptr ? valueName : "";
    call.inSize = dataLength != nullptr ? *dataLength : 0;
    LayOutNetClass();
    const std::int32_t status = m_registry.QueryValue(key, valueName, type, data, dataLength);
    call.outSize = dataLength != nullptr ? *dataLength : 0;
    return RegistryCall(call, status);
}

std::int32_t SimulatedWindows::RegCloseKey(sys::RegKey key) {
    Call call(Api::RegCloseKey);
    call.handle = key;
    const std::int32_t status = m_registry.Close(key);
    return RegistryCall(call, status);
}

void SimulatedWindows::Sleep(std::uint32_t milliseconds) {
    m_clockMs += milliseconds;
    Call call(Api::Sleep);
    call.code = milliseconds;
    call.ok = true;
    Record(std::move(call));
}

void SimulatedWindows::ExitProcess(int exitCode) {
    Call call(Api::ExitProcess);
    call.code = static_cast<std::uint32_t>(exitCode);
    call.ok = true;
    Record(std::move(call));
    EndProcess();
    throw ProcessExit{exitCode};
}

}  // namespace sim
