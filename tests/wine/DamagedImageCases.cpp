// Copies of StaFwUpd.exe with the embedded image damaged each way of the
// damage table, several of them keeping every record's sum: the update
// shows the damage and sends the card neither the production data query nor
// any download request.
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "ImageDamages.h"
#include "MessageBoxCheck.h"
#include "ProgramRun.h"
#include "ReadoutOnlyCase.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "image/FirmwareImage.h"
#include "res/resource.h"

namespace {

constexpr char kImageDamaged[] =
    "The firmware image in this program is damaged. Nothing has been sent to the card.";

// The directory of the damaged copy; the file keeps its name, since the
// boxes' caption comes from it.
std::string CopyDirectory() {
    char temp[MAX_PATH] = {};
    const DWORD length = GetTempPathA(sizeof temp, temp);
    return std::string(temp, length < sizeof temp ? length : 0) + "stafwupd-damaged-image";
}

// The executable's bytes and where the embedded stream, as this test program
// carries it too, stands in them once; empty with the finding recorded.
struct Executable {
    std::vector<char> bytes;
    std::size_t stream = 0;
};

Executable ReadExecutable(Case& result, const std::string& program) {
    Executable exe;
    std::ifstream in(program, std::ios::binary);
    exe.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!result.Expect(!exe.bytes.empty(), "cannot read " + program)) {
        return {};
    }
    const auto* first = reinterpret_cast<const char*>(image::g_firmwareImage);
    const auto* last = first + image::g_firmwareImageSize;
    const auto found = std::search(exe.bytes.begin(), exe.bytes.end(), first, last);
    if (!result.Expect(found != exe.bytes.end(), "the image's stream is not in " + program) ||
        !result.Expect(std::search(found + 1, exe.bytes.end(), first, last) == exe.bytes.end(),
                       "the image's stream stands twice in " + program)) {
        return {};
    }
    exe.stream = static_cast<std::size_t>(found - exe.bytes.begin());
    return exe;
}

// Writes the copy with the damage done; answers its path, or "" with the
// finding recorded.
std::string WriteDamagedCopy(Case& result, Executable exe, const image_damage::Damage& damage) {
    damage.apply(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(&exe.bytes[exe.stream]),
                                         image::g_firmwareImageSize));
    const std::string directory = CopyDirectory();
    CreateDirectoryA(directory.c_str(), nullptr);
    const std::string copy = directory + "\\StaFwUpd.exe";
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(exe.bytes.data(), static_cast<std::streamsize>(exe.bytes.size()));
    out.close();
    return result.Expect(out.good(), "cannot write " + copy) ? copy : "";
}

void RemoveCopy(const std::string& copy) {
    // The process has ended, but its file may stay busy a moment longer.
    for (int attempt = 0; attempt < 40 && !DeleteFileA(copy.c_str()); ++attempt) {
        Sleep(windows::kPollMs);
    }
    RemoveDirectoryA(CopyDirectory().c_str());
}

// One damaged copy from start to "&Close".
void RunDamagedCopy(Case& result, const std::string& copy) {
    RunReadoutOnlyCase(result, copy, [&](ProgramRun& run, HWND main) {
        result.Expect(windows::PressButton(main, IDC_UPDATE), "cannot press \"&Update\"");
        HWND warning = run.WaitForDialog(result, kWarningCaption, "the Warning dialog");
        if (warning == nullptr) {
            return;
        }
        result.Expect(windows::PressButton(warning, IDOK), "cannot press \"Continue\"");
        const std::string what = "the damage box";
        HWND box =
            boxes::Expect(result, run, what, {kImageDamaged, boxes::kError, boxes::Buttons::Ok});
        if (box != nullptr && boxes::Answer(result, box, IDOK, what)) {
            // A further box or the end of the program would come now.
            Sleep(500);
            result.Expect(windows::VisibleDialog(run.process().id(), kBoxCaption) == nullptr,
                          "another box came: " + windows::DescribeDialogs(run.process().id()));
            result.Expect(IsWindowVisible(main) && IsWindowEnabled(main),
                          "the main dialog is not back after the damage box");
        }
    });
}

}  // namespace

void RunDamagedImageCases(Report& report, const std::string& program) {
    const Executable exe = [&] {
        Case result("damaged image: the embedded stream stands once in " + program);
        Executable found = ReadExecutable(result, program);
        report.Add(result);
        return found;
    }();
    if (exe.bytes.empty()) {
        return;
    }
    for (const image_damage::Damage& damage : image_damage::kDamages) {
        Case result(std::string("damaged image, ") + damage.name +
                    ": \"The firmware image ... is damaged.\" after Continue; the card receives "
                    "no production data query and no download request; \"&Close\" ends with 0");
        const std::string copy = WriteDamagedCopy(result, exe, damage);
        if (!copy.empty()) {
            RunDamagedCopy(result, copy);
            RemoveCopy(copy);
        }
        report.Add(result);
    }
}
