// A whole update on a card at a real card's pace (about 30 s), watched from
// outside as Windows and another program see the dialog: never taken for
// hung, answering what is sent to it, its bar moving; a real click on
// "&Update" and on the caption's close button meanwhile does nothing, then
// or after.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <set>
#include <vector>

#include "CardRequests.h"
#include "CardTrace.h"
#include "ExpectedFlash.h"
#include "FlashFile.h"
#include "HostCommand.h"
#include "MessageBoxCheck.h"
#include "ProgramRun.h"
#include "ScenarioCards.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "driver/DriverContract.h"
#include "res/resource.h"

namespace {

constexpr char kWarningCaption[] = "Warning";
constexpr char kSucceeded[] = "Download is succeeded.";

// How often the watcher looks, and how long a sent message may wait: a
// thread that takes no message for this long is hung to Windows.
constexpr DWORD kSampleMs = 500;
constexpr DWORD kHungMs = 5000;
// The download and its result box, on a loaded machine.
constexpr DWORD kDownloadTimeoutMs = 180000;
constexpr int kPositionsSeenAtLeast = 5;
// How many chunks the card has taken when the watcher clicks and takes the
// pictures: counted in its trace, so that they come whatever the program
// does meanwhile.
constexpr int kClickUpdateAt = 4;
constexpr int kClickCloseAt = 10;
constexpr int kPictureAt[] = {2, 9, 17};
// The box is looked at for this long before it is answered: a close that
// was carried out would end the dialog meanwhile.
constexpr DWORD kBoxWatchMs = 1500;

struct Watch {
    int samples = 0;
    int hung = 0;         // IsHungAppWindow said so
    int notAnswered = 0;  // SendMessageTimeout(SMTO_ABORTIFHUNG) failed
    DWORD longestWaitMs = 0;
    std::set<int> positions;
    bool clickedUpdate = false;
    bool clickedClose = false;
    bool closePointConfirmed = false;
    int pictures = 0;
};

// Asks as another program would; false when the dialog was taken for hung
// or did not answer in time.
bool Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer) {
    return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kHungMs,
                               &answer) != 0;
}

// The same, keeping the longest wait for an answer.
bool Ask(Watch& watch, HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer) {
    const DWORD before = GetTickCount();
    const bool answered = Ask(window, message, wParam, lParam, answer);
    const DWORD waited = GetTickCount() - before;
    watch.longestWaitMs = waited > watch.longestWaitMs ? waited : watch.longestWaitMs;
    return answered;
}

POINT Centre(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The middle of the caption's close button, the rightmost of the caption,
// from the frame's and the buttons' sizes: a hung program could not be
// asked.
POINT ClosePoint(HWND dialog) {
    RECT rect{};
    GetWindowRect(dialog, &rect);
    return {rect.right - GetSystemMetrics(SM_CXDLGFRAME) - 2 - GetSystemMetrics(SM_CXSIZE) / 2,
            rect.top + GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYSIZE) / 2};
}

int ChecksOf(const CardTrace& trace) {
    int checks = 0;
    for (const TracedRequest& request : trace.SinceMark()) {
        checks += request.oid == driver::OID_DOWNLOAD_CHECK && request.ok ? 1 : 0;
    }
    return checks;
}

// One look: the hung test, a sent message, the bar; the clicks and the
// pictures once the card has taken so many chunks.
void Sample(Watch& watch, HWND main, const CardTrace& trace, const std::string& pictureName) {
    ++watch.samples;
    watch.hung += IsHungAppWindow(main) != FALSE ? 1 : 0;
    DWORD_PTR answer = 0;
    watch.notAnswered += Ask(watch, main, WM_NULL, 0, 0, answer) ? 0 : 1;
    DWORD_PTR position = 0;
    const bool read = Ask(watch, GetDlgItem(main, IDC_PROGRESS), PBM_GETPOS, 0, 0, position);
    if (read) {
        watch.positions.insert(static_cast<int>(position));
    }
    const int at = ChecksOf(trace);
    if (!watch.clickedUpdate && at >= kClickUpdateAt) {
        watch.clickedUpdate = host::Click(Centre(GetDlgItem(main, IDC_UPDATE)));
    }
    if (!watch.clickedClose && at >= kClickCloseAt) {
        const POINT close = ClosePoint(main);
        // The dialog's own hit test says whether the point is its close
        // button; it answers while the download runs.
        DWORD_PTR hit = 0;
        watch.closePointConfirmed =
            Ask(main, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y), hit) && hit == HTCLOSE;
        watch.clickedClose = host::Click(close);
    }
    for (int picture = watch.pictures; picture < 3 && at >= kPictureAt[picture]; ++picture) {
        RECT rect{};
        GetWindowRect(main, &rect);
        if (host::Picture(rect, pictureName + "-" + std::to_string(picture + 1))) {
            ++watch.pictures;
        }
    }
}

