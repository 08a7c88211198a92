#include "stress/UpdateCheck.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "image/FirmwareImage.h"
#include "res/resource.h"
#include "stress/UpdateRun.h"
#include "support/PlainImageWalk.h"

namespace stress {
namespace {

constexpr char kAppTitle[] = "StaFwUpd";
constexpr std::size_t kImageDataBytes = 53332;

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

std::string OidName(std::uint32_t oid) {
    const driver::OidInfo* info = driver::FindOid(oid);
    return info != nullptr ? info->name : Hex(oid);
}

// Puts the program-wide image back after each update.
class ImageRestorer {
public:
    ImageRestorer()
        : m_saved(image::g_firmwareImage, image::g_firmwareImage + image::g_firmwareImageSize) {}
    ~ImageRestorer() { std::copy(m_saved.begin(), m_saved.end(), image::g_firmwareImage); }
    ImageRestorer(const ImageRestorer&) = delete;
    ImageRestorer& operator=(const ImageRestorer&) = delete;

private:
    const std::vector<std::uint8_t> m_saved;
};

void ComparePress(std::size_t p, const ExpectedPress& expected, const ObservedPress& observed,
                  std::vector<std::string>& findings) {
    const std::string press = "press " + std::to_string(p + 1) + ": ";
    if (observed.oids != expected.oids) {
        const auto [e, o] = std::mismatch(expected.oids.begin(), expected.oids.end(),
                                          observed.oids.begin(), observed.oids.end());
        const std::size_t at = static_cast<std::size_t>(e - expected.oids.begin());
        findings.push_back(press + std::to_string(observed.oids.size()) + " requests, expected " +
                           std::to_string(expected.oids.size()) + "; request " +
                           std::to_string(at + 1) + " is " +
                           (o != observed.oids.end() ? OidName(*o) : "missing") + ", expected " +
                           (e != expected.oids.end() ? OidName(*e) : "none"));
    }
    const std::size_t boxes = std::max(expected.boxes.size(), observed.boxes.size());
    for (std::size_t i = 0; i < boxes; ++i) {
        const std::string box = press + "box " + std::to_string(i + 1) + ": ";
        if (i >= observed.boxes.size()) {
            findings.push_back(box + "missing, expected \"" + expected.boxes[i].text + "\"");
            continue;
        }
        const ui::headless::BoxRecord& shown = observed.boxes[i];
        if (i >= expected.boxes.size()) {
            findings.push_back(box + "\"" + shown.text + "\" not expected");
            continue;
        }
        if (shown.text != expected.boxes[i].text || shown.style != expected.boxes[i].style) {
            findings.push_back(box + "\"" + shown.text + "\" style " + Hex(shown.style) +
                               ", expected \"" + expected.boxes[i].text + "\" style " +
                               Hex(expected.boxes[i].style));
        }
        if (shown.caption != kAppTitle || shown.ownerTemplate != IDD_UPDATE_DIALOG) {
            findings.push_back(box + "caption \"" + shown.caption + "\" over template " +
                               std::to_string(shown.ownerTemplate));
        }
    }
    if (expected.succeeded) {
        if (observed.position.has_value()) {
            findings.push_back(press + "the process went on after \"Download is succeeded.\"");
        }
    } else if (!observed.position.has_value()) {
        findings.push_back(press + "the process ended");
    } else if (*observed.position != expected.position) {
        findings.push_back(press + "the bar stays at " + std::to_string(*observed.position) +
                           ", expected " + std::to_string(expected.position));
    }
}

// The image as the program left it: every data byte as the expected flash
// has it, the plugged ones included. The records are read by the tests' own
// walk, not the program's record reader.
void CompareImage(const reference::ExpectedCardFlash& expected,
                  std::vector<std::string>& findings) {
    const std::span<const std::uint8_t> stream(image::g_firmwareImage, image::g_firmwareImageSize);
    std::size_t bytes = 0;
    std::size_t wrong = 0;
    for (const plain_walk::WalkedRecord& r : plain_walk::Walk(stream)) {
        for (std::uint64_t at = r.first; at < r.end; ++at, ++bytes) {
            const auto address = static_cast<std::uint32_t>(at);
            const std::uint8_t have = stream[r.data + (at - r.first)];
            const bool right =
                at == address && expected.InImage(address) && have == expected.Value(address);
            if (!right && wrong++ == 0) {
                findings.push_back("image byte " + Hex(at) + " is " + Hex(have) + ", expected " +
                                   Hex(expected.Value(address)));
            }
        }
    }
    if (wrong > 1) {
        findings.push_back(std::to_string(wrong) + " image bytes differ in all");
    }
    if (bytes != kImageDataBytes) {
        findings.push_back("the image holds " + std::to_string(bytes) + " data bytes");
    }
}

// After a success the card's whole window is the expected flash: the
// plugged image, the stamp, nothing else.
void CompareFlash(const reference::ExpectedCardFlash& expected, const card::Flash& flash,
                  std::vector<std::string>& findings) {
    const auto differences = expected.Compare(
        card::Flash::kBase, card::Flash::kSize,
        [&](std::size_t i) {
            return flash.Written(static_cast<std::uint32_t>(card::Flash::kBase + i));
        },
        [&](std::size_t i) {
            return flash.Read(static_cast<std::uint32_t>(card::Flash::kBase + i));
        });
    for (const std::string& difference : differences) {
        findings.push_back("flash: " + difference);
    }
}

}  // namespace

UpdateVerdict CheckUpdate(const UpdatePlan& plan) {
    UpdateVerdict verdict{Expect(plan), {}};
    std::vector<std::string>& findings = verdict.findings;
    const ImageRestorer restorer;
    support::Program program;
    if (const int line = program.windows.ApplyScenario(ScenarioText(plan)); line != 0) {
        findings.push_back("scenario line " + std::to_string(line) + " refused");
        return verdict;
    }
    const ObservedUpdate observed = RunPresses(program, plan.presses);
    const ExpectedUpdate& expected = verdict.expected;

    if (observed.presses.size() != expected.presses.size()) {
        findings.push_back(std::to_string(observed.presses.size()) + " presses ran, expected " +
                           std::to_string(expected.presses.size()));
    }
    for (std::size_t p = 0; p < std::min(observed.presses.size(), expected.presses.size()); ++p) {
        ComparePress(p, expected.presses[p], observed.presses[p], findings);
    }
    if (observed.exitCode != 0 || observed.endedInside != expected.succeeded) {
        findings.push_back("exit code " + std::to_string(observed.exitCode) +
                           (observed.endedInside ? " inside a press" : " after the dialog"));
    }
    if (program.card.downloadsEnded() != expected.downloadsEnded ||
        program.card.runsDownloadedFirmware() != expected.cardApplied) {
        findings.push_back(
            "the card ended " + std::to_string(program.card.downloadsEnded()) + " downloads and " +
            (program.card.runsDownloadedFirmware() ? "runs" : "does not run") +
            " the new firmware; expected " + std::to_string(expected.downloadsEnded) +
            (expected.cardApplied ? ", runs" : ", does not run"));
    }
    for (const std::string& problem : program.ui.problems()) {
        findings.push_back("script: " + problem);
    }
    CompareImage(*expected.plugged, findings);
    if (expected.succeeded) {
        CompareFlash(*expected.plugged, program.card.flash(), findings);
    }
    return verdict;
}

std::string Describe(const UpdatePlan& plan, const UpdateVerdict& verdict) {
    std::string text = "update seed " + Hex(plan.seed) + ", " + std::to_string(plan.presses) +
                       " press(es) of \"&Update\", scenario:\n" + ScenarioText(plan) +
                       "expected, press by press:";
    for (const ExpectedPress& press : verdict.expected.presses) {
        text += " " + press.end + " (" + std::to_string(press.oids.size()) + " requests);";
    }
    text += "\nfindings:\n";
    for (const std::string& finding : verdict.findings) {
        text += "  " + finding + "\n";
    }
    return text;
}

}  // namespace stress
