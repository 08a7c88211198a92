// A copy of StaFwUpd.exe with one data byte of its embedded image flipped:
// the update shows the damage and sends the card neither the production
// data query nor any download request.
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "CardRequests.h"
#include "CardTrace.h"
#include "MessageBoxCheck.h"
#include "ProgramRun.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "image/FirmwareImage.h"
#include "res/resource.h"

namespace {

constexpr char kImageDamaged[] =
    "The firmware image in this program is damaged. Nothing has been sent to the card.";
// The first record, raw: count 21, four address bytes, 16 data bytes and the
// checksum; it stands once in the executable.
constexpr std::size_t kFirstRecordBytes = 22;
// Its fourth data byte.
constexpr std::size_t kFlippedByte = 5 + 3;
constexpr DWORD kPollMs = 50;

// The directory of the damaged copy; the file keeps its name, since the
// boxes' caption comes from it.
std::string CopyDirectory() {
    char temp[MAX_PATH] = {};
    const DWORD length = GetTempPathA(sizeof temp, temp);
    return std::string(temp, length < sizeof temp ? length : 0) + "stafwupd-damaged-image";
}

// Writes the copy; answers its path, or "" with the finding recorded.
std::string WriteDamagedCopy(Case& result, const std::string& program) {
    std::ifstream in(program, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!result.Expect(!bytes.empty(), "cannot read " + program)) {
        return "";
    }
    const auto* first = reinterpret_cast<const char*>(image::g_firmwareImage);
    const auto found = std::search(bytes.begin(), bytes.end(), first, first + kFirstRecordBytes);
    if (!result.Expect(found != bytes.end(), "the image's first record is not in " + program)) {
        return "";
    }
    result.Expect(
        std::search(found + 1, bytes.end(), first, first + kFirstRecordBytes) == bytes.end(),
        "the image's first record stands twice in " + program);
    *(found + kFlippedByte) = static_cast<char>(*(found + kFlippedByte) ^ 0x01);

    const std::string directory = CopyDirectory();
    CreateDirectoryA(directory.c_str(), nullptr);
    const std::string copy = directory + "\\StaFwUpd.exe";
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return result.Expect(out.good(), "cannot write " + copy) ? copy : "";
}

void RemoveCopy(const std::string& copy) {
    // The process has ended, but its file may stay busy a moment longer.
    for (int attempt = 0; attempt < 40 && !DeleteFileA(copy.c_str()); ++attempt) {
        Sleep(kPollMs);
    }
    RemoveDirectoryA(CopyDirectory().c_str());
}

}  // namespace

void RunDamagedImageCases(Report& report, const std::string& program) {
    Case result(
        "damaged image: a copy with one image byte flipped shows \"The firmware image ... is "
        "damaged.\" after Continue; the card receives no production data query and no download "
        "request; \"&Close\" ends with 0");
    const std::string copy = WriteDamagedCopy(result, program);
    if (!copy.empty()) {
        CardTrace trace;
        trace.Mark();
        {
            ProgramRun run(copy);
            if (run.StartToMainDialog(result)) {
                HWND main = run.mainDialog();
                result.Expect(windows::PressButton(main, IDC_UPDATE), "cannot press \"&Update\"");
                HWND warning = run.WaitForDialog(result, "Warning", "the Warning dialog");
                if (warning != nullptr) {
                    result.Expect(windows::PressButton(warning, IDOK), "cannot press \"Continue\"");
                    const std::string what = "the damage box";
                    HWND box = boxes::Expect(result, run, what,
                                             {kImageDamaged, boxes::kError, boxes::Buttons::Ok});
                    if (box != nullptr && boxes::Answer(result, box, IDOK, what)) {
                        // A further box or the end of the program would come now.
                        Sleep(500);
                        result.Expect(
                            windows::VisibleDialog(run.process().id(), kBoxCaption) == nullptr,
                            "another box came: " + windows::DescribeDialogs(run.process().id()));
                        result.Expect(IsWindowVisible(main) && IsWindowEnabled(main),
                                      "the main dialog is not back after " + what);
                    }
                }
                result.Expect(windows::PressButton(main, IDC_CLOSE), "cannot press \"&Close\"");
                run.ExpectExit(result, 0);
            }
        }
        std::vector<ExpectedRequest> expected;
        AppendReadout(expected);
        CheckRequests(result, trace, DriverPath::Windows2000, expected);
        RemoveCopy(copy);
    }
    report.Add(result);
}
