// The one card of the driver. Its constructor is constant, so the driver
// needs no start-up code to build it.
#include "CardGlue.h"

#include "testbed/card/CardModel.h"

namespace {

constinit card::CardModel g_card;
constinit std::size_t g_nextSequence = 1;

static_assert(VCARD_DEVICE_VXD == static_cast<int>(card::Device::Vxd));
static_assert(VCARD_DEVICE_NT == static_cast<int>(card::Device::Nt));
static_assert(VCARD_DEVICE_W2K_CONTROL == static_cast<int>(card::Device::W2kControl));
static_assert(VCARD_DEVICE_W2K_ADAPTER == static_cast<int>(card::Device::W2kAdapter));
static_assert(VCARD_DEVICE_COUNT == card::kDeviceCount);

}  // namespace

extern "C" int VcardApplyScenario(const char* text, size_t length, const char** mistake) {
    // Static: the status line is written after this returns.
    static constinit card::ScenarioMistake found;
    const int line = g_card.ApplyScenario(text, length, found);
    *mistake = found.text.c_str();
    return line;
}

extern "C" int VcardDevicePresent(int device) {
    return g_card.DevicePresent(static_cast<card::Device>(device)) ? 1 : 0;
}

extern "C" const char* VcardDeviceName(int device) {
    return card::DeviceName(static_cast<card::Device>(device));
}

extern "C" const char* VcardAdapterDevice(void) {
    return g_card.settings().adapterDevice;
}

extern "C" uint32_t VcardRequestDelayMs(void) {
    return g_card.lastRequestDelayMs();
}

extern "C" VcardFlashView VcardFlash(void) {
    card::Flash& flash = g_card.flash();
    static_assert(card::Flash::kWrittenMapSize * 8 == card::Flash::kSize);
    return VcardFlashView{card::Flash::kBase, card::Flash::kSize, flash.contents(),
                          flash.writtenMap()};
}

extern "C" int VcardRunsDownloadedFirmware(void) {
    return g_card.runsDownloadedFirmware() ? 1 : 0;
}

extern "C" void VcardSetRunsDownloadedFirmware(int runs) {
    g_card.SetRunsDownloadedFirmware(runs != 0);
}

extern "C" uint32_t VcardNonVolatileChanges(void) {
    return g_card.nonVolatileChanges();
}

extern "C" void VcardEraseFlash(void) {
    g_card.flash().Clear();
    g_card.SetRunsDownloadedFirmware(false);
}

extern "C" void VcardSetNextSequence(size_t sequence) {
    g_nextSequence = sequence;
}

extern "C" VcardReply VcardRequest(int device, uint32_t ioControlCode, uint8_t* buffer,
                                   uint32_t inSize, uint32_t outSize, uint32_t capacity, char* line,
                                   size_t lineCapacity, size_t* lineLength) {
    const card::Reply reply = g_card.Request(static_cast<card::Device>(device), ioControlCode,
                                             buffer, inSize, outSize, capacity);
    // The driver writes each request's line at once, so the model keeps one
    // entry at a time and its record never fills up.
    const card::Trace& trace = g_card.trace();
    *lineLength = trace.kept() == 0 ? 0
                                    : card::FormatTraceLine(trace[trace.kept() - 1], g_nextSequence,
                                                            line, lineCapacity);
    ++g_nextSequence;
    g_card.ClearTrace();
    return VcardReply{reply.ok ? 1 : 0, reply.error, reply.returned};
}