std::string Positions(const std::set<int>& positions) {
    std::string text;
    for (int position : positions) {
        text += (text.empty() ? "" : " ") + std::to_string(position);
    }
    return text;
}

}  // namespace

void RunRealPaceCases(Report& report, const std::string& program, const std::string& suite,
                      DriverPath path, const ScenarioCard& card) {
    const std::string prefix = "real pace (" + suite + "): ";
    Case alive(prefix +
               "through the download the main dialog is never hung (IsHungAppWindow, "
               "SendMessageTimeout SMTO_ABORTIFHUNG every 0.5 s)");
    Case bar(prefix + "another program sees the bar at 5 or more positions (PBM_GETPOS)");
    Case clicks(prefix +
                "a real click on &Update and on the caption's close button during the download "
                "does nothing: \"Download is succeeded.\" over the open dialog, exit 0");
    Case requests(prefix + "the card received " + BindsInWords(card) +
                  "the readout and one whole update: one PDA read");
    Case flash(prefix + "the card's flash holds the plugged image, byte for byte");
    Case pace(prefix + "the update took about the card's modelled 30 s; three pictures taken");

    CardTrace trace;
    trace.Mark();
    Watch watch;
    DWORD tookMs = 0;
    {
        ProgramRun run(program);
        if (run.StartToMainDialog(clicks)) {
            HWND main = run.mainDialog();
            clicks.Expect(windows::PressButton(main, IDC_UPDATE), "cannot press \"&Update\"");
            HWND warning = run.WaitForDialog(clicks, kWarningCaption, "the Warning dialog");
            if (warning != nullptr &&
                clicks.Expect(windows::PressButton(warning, IDOK), "cannot press \"Continue\"")) {
                const DWORD start = GetTickCount();
                HWND box = nullptr;
                while (box == nullptr && GetTickCount() - start < kDownloadTimeoutMs) {
                    const DWORD sampled = GetTickCount();
                    Sample(watch, main, trace, suite);
                    box = windows::VisibleDialog(run.process().id(), kBoxCaption);
                    const DWORD spent = GetTickCount() - sampled;
                    if (box == nullptr && spent < kSampleMs) {
                        Sleep(kSampleMs - spent);
                    }
                }
                tookMs = GetTickCount() - start;
                clicks.Expect(watch.clickedUpdate, "no real click on \"&Update\" was given");
                clicks.Expect(watch.closePointConfirmed,
                              "the dialog's hit test did not confirm the close button's place");
                clicks.Expect(watch.clickedClose, "no real click on the close button was given");
                HWND shown = boxes::Expect(clicks, run, "the result box",
                                           {kSucceeded, boxes::kExclamation, boxes::Buttons::Ok});
                if (shown != nullptr) {
                    Sleep(kBoxWatchMs);
                    clicks.Expect(IsWindow(main) && IsWindowVisible(main),
                                  "the main dialog closed under \"Download is succeeded.\"");
                    clicks.Expect(
                        windows::VisibleDialog(run.process().id(), kWarningCaption) == nullptr,
                        "a second update's Warning dialog came");
                    if (boxes::Answer(clicks, shown, IDOK, "the result box")) {
                        run.ExpectExit(clicks, 0);
                    }
                }
            }
        }
    }
    std::printf(
        "watch: %d samples over %.1f s; hung in %d, not answered in %d, longest wait for an answer "
        "%lu "
        "ms; bar at %s\n",
        watch.samples, tookMs / 1000.0, watch.hung, watch.notAnswered,
        static_cast<unsigned long>(watch.longestWaitMs), Positions(watch.positions).c_str());
    alive.Expect(watch.samples > 0, "no sample was taken");
    alive.ExpectNumber("samples taken for hung", watch.hung, 0);
    alive.ExpectNumber("samples with no answer", watch.notAnswered, 0);
    bar.Expect(static_cast<int>(watch.positions.size()) >= kPositionsSeenAtLeast,
               "the bar was seen at " + std::to_string(watch.positions.size()) + " positions (" +
                   Positions(watch.positions) + ")");

    std::vector<ExpectedRequest> expected;
    AppendBinds(expected, card);
    AppendReadout(expected);
    AppendUpdate(expected, kImageChunks, true);
    CheckRequests(requests, trace, path, expected);
    ExpectedFlash(card.pdaSeed).Check(flash, ReadFlashFile());
    // The kernel driver waits the card's time for each request: a shorter
    // update would mean the card was not at its pace; a much longer one, a
    // program that loses time between the requests.
    pace.ExpectNear("the update's time in ms", tookMs, kRealPaceUpdateMs, kRealPaceUpdateMs / 4);
    pace.ExpectNumber("pictures taken", watch.pictures, 3);

    report.Add(alive);
    report.Add(bar);
    report.Add(clicks);
    report.Add(requests);
    report.Add(flash);
    report.Add(pace);
}
