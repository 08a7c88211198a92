// A tiny window system for the native tests: it runs dialogs on the
// program's templates, answers message boxes from a script, and records
// everything the program shows or sends so that a test can assert it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "testbed/ui/DialogTemplate.h"
#include "testbed/ui/Script.h"
#include "testbed/ui/WindowSystemRecords.h"
#include "ui/Toolkit.h"

namespace ui::headless {

inline constexpr char kDefaultModulePath[] = "C:\\Program Files\\StaFwUpd\\StaFwUpd.exe";

class HeadlessToolkit final : public Toolkit {
public:
    explicit HeadlessToolkit(Resources resources);

    // Configuration.
    void SetModuleFileName(std::string path) { m_modulePath = std::move(path); }
    void SetString(std::uint32_t id, std::string text) {
        m_resources.strings[id] = std::move(text);
    }
    void RemoveString(std::uint32_t id) { m_resources.strings.erase(id); }
    // Without its template a dialog cannot be created: its run answers -1.
    void RemoveDialog(int templateId) { m_resources.dialogs.erase(templateId); }
    void SetSystemMetric(int index, int value) { m_metrics[index] = value; }
    // The client rectangle of every window on the template; by default the
    // template's size in pixels of an 8-point font (6 × 13 base units).
    void SetClientRect(int templateId, Rect rect) { m_clientRects[templateId] = rect; }
    const Resources& resources() const { return m_resources; }

    // The script: what happens in the next modal run not yet scripted
    // (optionally naming the template it is meant for), and how the next box
    // is closed. Without a script a dialog ends with IDCANCEL and a box with
    // OK alone answers IDOK; both are recorded as unscripted.
    DialogScriptBuilder NextDialog(std::optional<int> templateId = std::nullopt);
    void AnswerNextBox(BoxAction action) { m_boxScripts.push_back(action); }
    // How every box without a script of its own is closed, by what it shows
    // (its record, before the answer): a walk that answers whatever comes.
    void AnswerBoxesBy(std::function<BoxAction(const BoxRecord&)> answer) {
        m_boxAnswerer = std::move(answer);
    }
    // Other processes' dialogs as IsDialogShown sees them: asked with the
    // caption on each call after this process's own (none by default).
    void OtherProcessDialogs(std::function<bool(const std::string& caption)> shown) {
        m_otherProcessDialogs = std::move(shown);
    }
    // What waits in the queue while the program is busy inside a handler.
    // Input the user gave (a scripted action, for a running dialog): the
    // dialog's modal loop carries it out once the action in progress has
    // returned, unless a turn of ServeWhileBusy drops it first. A message
    // that another thread or program sends: served at the next turn, or by
    // the modal loop. A window whose paint is due: painted at the next turn.
    void QueueInput(WindowHandle window, Action input);
    void QueueSent(WindowHandle window, const Message& message);
    void Invalidate(WindowHandle window) { m_invalid.push_back(window); }
    // The clock of each turn's record (a test's simulated clock).
    void SetClock(std::function<std::uint64_t()> clock) { m_clock = std::move(clock); }
    // A test's step at the end of each turn, given the turn's index.
    void WhenServing(std::function<void(HeadlessToolkit&, std::size_t turn)> step) {
        m_whenServing = std::move(step);
    }
    std::size_t pendingDialogScripts() const { return m_dialogScripts.size(); }
    std::size_t pendingBoxAnswers() const { return m_boxScripts.size(); }

    // Records.
    const std::vector<DialogRecord>& dialogs() const { return m_dialogs; }
    const std::vector<BoxRecord>& boxes() const { return m_boxes; }
    const std::vector<ExchangeRecord>& exchanges() const { return m_exchanges; }
    const std::vector<ProgressRecord>& progress() const { return m_progress; }
    const std::vector<IconRecord>& icons() const { return m_icons; }
    const std::vector<MenuItemRecord>& menuItems() const { return m_menuItems; }
    const std::vector<PaintRecord>& paints() const { return m_paints; }
    const std::vector<MessageRecord>& messages() const { return m_messages; }
    std::vector<MessageRecord> DefaultHandled() const;
    const std::vector<EndDialogRecord>& endDialogCalls() const { return m_endDialogs; }
    const std::vector<RetrievalRecord>& retrievals() const { return m_retrievals; }
    const std::vector<SentRecord>& sent() const { return m_sent; }
    // Queued input carried out by a modal loop, and input dropped by a turn.
    const std::vector<Action>& inputCarriedOut() const { return m_inputCarriedOut; }
    const std::vector<Action>& inputDropped() const { return m_inputDropped; }
    // Script steps that could not be carried out (no such button, no such
    // menu item, a box without the button asked for, ...).
    const std::vector<std::string>& problems() const { return m_problems; }

