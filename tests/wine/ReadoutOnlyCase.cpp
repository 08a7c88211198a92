#include "ReadoutOnlyCase.h"

#include <vector>

#include "CardRequests.h"
#include "CardTrace.h"
#include "WindowQueries.h"
#include "res/resource.h"

void RunReadoutOnlyCase(Case& result, const std::string& program,
                        const std::function<void(ProgramRun& run, HWND main)>& steps) {
    CardTrace trace;
    trace.Mark();
    ProgramRun run(program);
    if (!run.StartToMainDialog(result)) {
        return;
    }
    HWND main = run.mainDialog();
    steps(run, main);
    result.Expect(windows::PressButton(main, IDC_CLOSE), "cannot press \"&Close\"");
    run.ExpectExit(result, 0);
    std::vector<ExpectedRequest> expected;
    AppendReadout(expected);
    CheckRequests(result, trace, DriverPath::Windows2000, expected);
}
