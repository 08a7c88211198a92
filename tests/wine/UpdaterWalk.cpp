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
constexpr DWORD kPollMs = 50;
// A box or dialog that follows another comes within this time.
constexpr DWORD kSettleMs = 1000;
// A whole update with its boxes, at a real card's pace or on a slow card.
constexpr DWORD kWalkMs = 240000;

HWND VisibleEnabled(DWORD process, const char* caption) {
    HWND dialog = windows::VisibleDialog(process, caption);
    return dialog != nullptr && IsWindowEnabled(dialog) ? dialog : nullptr;
}

// A message box of the process that takes input, whatever its caption:
// a dialog with the box's text control that is none of the program's own.
HWND VisibleEnabledBox(DWORD process) {
    for (HWND dialog : windows::Dialogs(process)) {
        if (IsWindowVisible(dialog) && IsWindowEnabled(dialog) &&
            GetDlgItem(dialog, kBoxTextId) != nullptr) {
            const std::string caption = windows::Text(dialog);
            if (caption == kMainCaption || caption == kWarningCaption) {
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

bool WriteText(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace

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
    // "&Close" pressed since the last thing the program showed.
    bool closePressed = false;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kWalkMs) {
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
            closePressed = false;
            windows::PressButton(box, walk::WalkAnswer(buttons));
            result.Expect(windows::WaitUntilGone(box, timeouts::kClose),
                          "the box " + Quoted(text) + " stayed");
            continue;
        }
        if (HWND warning = VisibleEnabled(pid, kWarningCaption); warning != nullptr) {
            record.shown.emplace_back(walk::kWarningLine);
            closePressed = false;
            record.warningShown = true;
            windows::PressButton(warning, IDOK);
            result.Expect(windows::WaitUntilGone(warning, timeouts::kClose),
                          "the Warning dialog stayed");
            continue;
        }
        HWND main = VisibleEnabled(pid, kMainCaption);
        if (main == nullptr) {
            Sleep(kPollMs);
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
            Sleep(kSettleMs);
            continue;
        }
        // Back with nothing in front of it for a while: the command may be
        // over. While it runs (a slow card's download) the dialog ignores
        // the press; the press that ends the program is the walk's "&Close".
        Sleep(kSettleMs);
        if (VisibleEnabled(pid, kMainCaption) == main && VisibleEnabledBox(pid) == nullptr &&
            VisibleEnabled(pid, kWarningCaption) == nullptr) {
            windows::PressButton(main, IDC_CLOSE);
            closePressed = true;
        }
    }
    if (closePressed) {
        record.shown.emplace_back(walk::kMainBackLine);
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
