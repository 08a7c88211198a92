#include "stress/ExpectedUpdate.h"

#include <map>

#include "ui/UiValues.h"

namespace stress {
namespace {

constexpr std::uint32_t kShownOk = ui::mb::Ok | ui::mb::IconExclamation;
constexpr std::uint32_t kShownError = ui::mb::IconError;

constexpr char kPdaFailed[] = "DeviceIoControl error..GetPDA";
constexpr char kNotCompleted[] =
    "Download is not completed.  Press Update button again to complete.....";
constexpr char kSucceeded[] = "Download is succeeded.";
constexpr char kReboot[] = "Download is completed. Please, Reboot system to take effect..";

// What the simulated NT-family I/O manager answers a driver that claims
// more bytes than the output holds (the fault "invalid").
constexpr std::uint32_t kReplyTooLong = 87;

enum class StepKind : std::uint8_t { Pda, Set, Check, Apply };

// One request of a press: what it is, the download's message when it
// fails, and where the bar goes when it passes (-1: nowhere).
struct Step {
    std::uint32_t oid;
    StepKind kind;
    const char* message;
    int positionAfter;
    const char* label;  // the stage and the request, for the summary
};

// The embedded image travels in 17 intermediate chunks and a last one.
constexpr int kIntermediateChunks = 17;

std::vector<Step> PressSteps() {
    std::vector<Step> steps = {
        {driver::OID_GET_PDA, StepKind::Pda, kPdaFailed, -1, "PDA"},
        {driver::OID_DOWNLOAD_INITIAL, StepKind::Set, "DeviceIoControl error initial..", -1,
         "initial"},
    };
    for (int k = 1; k <= kIntermediateChunks; ++k) {
        steps.push_back({driver::OID_DOWNLOAD_ADDRESS, StepKind::Set,
                         "DeviceIoControl error  address..", -1, "chunk address"});
        steps.push_back({driver::OID_DOWNLOAD_DATA, StepKind::Set, "DeviceIoControl error data..",
                         -1, "chunk data"});
        steps.push_back({driver::OID_DOWNLOAD_CHECK, StepKind::Check,
                         "DeviceIoControl error data 2..", 10 * k, "chunk check"});
    }
    steps.push_back({driver::OID_DOWNLOAD_ADDRESS, StepKind::Set,
                     "DeviceIoControl error last addr..", -1, "last chunk address"});
    steps.push_back({driver::OID_DOWNLOAD_DATA, StepKind::Set, "DeviceIoControl error last data..",
                     -1, "last chunk data"});
    steps.push_back({driver::OID_DOWNLOAD_CHECK, StepKind::Check,
                     "DeviceIoControl error last check..", 170, "last chunk check"});
    steps.push_back({driver::OID_DOWNLOAD_ADDRESS, StepKind::Set,
                     "DeviceIoControl error stamp addr..", -1, "stamp address"});
    steps.push_back({driver::OID_DOWNLOAD_DATA, StepKind::Set, "DeviceIoControl error stamp data..",
                     -1, "stamp data"});
    steps.push_back({driver::OID_DOWNLOAD_CHECK, StepKind::Check,
                     "DeviceIoControl error stamp check..", -1, "stamp check"});
    steps.push_back(
        {driver::OID_DOWNLOAD_END, StepKind::Set, "DeviceIoControl error end..", 180, "end"});
    steps.push_back({driver::OID_APPLY_FIRMWARE, StepKind::Apply, nullptr, -1, "apply"});
    return steps;
}

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = PressSteps();
    return steps;
}

std::string SetError(std::uint32_t error) {
    // The box prints the code as a signed number.
    return "SetOIDData ERROR:" + std::to_string(static_cast<std::int32_t>(error));
}

// The card's fault table: every request with an OID counts, from the
// driver's start; the first line that names the OID and this occurrence
// (or every one) decides.
class FaultTable {
public:
    explicit FaultTable(const UpdatePlan& plan) : m_plan(plan) {}

