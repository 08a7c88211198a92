// Without a usable driver: the family's boxes in order, no main dialog on
// screen, and the end of the program with exit code 1; on Windows 9x also
// every bind request the card received.
#include <iterator>
#include <vector>

#include "CardRequests.h"
#include "CardTrace.h"
#include "MessageBoxCheck.h"
#include "ProgramRun.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "driver/DriverContract.h"

namespace {

constexpr boxes::Expected kWindows98Boxes[] = {
    {"No adapter found.\n\nPlease ensure the WirelessLAN adater is properly installed",
     boxes::kQuestion, boxes::Buttons::Ok},
};
constexpr boxes::Expected kNotInserted = {"Make sure the wireless card is inserted..",
                                          boxes::kQuestion, boxes::Buttons::Ok};
constexpr boxes::Expected kBindingFailed = {"Binding fail...", boxes::kExclamation,
                                            boxes::Buttons::Ok};
// The bind passes before the program gives up.
constexpr int kBindPasses = 100;

// The dialog's own boxes carry no icon; the last one is the library's.
constexpr boxes::Expected kWindows2000Boxes[] = {
    {"Driver is not loaded. Try reloading the app.", boxes::kNoIcon, boxes::Buttons::Ok},
    {"Enum ioctl failed", boxes::kNoIcon, boxes::Buttons::Ok},
    {"No adapter found.\n\nPlease ensure the WirelessLAN adater is properly installed 11",
     boxes::kQuestion, boxes::Buttons::Ok},
};

void CheckBoxes(Case& result, const std::string& program, const boxes::Expected* expected,
                std::size_t count) {
    ProgramRun run(program);
    if (!run.Start(result)) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string which = "box " + std::to_string(i + 1);
        HWND box = boxes::Expect(result, run, which, expected[i]);
        if (box == nullptr) {
            return;
        }
        result.Expect(windows::VisibleDialog(run.process().id(), kMainCaption) == nullptr,
                      "the main dialog is on screen with " + which);
        if (!boxes::Answer(result, box, IDOK, which)) {
            return;
        }
    }
    run.ExpectExit(result, 1);
}

// Windows 9x, the card's key the only subkey of Class\Net: the first bind
// request names it, the other 99 carry an all-zero data area; every one
// answered as `ok` says.
std::vector<ExpectedRequest> AllBinds(bool ok) {
    std::vector<ExpectedRequest> binds;
    for (int pass = 0; pass < kBindPasses; ++pass) {
        binds.push_back({driver::IOCTL_BIND_ADAPTER, 0, 100, ok, pass == 0 ? "0000\\0" : "\\0"});
    }
    return binds;
}

}  // namespace

void RunWindows98NoDriverCases(Report& report, const std::string& program) {
    Case result("Windows 98 setting, no driver: the 9x \"No adapter found\" box, exit 1");
    CheckBoxes(result, program, kWindows98Boxes, std::size(kWindows98Boxes));
    report.Add(result);
}

void RunWindows2000NoDriverCases(Report& report, const std::string& program) {
    Case result(
        "Windows 2000 setting, no driver: \"Driver is not loaded\", \"Enum ioctl failed\", "
        "\"installed 11\", exit 1");
    CheckBoxes(result, program, kWindows2000Boxes, std::size(kWindows2000Boxes));
    report.Add(result);
}

void RunWindows98BindRefusedCases(Report& report, const std::string& program) {
    Case shown("Windows 98, every bind request refused: \"Binding fail...\" alone, exit 1");
    Case requests(
        "Windows 98, every bind request refused: 100 bind requests on the VxD, the first with "
        "the card's key 0000 and its zero, the others all zero, each refused; nothing else");
    CardTrace trace;
    trace.Mark();
    CheckBoxes(shown, program, &kBindingFailed, 1);
    CheckRequests(requests, trace, DriverPath::Windows9x, AllBinds(false));
    report.Add(shown);
    report.Add(requests);
}

void RunWindows98NotBoundCases(Report& report, const std::string& program) {
    Case shown(
        "Windows 98, every bind request accepted without the bound answer: 100 \"Make sure the "
        "wireless card is inserted..\" boxes, then \"Binding fail...\", exit 1");
    Case requests(
        "Windows 98, every bind request accepted without the bound answer: 100 bind requests on "
        "the VxD, the first with the card's key 0000 and its zero, the others all zero; nothing "
        "else");
    std::vector<boxes::Expected> expected(kBindPasses, kNotInserted);
    expected.push_back(kBindingFailed);
    CardTrace trace;
    trace.Mark();
    CheckBoxes(shown, program, expected.data(), expected.size());
    CheckRequests(requests, trace, DriverPath::Windows9x, AllBinds(true));
    report.Add(shown);
    report.Add(requests);
}
