// Windows 9x: the question the bind loop asks of each subkey index, on its
// own: is the card's key there, and is every key it opened closed again.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "driver/Win9xRegistryScan.h"
#include "testbed/card/CardModel.h"
#include "testbed/windows/SimulatedWindows.h"

namespace {

TEST(Win9xRegistryScanTest, OnlyAValueThatBeginsWithTheTagMarksTheCardsKey) {
    auto card = std::make_unique<card::CardModel>();
    auto windows = std::make_unique<sim::SimulatedWindows>(*card);
    windows->ClearNetClass();
    windows->AddNetClassKey("0000", "other.vxd");
    windows->AddNetClassKey("0001", "tnvd.vxd");
    windows->AddNetClassKey("0002", "x tnvd");
    windows->AddNetClassKey("00003", "tnvd.vxd");  // a name too long for the buffer
    windows->AddNetClassKey("0004", "tnvdanything");
    windows->AddNetClassKey("0005", "TNVD.vxd");

    struct Case {
        std::uint32_t index;
        bool card;
        const char* name;  // the name taken, where the answer is yes
    };
    const Case cases[] = {
        {0, false, nullptr}, {1, true, "0001"},   {2, false, nullptr}, {3, false, nullptr},
        {4, true, "0004"},   {5, false, nullptr}, {6, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        char name[driver::kCardKeyNameSize] = {};
        EXPECT_EQ(driver::IsCardKeyAt(*windows, c.index, name), c.card);
        if (c.card) {
            EXPECT_STREQ(name, c.name);
        }
        EXPECT_EQ(windows->registry().OpenHandleCount(), 0u) << "every key opened is closed";
    }
}

}  // namespace
