#include "UpdaterWalk.h"

#include <cstdio>

#include "CardTrace.h"
#include "FlashFile.h"
#include "ProgramRun.h"
#include "WindowQueries.h"
#include "res/resource.h"
#include "testbed/card/Flash.h"
#include "walk/WalkRecord.h"

namespace {

// The text of a message box: a static of this id.
constexpr int kBoxTextId = 0xFFFF;
// A whole update with its boxes, at a real card's pace or on a slow card.
constexpr DWORD kWalkMs = 240000;

HWND VisibleEnabled(DWORD process, const char* caption) {
    HWND dialog = windows::VisibleDialog(process, caption);
    return dialog != nullptr && IsWindowEnabled(dialog) ? dialog : nullptr;
}

// Whether the update command is over, as the program itself tells it. The
// main dialog is on screen and enabled all through the command (it serves
// Windows between its requests, and a box that does not end the command may
// come and go), so neither its look nor a pause of any length says so: a
// loaded machine once took longer than the pause to show the next box, and
// "&Close" was taken for the end of the command; after the last box, a
// process that ends by itself may also take longer than the pause to go.
// But the dialog opens its About box only once the command has ended, and
// ignores the About command while it runs: asked for it, it opens the box
// if and only if it is back. One ask at a time (a second, served in the
// About box's own loop, would open another), sent rather than posted, so
// that it is served or dropped as it comes and none waits in the queue for
// the command's end.
class CommandEndProbe {
public:
    // Asks, unless an ask is still on its way.
    void Ask(HWND main) {
        if (!m_asking) {
            m_asking = SendMessageCallbackA(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0, Answered,
                                            reinterpret_cast<ULONG_PTR>(&m_asking)) != FALSE;
        }
    }
    // Takes the answers that came back (they come through this thread's
    // messages).
    static void TakeAnswers() {
        MSG message;
        (void)PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    }

private:
    static void CALLBACK Answered(HWND, UINT, ULONG_PTR asking, LRESULT) {
        *reinterpret_cast<bool*>(asking) = false;
    }
    bool m_asking = false;
};

// A message box of the process that takes input, whatever its caption:
// a dialog with the box's text control that is none of the program's own
// (the About box has such a control too).
HWND VisibleEnabledBox(DWORD process) {
    for (HWND dialog : windows::Dialogs(process)) {
        if (IsWindowVisible(dialog) && IsWindowEnabled(dialog) &&
            GetDlgItem(dialog, kBoxTextId) != nullptr) {
            const std::string caption = windows::Text(dialog);
            if (caption == kMainCaption || caption == kWarningCaption || caption == kAboutCaption) {
                continue;
            }
            return dialog;
        }
    }
    return nullptr;
}

std::vector<int> BoxButtons(HWND box) {
    std::vector<int> buttons;
    for (const int id : walk::kBoxButtonIds) {
        HWND button = GetDlgItem(box, id);
        if (button != nullptr && IsWindowVisible(button)) {
            buttons.push_back(id);
        }
    }
    return buttons;
}

}  // namespace

