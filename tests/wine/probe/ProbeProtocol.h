// What the test program and the probe hook inside the program under test
// exchange. Menus, icons, focus and dialog units are kept per process, so
// those questions are answered from inside the program's own process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace probe {

// Names of the shared section, the answer event and the request message.
inline constexpr char kSectionName[] = "StaFwUpdWineTestProbe";
inline constexpr char kAnsweredEventName[] = "StaFwUpdWineTestProbeAnswered";
inline constexpr char kRequestMessageName[] = "StaFwUpdWineTestProbeRequest";
// The hook procedure, exported undecorated from the probe DLL.
inline constexpr char kHookProcName[] = "ProbeGetMessageHook";
inline constexpr char kDllName[] = "wine-probe.dll";

enum class Op : std::uint32_t {
    // args: x, y, cx, cy in dialog units; values: the same in pixels.
    MapDialogRect = 1,
    // args[0]: position counted from the end (1 = last item);
    // values: item count, type flags, command id; text: the item's text.
    SystemMenuItem,
    // args[0]: an icon group of the program; values: big icon set, small
    // icon set, big is that group's icon, small is too, the big icon's
    // width and height.
    WindowIcons,
    // values[0]: the standard icon (IDI_*) a box shows, 0 for none, -1 for
    // one that is not a standard icon.
    BoxIcon,
    // values: the focus window and its control id.
    Focus,
    // The window's text in the font it draws with (WM_GETFONT): values: the
    // text's width and height in pixels on one line, the font's point size;
    // text: the face name of the font that the system realised.
    TextExtent,
};

inline constexpr std::size_t kTextCapacity = 256;
inline constexpr int kArgCount = 4;
inline constexpr int kValueCount = 8;

struct Request {
    std::uint32_t sequence;
    Op op;
    std::uint32_t window;
    std::int32_t args[kArgCount];
};

struct Answer {
    std::uint32_t sequence;
    std::int32_t ok;
    std::int32_t values[kValueCount];
    char text[kTextCapacity];
};

struct Section {
    Request request;
    Answer answer;
};

}  // namespace probe
