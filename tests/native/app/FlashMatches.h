// The card's flash against the independent expected flash of
// tests/reference: the embedded S-record file's bytes, plugged with the
// production data the card delivered, and the stamp; every other byte of
// the window unwritten.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ExpectedCardFlash.h"
#include "testbed/card/Flash.h"

namespace app_test {

inline ::testing::AssertionResult FlashMatches(const card::Flash& flash,
                                               const std::uint8_t (&pda)[reference::kPdaBytes]) {
    reference::ExpectedCardFlash expected;
    expected.Plug(pda);
    const auto findings = expected.Compare(
        card::Flash::kBase, card::Flash::kSize,
        [&](std::size_t i) {
            return flash.Written(static_cast<std::uint32_t>(card::Flash::kBase + i));
        },
        [&](std::size_t i) {
            return flash.Read(static_cast<std::uint32_t>(card::Flash::kBase + i));
        });
    if (findings.empty()) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure();
    for (const std::string& finding : findings) {
        failure << "\n  " << finding;
    }
    return failure;
}

}  // namespace app_test