bool WriteText(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

std::string UpdaterRecord::Text() const {
    std::string text;
    for (const std::string& line : shown) {
        text += line + "\n";
    }
    for (const std::string& line : requests) {
        text += line + "\n";
    }
    return text;
}

UpdaterRecord RunUpdaterWalk(Case& result, const std::string& program) {
    UpdaterRecord record;
    CardTrace trace;
    trace.Mark();
    ProgramRun run(program);
    if (!run.Start(result)) {
        return record;
    }
    const DWORD pid = run.process().id();
    bool updatePressed = false;
    // The dialog said that it is back from the command (its About box).
    bool back = false;
    CommandEndProbe probe;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kWalkMs) {
        CommandEndProbe::TakeAnswers();
        if (run.process().WaitForExit(0, record.exitCode)) {
            record.ended = true;
            break;
        }
        if (HWND box = VisibleEnabledBox(pid); box != nullptr) {
            // A box after a long download may not take messages at once.
            result.Expect(windows::WaitUntilAnswering(box, timeouts::kShow),
                          "a box takes no messages");
            const std::string text = windows::Text(GetDlgItem(box, kBoxTextId));
            probe::Answer icon{};
            if (!run.probe().Ask(box, probe::Op::BoxIcon, {}, icon)) {
                result.Expect(false, std::string("the icon of a box: ") + run.probe().error());
            }
            const std::vector<int> buttons = BoxButtons(box);
            record.shown.push_back(walk::BoxLine(
                windows::Text(box), text, walk::IconOfStandardIcon(icon.values[0]), buttons));
            (updatePressed ? record.boxesAfterUpdate : record.boxesBeforeMain).push_back(text);
            windows::PressButton(box, walk::WalkAnswer(buttons));
            result.Expect(windows::WaitUntilGone(box, timeouts::kClose),
                          "the box " + Quoted(text) + " stayed");
            continue;
        }
        if (HWND warning = VisibleEnabled(pid, kWarningCaption); warning != nullptr) {
            record.shown.emplace_back(walk::kWarningLine);
            record.warningShown = true;
            windows::PressButton(warning, IDOK);
            result.Expect(windows::WaitUntilGone(warning, timeouts::kClose),
                          "the Warning dialog stayed");
            continue;
        }
        if (HWND about = VisibleEnabled(pid, kAboutCaption); about != nullptr && updatePressed) {
            back = true;
            windows::PressButton(about, IDOK);
            result.Expect(windows::WaitUntilGone(about, timeouts::kClose), "the About box stayed");
            continue;
        }
        HWND main = VisibleEnabled(pid, kMainCaption);
        if (main == nullptr) {
            Sleep(windows::kPollMs);
            continue;
        }
        if (!updatePressed) {
            record.mainShown = true;
            record.mainAdapter = windows::Text(GetDlgItem(main, IDC_ADAPTER_NAME));
            record.mainFirmware = windows::Text(GetDlgItem(main, IDC_CURRENT_FIRMWARE));
            record.shown.push_back(
                walk::MainDialogLine(record.mainAdapter, record.mainFirmware,
                                     windows::Text(GetDlgItem(main, IDC_UPDATE_FIRMWARE))));
            updatePressed = true;
            windows::PressButton(main, IDC_UPDATE);
            continue;
        }
        if (back) {
            record.shown.emplace_back(walk::kMainBackLine);
            windows::PressButton(main, IDC_CLOSE);
            run.process().WaitForExit(timeouts::kClose, record.exitCode);
            back = false;
            continue;
        }
        probe.Ask(main);
        Sleep(windows::kPollMs);
    }
    result.Expect(record.ended, "the updater did not end: " + windows::DescribeDialogs(pid));
    record.shown.push_back(walk::ExitLine(record.exitCode));
    for (const TracedRequest& request : trace.SinceMark()) {
        record.requests.push_back(walk::RequestLine(request.line));
    }
    return record;
}

void RunWalkCases(Report& report, const std::string& program) {
    Case walked("the standard walk: every box answered Yes or OK, &Update, Continue, &Close");
    const UpdaterRecord record = RunUpdaterWalk(walked, program);
    std::string text = record.Text();
    // The driver saves the flash once it was written: without the file it
    // is blank, as the driver takes it.
    FlashFile flash;
    flash.contents.resize(card::Flash::kSize);
    flash.written.resize(card::Flash::kSize);
    if (GetFileAttributesA(kFlashFilePath) != INVALID_FILE_ATTRIBUTES) {
        flash = ReadFlashFile();
    }
    if (walked.Expect(flash.problem.empty(), flash.problem)) {
        for (const std::string& line :
             walk::FlashLines((flash.flags & 1U) != 0, card::Flash::kBase, card::Flash::kSize,
                              [&](std::uint32_t i) { return static_cast<bool>(flash.written[i]); },
                              [&](std::uint32_t i) { return flash.contents[i]; })) {
            text += line + "\n";
        }
    }
    walked.Expect(WriteText(kWalkRecordPath, text), std::string("cannot write ") + kWalkRecordPath);
    report.Add(walked);
}
