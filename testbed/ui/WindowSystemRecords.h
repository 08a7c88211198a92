// What the headless window system records for the tests to assert. Every
// record carries `seq`, one counter over all of them, so that a test can
// check the order of things of different kinds.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "ui/Message.h"
#include "ui/UiValues.h"

namespace ui::headless {

struct DialogRecord {
    std::uint64_t seq = 0;
    int templateId = 0;
    WindowHandle window = 0;
    WindowHandle owner = 0;
    bool initAnswer = false;       // what WM_INITDIALOG answered
    bool shown = false;            // it came on screen (not ended during initialisation)
    bool centred = false;          // the library centred it (template at 0,0)
    WindowHandle centredOver = 0;  // the owner it was centred over; 0: the screen
    int focusWhenShown = 0;        // the control that had the focus; 0: none
    int defaultWhenShown = 0;      // the push button Enter would press there
    std::map<int, std::string> textsWhenShown;
    std::map<int, std::string> finalTexts;
    std::optional<std::intptr_t> result;  // nullopt: the process ended during the run
    bool endedUnscripted = false;         // no scripted action ended it: closed with IDCANCEL
    bool scriptMismatch = false;          // the script given for this run named another template
    std::size_t unusedActions = 0;        // scripted actions left when it ended
};

struct BoxRecord {
    std::uint64_t seq = 0;
    WindowHandle owner = 0;
    int ownerTemplate = 0;      // 0: no owner, or not one of the dialogs
    bool ownerVisible = false;  // the owner was on screen
    std::string text;
    std::string caption;
    std::uint32_t style = 0;  // as shown
    int answer = 0;
    bool scripted = false;
};

// DDX as the window system sees it: a control looked up (DDX_Control binds
// this way), a text put into a control, or a text read back from it.
struct ExchangeRecord {
    enum class Direction : std::uint8_t { Bind, ToControl, FromControl };
    std::uint64_t seq = 0;
    int templateId = 0;  // 0: the window is not a dialog on screen
    int controlId = 0;
    Direction direction = Direction::Bind;
    std::string text;
    bool found = false;  // the control exists
};

struct ProgressRecord {
    std::uint64_t seq = 0;
    int controlId = 0;
    std::uint32_t message = 0;  // PBM_SETPOS, PBM_SETRANGE, ...
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

struct IconRecord {
    std::uint64_t seq = 0;
    int templateId = 0;
    std::uintptr_t kind = 0;  // ICON_BIG, ICON_SMALL
    IconHandle icon = 0;
};

struct MenuItemRecord {
    std::uint64_t seq = 0;
    int templateId = 0;
    std::uint32_t flags = 0;
    std::uintptr_t itemId = 0;
    std::string text;  // empty for a separator
};

struct PaintRecord {
    enum class Kind : std::uint8_t {
        BeginPaint,
        EndPaint,
        EraseIconBackground,  // WM_ICONERASEBKGND
        DrawIcon,
        DefaultPaint,  // WM_PAINT left to the default handling
    };
    std::uint64_t seq = 0;
    int templateId = 0;
    Kind kind = Kind::BeginPaint;
    DcHandle dc = 0;
    int x = 0, y = 0;
    IconHandle icon = 0;
};

// A message that a dialog handed to the default handling, or one the
// dialog received at all (MessageRecord).
struct MessageRecord {
    std::uint64_t seq = 0;
    int templateId = 0;
    Message message{};
    std::optional<std::intptr_t> handled;  // the dialog's answer; nullopt: default handling
};

// One turn the program gave the window system while a command kept it from
// its message loop (Toolkit::ServeWhileBusy).
struct RetrievalRecord {
    std::uint64_t seq = 0;
    std::uint64_t clockMs = 0;  // the clock the test set, 0 without one
    std::size_t inputDropped = 0;
    std::size_t sentServed = 0;
    std::size_t paintsServed = 0;
};

// A message sent to the program from another thread or program, and what
// it answered once served.
struct SentRecord {
    WindowHandle window = 0;
    Message message{};
    std::optional<std::intptr_t> answer;  // nullopt: never served
    std::uint64_t servedSeq = 0;
};

struct EndDialogRecord {
    std::uint64_t seq = 0;
    WindowHandle window = 0;
    std::intptr_t result = 0;
    bool running = false;  // a dialog of this window was running
};

}  // namespace ui::headless
