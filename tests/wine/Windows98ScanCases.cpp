// Windows 9x: the scan of the network class keys, pass by pass, on the
// subkeys of win98-scan.scn. Only the last is the card's; each pass before it
// must send its bind request with an all-zero data area, and the card's
// answer without the bound count shows a box each time.
#include <iterator>
#include <vector>

#include "CardRequests.h"
#include "CardTrace.h"
#include "MessageBoxCheck.h"
#include "ProgramRun.h"
#include "ScenarioCards.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "driver/DriverContract.h"
#include "res/resource.h"

namespace {

struct ScanPass {
    const char* subkey;  // what the subkey is, as win98-scan.scn makes it
    const char* key;     // the key field of the pass's bind request in the trace
};

constexpr ScanPass kPasses[] = {
    {"00000, a name of 5 characters that the name buffer cannot take", "\\0"},
    {"0001, whose DeviceVxDs has \"tnvd\" only further on", "\\0"},
    {"0002, whose DeviceVxDs of 151 bytes begins with \"tnvd\" but is longer than the value "
     "buffer",
     "\\0"},
    {"0003, whose DeviceVxDs begins with \"TNVD\" in capitals", "\\0"},
    {"0004, whose DeviceVxDs is exactly the 4 bytes \"tnvd\": the card's", "0004\\0"},
};
constexpr std::size_t kUnboundPasses = std::size(kPasses) - 1;

constexpr boxes::Expected kNotInserted = {"Make sure the wireless card is inserted..",
                                          boxes::kQuestion, boxes::Buttons::Ok};

// The unbound passes' boxes, then the main dialog with the default card.
void RunToClose(Case& result, const std::string& program) {
    ProgramRun run(program);
    if (!run.Start(result)) {
        return;
    }
    for (std::size_t i = 0; i < kUnboundPasses; ++i) {
        const std::string which = "box " + std::to_string(i + 1);
        HWND box = boxes::Expect(result, run, which, kNotInserted);
        if (box == nullptr || !boxes::Answer(result, box, IDOK, which)) {
            return;
        }
    }
    HWND dialog = run.WaitForDialog(result, kMainCaption, "the main dialog");
    if (dialog == nullptr) {
        return;
    }
    result.ExpectText("adapter name", windows::Text(GetDlgItem(dialog, IDC_ADAPTER_NAME)),
                      kDefaultAdapterName);
    result.Expect(windows::PressButton(dialog, IDC_CLOSE), "cannot press \"&Close\"");
    run.ExpectExit(result, 0);
}

}  // namespace

void RunWindows98ScanCases(Report& report, const std::string& program) {
    const std::string prefix = "scan, Windows 9x path: ";
    Case shown(prefix + "a \"Make sure the wireless card is inserted..\" box for each of the " +
               std::to_string(kUnboundPasses) +
               " passes before the card's key, then the main dialog; &Close ends with 0");
    std::vector<Case> passes;
    for (std::size_t i = 0; i < std::size(kPasses); ++i) {
        passes.emplace_back(prefix + "pass " + std::to_string(i + 1) + ", subkey " +
                            kPasses[i].subkey + ": its bind request carries key=" + kPasses[i].key);
    }
    Case requests(prefix +
                  "the card binds on the last pass and receives the readout on the VxD, nothing "
                  "else");

    CardTrace trace;
    trace.Mark();
    RunToClose(shown, program);

    const std::vector<TracedRequest> traced = trace.SinceMark();
    std::vector<ExpectedRequest> expected;
    for (std::size_t i = 0; i < std::size(kPasses); ++i) {
        expected.push_back({driver::IOCTL_BIND_ADAPTER, 0, 100, true, kPasses[i].key});
        if (!passes[i].Expect(i < traced.size(), "no request " + std::to_string(i + 1))) {
            continue;
        }
        const TracedRequest& actual = traced[i];
        passes[i].Expect(
            actual.device == "vxd" && actual.ioControlCode == driver::IOCTL_BIND_ADAPTER,
            "\"" + actual.line + "\" is not a bind request on the VxD");
        passes[i].ExpectText("key field of \"" + actual.line + "\"", actual.key, kPasses[i].key);
    }
    AppendReadout(expected);
    CheckRequests(requests, trace, DriverPath::Windows9x, expected);

    report.Add(shown);
    for (const Case& pass : passes) {
        report.Add(pass);
    }
    report.Add(requests);
}
