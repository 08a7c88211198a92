#include "CardRequests.h"

#include <cstdio>
#include <string>

#include "driver/DriverContract.h"

namespace {

using driver::IOCTL_QUERY_OID;
using driver::IOCTL_SET_OID;

// The stamp is one more chunk of address, data and check.
constexpr int kStampChunk = 1;

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(value));
    return text;
}

bool IsBind(const ExpectedRequest& request) {
    return request.ioControlCode == driver::IOCTL_BIND_ADAPTER;
}

std::string Describe(const ExpectedRequest& request) {
    const std::uint32_t size = driver::TransferSize(request.length);
    std::string what;
    if (IsBind(request)) {
        what = std::string("bind key=") + request.key;
    } else {
        const driver::OidInfo* info = driver::FindOid(request.oid);
        what = std::string(request.ioControlCode == IOCTL_SET_OID ? "set " : "query ") +
               (info != nullptr ? info->name : Hex(request.oid));
    }
    return what + " length " + std::to_string(request.length) + " in=out=" + std::to_string(size) +
           (request.ok ? " ok" : " failing");
}

bool Matches(const TracedRequest& actual, const ExpectedRequest& expected) {
    const std::uint32_t size = driver::TransferSize(expected.length);
    const bool sameRequest = IsBind(expected) ? actual.key == expected.key
                                              : actual.oid == expected.oid && actual.key.empty();
    return actual.ioControlCode == expected.ioControlCode && sameRequest &&
           actual.length == expected.length && actual.inSize == size && actual.outSize == size &&
           actual.ok == expected.ok;
}

void AppendChunk(std::vector<ExpectedRequest>& requests) {
    requests.push_back({IOCTL_SET_OID, driver::OID_DOWNLOAD_ADDRESS, 100, true});
    requests.push_back({IOCTL_SET_OID, driver::OID_DOWNLOAD_DATA, 100, true});
    requests.push_back({IOCTL_QUERY_OID, driver::OID_DOWNLOAD_CHECK, 100, true});
}

}  // namespace

void AppendBinds(std::vector<ExpectedRequest>& requests, const ScenarioCard& card) {
    for (std::size_t i = 0; i < card.binds.size(); ++i) {
        const bool bound = i + 1 == card.binds.size();
        requests.push_back({driver::IOCTL_BIND_ADAPTER, 0, 100, bound, card.binds[i]});
    }
}

std::string BindsInWords(const ScenarioCard& card) {
    if (card.binds.empty()) {
        return "";
    }
    return std::to_string(card.binds.size()) +
           " bind requests on the VxD (key=" + card.binds.back() + " in the last), then ";
}

void AppendReadout(std::vector<ExpectedRequest>& requests, bool firmwareQueryRefused) {
    requests.push_back(
        {IOCTL_QUERY_OID, driver::OID_READ_FIRMWARE_VERSION, 100, !firmwareQueryRefused});
    requests.push_back({IOCTL_QUERY_OID, driver::OID_READ_DRIVER_VERSION, 100, true});
    requests.push_back({IOCTL_QUERY_OID, driver::OID_GEN_VENDOR_DESCRIPTION, 100, true});
}

void AppendUpdate(std::vector<ExpectedRequest>& requests, int chunks, bool complete) {
    requests.push_back({IOCTL_QUERY_OID, driver::OID_GET_PDA, 1024, true});
    requests.push_back({IOCTL_SET_OID, driver::OID_DOWNLOAD_INITIAL, 4, true});
    for (int i = 0; i < chunks + (complete ? kStampChunk : 0); ++i) {
        AppendChunk(requests);
    }
    if (complete) {
        requests.push_back({IOCTL_SET_OID, driver::OID_DOWNLOAD_END, 4, true});
        requests.push_back({IOCTL_SET_OID, driver::OID_APPLY_FIRMWARE, 100, true});
    }
}

void CheckRequests(Case& result, const CardTrace& trace, DriverPath path,
                   const std::vector<ExpectedRequest>& expected) {
    const std::vector<TracedRequest> requests = trace.SinceMark();
    if (!result.Expect(trace.readable(), "the card's trace cannot be read")) {
        return;
    }
    std::size_t first = 0;
    const char* device = path == DriverPath::Windows9x ? "vxd" : "nt";
    if (path == DriverPath::Windows2000) {
        if (!result.Expect(!requests.empty(), "the card received no request")) {
            return;
        }
        const TracedRequest& enumerate = requests[0];
        result.Expect(enumerate.device == "w2k-control" &&
                          enumerate.ioControlCode == driver::IOCTL_ENUM_ADAPTERS,
                      "the first request \"" + enumerate.line +
                          "\" is not the enumerate request to the control device");
        first = 1;
        device = "w2k-adapter";
    }
    result.ExpectNumber("requests after the card was opened",
                        static_cast<std::int64_t>(requests.size() - first),
                        static_cast<std::int64_t>(expected.size()));
    for (std::size_t i = first; i < requests.size(); ++i) {
        const TracedRequest& actual = requests[i];
        const std::size_t n = i - first;
        const std::string which = "request " + std::to_string(n + 1) + " \"" + actual.line + "\"";
        result.Expect(actual.device == device, which + " did not go to the " + device + " device");
        if (n < expected.size()) {
            result.Expect(Matches(actual, expected[n]),
                          which + " is not the expected " + Describe(expected[n]));
        } else {
            result.Expect(false, which + " was not expected");
        }
    }
}
