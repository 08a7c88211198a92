// The update's gates on the readout's numbers, at both sides of each edge:
// a driver number below 866 is refused, a firmware number of 128 or more
// asks first.
#include "driver/VersionGates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(VersionGatesTest, EachGateAtBothSidesOfItsEdge) {
    struct Case {
        std::int32_t number;
        bool driverTooOld;
        bool asksConfirmation;
    };
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    const Case cases[] = {
        {kLowest, true, false}, {0, true, false},   {127, true, false},  {128, true, true},
        {865, true, true},      {866, false, true}, {1024, false, true}, {0x7FFFFFFF, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(driver::DriverTooOld(c.number), c.driverTooOld);
        EXPECT_EQ(driver::UpdateNeedsConfirmation(c.number), c.asksConfirmation);
    }
}

}  // namespace