    // Looking into the running windows (from a Call step).
    Dialog* DialogOf(WindowHandle window) const;
    WindowHandle WindowOf(int templateId) const;  // innermost running one, or 0
    std::string ControlText(WindowHandle dialog, int controlId) const;
    int FocusedControl(WindowHandle dialog) const;
    bool IsEnabled(WindowHandle window) const;
    bool IsVisible(WindowHandle window) const;
    // A progress bar's state: position and range.
    struct ProgressState {
        int position;
        int lower;
        int upper;
    };
    ProgressState Progress(WindowHandle dialog, int controlId) const;
    IconHandle WindowIcon(WindowHandle dialog, std::uintptr_t kind) const;
    // The fake handle LoadIconA gives for an icon resource.
    static IconHandle IconFor(std::uint32_t id) { return kIconBase + id; }

    // Toolkit.
    void EnableControlContainer() override { ++m_controlContainerEnabled; }
    void Enable3dControlsStatic() override { ++m_3dControlsEnabled; }
    int controlContainerEnabled() const { return m_controlContainerEnabled; }
    int threeDControlsEnabled() const { return m_3dControlsEnabled; }
    void SetMainWindow(Dialog* dialog) override { m_mainWindow = dialog; }
    Dialog* MainWindow() override { return m_mainWindow; }
    std::intptr_t RunModal(Dialog& dialog, WindowHandle owner) override;
    void EndDialog(WindowHandle dialog, std::intptr_t result) override;
    WindowHandle GetDlgItem(WindowHandle dialog, int itemId) override;
    void SetDlgItemTextA(WindowHandle dialog, int itemId, const char* text) override;
    int GetDlgItemTextA(WindowHandle dialog, int itemId, char* buffer, int capacity) override;
    std::intptr_t SendMessageA(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;
    int MessageBoxA(WindowHandle owner, const char* text, const char* caption,
                    std::uint32_t style) override;
    WindowHandle ActiveModalWindow() override;
    bool IsDialogShown(const char* caption) override;
    void ServeWhileBusy() override;
    const char* ModuleFileName() override { return m_modulePath.c_str(); }
    int LoadStringA(std::uint32_t id, char* buffer, int capacity) override;
    IconHandle LoadIconA(std::uint32_t id) override;
    MenuHandle GetSystemMenu(WindowHandle window, bool revert) override;
    bool AppendMenuA(MenuHandle menu, std::uint32_t flags, std::uintptr_t itemId,
                     const char* text) override;
    bool IsIconic(WindowHandle window) override;
    DcHandle BeginPaint(WindowHandle window) override;
    void EndPaint(WindowHandle window) override;
    int GetSystemMetrics(int index) override;
    Rect GetClientRect(WindowHandle window) override;
    bool DrawIcon(DcHandle dc, int x, int y, IconHandle icon) override;

private:
    struct Control {
        const ControlTemplate* tmpl;
        WindowHandle handle;
        std::string text;
        int position = 0;
        int lower = 0;
        int upper = 100;  // a new progress bar's range
    };
    struct MenuItem {
        std::uint32_t flags;
        std::uintptr_t id;
    };
    struct Window {
        const DialogTemplate* tmpl;
        Dialog* dialog;
        WindowHandle handle;
        WindowHandle owner;
        std::size_t record;  // index into m_dialogs
        std::vector<Control> controls;
        int focus = 0;
        // The push button that Enter presses (DM_GETDEFID): the one the
        // dialog manager last moved the focus to, else the template's
        // default one, else IDOK.
        int defaultButton = 0;
        bool visible = false;
        bool enabled = true;
        bool iconic = false;
        bool ended = false;
        std::intptr_t result = 0;
        IconHandle bigIcon = 0;
        IconHandle smallIcon = 0;
        MenuHandle systemMenu = 0;
        std::vector<MenuItem> systemMenuItems;
        DcHandle paintDc = 0;
    };
    class RunGuard;

    static constexpr IconHandle kIconBase = 0x1C000;
    static constexpr WindowHandle kWindowBase = 0x10000;
    static constexpr WindowHandle kWindowStep = 0x100;
    static constexpr MenuHandle kMenuBase = 0x4D0000;
    static constexpr DcHandle kDcBase = 0xDC0000;

    std::uint64_t Next() { return ++m_seq; }
    void Problem(std::string text) { m_problems.push_back(std::move(text)); }
    // An exchange with a control, and a problem when the dialog has none of
    // that id.
    void RecordExchange(const char* call, WindowHandle dialog, int itemId,
                        ExchangeRecord::Direction direction, const std::string& text, bool found);
    Window* FindWindow(WindowHandle handle);
    const Window* FindWindow(WindowHandle handle) const;
    Control* FindControl(Window& window, int id);
    const Control* FindControl(const Window& window, int id) const;
    Control* FindControlByHandle(WindowHandle handle, Window** owner);
    static std::map<int, std::string> Texts(const Window& window);
    int TemplateOf(WindowHandle window) const;

    // Hands a message to the window's dialog, then to the default handling.
    std::intptr_t Deliver(Window& window, const Message& message);
    std::intptr_t DefaultHandling(Window& window, const Message& message);
    std::intptr_t ControlMessage(Window& window, Control& control, std::uint32_t message,
                                 std::uintptr_t wParam, std::intptr_t lParam);
    void Perform(Window& window, const Action& action);
    void SendCommand(Window& window, int id);
    int TemplateDefaultButton(const Window& window) const;
    void FocusFirstTabStop(Window& window);
    void NextTabStop(Window& window);
    // The dialog manager's focus move (Tab, WM_NEXTDLGCTL): a push button
    // that gets the focus becomes the default, and the template's default
    // comes back when the focus leaves the push buttons.
    void MoveFocus(Window& window, int controlId);
    DialogScript TakeDialogScript(int templateId, std::size_t record);
    // What a modal loop does between two of the user's actions: serves the
    // sent messages and carries out the queued input.
    void RunQueued();
    std::size_t ServeSent();
    void RecordPaint(int templateId, PaintRecord::Kind kind, DcHandle dc, int x = 0, int y = 0,
                     IconHandle icon = 0);

    Resources m_resources;
    std::string m_modulePath = kDefaultModulePath;
    std::map<int, int> m_metrics;
    std::map<int, Rect> m_clientRects;
    Dialog* m_mainWindow = nullptr;
    int m_controlContainerEnabled = 0;
    int m_3dControlsEnabled = 0;

    std::deque<DialogScript> m_dialogScripts;
    std::deque<BoxAction> m_boxScripts;
    std::function<BoxAction(const BoxRecord&)> m_boxAnswerer;
    std::function<bool(const std::string&)> m_otherProcessDialogs;

    std::map<WindowHandle, Window> m_windows;
    std::vector<WindowHandle> m_modalStack;
    WindowHandle m_nextWindow = kWindowBase;
    DcHandle m_nextDc = kDcBase;

    std::uint64_t m_seq = 0;
    std::vector<DialogRecord> m_dialogs;
    std::vector<BoxRecord> m_boxes;
    std::vector<ExchangeRecord> m_exchanges;
    std::vector<ProgressRecord> m_progress;
    std::vector<IconRecord> m_icons;
    std::vector<MenuItemRecord> m_menuItems;
    std::vector<PaintRecord> m_paints;
    std::vector<MessageRecord> m_messages;
    std::vector<EndDialogRecord> m_endDialogs;
    struct QueuedInput {
        WindowHandle window;
        Action input;
    };
    std::deque<QueuedInput> m_queuedInput;
    std::deque<std::size_t> m_sentWaiting;  // indexes into m_sent
    std::vector<WindowHandle> m_invalid;
    std::function<std::uint64_t()> m_clock;
    std::function<void(HeadlessToolkit&, std::size_t)> m_whenServing;
    std::vector<RetrievalRecord> m_retrievals;
    std::vector<SentRecord> m_sent;
    std::vector<Action> m_inputCarriedOut;
    std::vector<Action> m_inputDropped;
    std::vector<std::string> m_problems;
};

}  // namespace ui::headless
