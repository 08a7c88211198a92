// The requests a run of the program must hand to the card, as the card's
// trace shows them, and the check of the trace against them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CardTrace.h"
#include "Report.h"
#include "ScenarioCards.h"
#include "Suites.h"

struct ExpectedRequest {
    std::uint32_t ioControlCode;
    std::uint32_t oid;     // not looked at for a bind request, which leaves it as it was
    std::uint32_t length;  // declared; the block handed over is 8100 bytes more, in and out
    bool ok;
    const char* key = nullptr;  // a bind request's key field in the trace
};

// Windows 9x: the bind requests of one start on the card, each with the key
// its data area carries (ScenarioCard::binds); nothing on the other paths.
void AppendBinds(std::vector<ExpectedRequest>& requests, const ScenarioCard& card);
// Those bind requests for a case's name: "" on the other paths.
std::string BindsInWords(const ScenarioCard& card);

// The readout's three queries: firmware version, driver version, vendor
// description.
void AppendReadout(std::vector<ExpectedRequest>& requests, bool firmwareQueryRefused = false);
// One press of "&Update" from the production-data query on: the initial
// request, address, data and check for each chunk up to `chunks`; with
// `complete`, the stamp's three, the end and the apply request follow.
void AppendUpdate(std::vector<ExpectedRequest>& requests, int chunks, bool complete);

// The chunks of the embedded image.
inline constexpr int kImageChunks = 18;

// The requests traced since the mark: on the Windows 2000 path the
// enumerate request to the control device first, then exactly the expected
// ones, each to the device the path uses (on Windows 9x the VxD, the bind
// requests included).
void CheckRequests(Case& result, const CardTrace& trace, DriverPath path,
                   const std::vector<ExpectedRequest>& expected);