    const PlannedFault* Next(std::uint32_t oid) {
        const std::uint32_t occurrence = ++m_seen[oid];
        for (const PlannedFault& fault : m_plan.faults) {
            if (fault.oid == oid && (fault.occurrence == 0 || fault.occurrence == occurrence)) {
                return &fault;
            }
        }
        return nullptr;
    }

private:
    const UpdatePlan& m_plan;
    std::map<std::uint32_t, std::uint32_t> m_seen;
};

// How a request fares on this host: passed, or failed with an error
// (a query's failure has no error of its own), or answered with a non-zero
// byte 0.
struct Fate {
    enum Kind : std::uint8_t { Passed, Failed, Nonzero } kind = Passed;
    std::uint32_t error = 0;
    std::string how;
    bool reachedCard = true;  // the card did the request's work
};

Fate FateOf(const PlannedFault* fault, const Step& step, const UpdatePlan& plan) {
    if (fault == nullptr) {
        return {};
    }
    const bool query = step.kind == StepKind::Pda || step.kind == StepKind::Check;
    const bool nt = std::string(plan.windows) != "win98";
    switch (fault->action) {
        case card::FaultAction::Refuse:
            return {Fate::Failed, fault->error != 0 ? fault->error : plan.refuseError, "refused",
                    false};
        case card::FaultAction::Invalid:
            // The VxD hands the count back as it is, and only a query looks
            // at it; the NT family fails the call.
            if (nt) {
                return {Fate::Failed, kReplyTooLong, "invalid"};
            }
            return query ? Fate{Fate::Failed, 0, "invalid"} : Fate{};
        case card::FaultAction::Nonzero:
            return query ? Fate{Fate::Nonzero, 0, "nonzero"} : Fate{};
    }
    return {};
}

}  // namespace

ExpectedUpdate Expect(const UpdatePlan& plan) {
    // The S-record file is read once; each update plugs a copy.
    static const reference::ExpectedCardFlash unplugged;
    ExpectedUpdate update;
    update.plugged = std::make_unique<reference::ExpectedCardFlash>(unplugged);
    FaultTable faults(plan);
    int position = 0;
    for (int p = 0; p < plan.presses && !update.succeeded; ++p) {
        ExpectedPress press;
        for (const Step& step : Steps()) {
            press.oids.push_back(step.oid);
            const Fate fate = FateOf(faults.Next(step.oid), step, plan);
            bool stop = false;
            switch (step.kind) {
                case StepKind::Pda:
                    if (fate.kind == Fate::Failed) {
                        press.boxes.push_back({kPdaFailed, kShownOk});
                        stop = true;
                        break;
                    }
                    {
                        std::uint8_t pda[card::kPdaBytes];
                        CardPda(plan, pda);
                        if (fate.kind == Fate::Nonzero) {
                            pda[0] = 0x01;
                        }
                        update.plugged->Plug(pda);
                    }
                    break;
                case StepKind::Set:
                    if (fate.kind == Fate::Failed) {
                        press.boxes.push_back({SetError(fate.error), kShownOk});
                        press.boxes.push_back({step.message, kShownOk});
                        press.boxes.push_back({kNotCompleted, kShownError});
                        stop = true;
                    }
                    if (step.oid == driver::OID_DOWNLOAD_END && fate.reachedCard) {
                        ++update.downloadsEnded;
                    }
                    break;
                case StepKind::Check:
                    if (fate.kind == Fate::Failed) {
                        press.boxes.push_back({step.message, kShownOk});
                    }
                    if (fate.kind != Fate::Passed) {
                        press.boxes.push_back({kNotCompleted, kShownError});
                        stop = true;
                    }
                    break;
                case StepKind::Apply:
                    position = 0;  // a finished download puts the bar back first
                    update.cardApplied = update.cardApplied || fate.reachedCard;
                    if (fate.kind == Fate::Failed) {
                        press.boxes.push_back({SetError(fate.error), kShownOk});
                        press.boxes.push_back({kReboot, kShownOk});
                    } else {
                        press.boxes.push_back({kSucceeded, kShownOk});
                        press.succeeded = true;
                        update.succeeded = true;
                    }
                    stop = true;
                    break;
            }
            if (stop) {
                press.end = press.succeeded ? "success" : std::string(step.label) + " " + fate.how;
                break;
            }
            if (step.positionAfter >= 0) {
                position = step.positionAfter;
            }
        }
        press.position = position;
        update.presses.push_back(std::move(press));
    }
    return update;
}

}  // namespace stress
