// The driver contract's codes against the values written out by hand: a
// changed digit in any of them would send every card a request its driver
// does not know.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "CardFacts.h"
#include "driver/DriverContract.h"

namespace {

TEST(DriverContractTest, TheOidTableHoldsTheTenOidsWithTheirKindsAndLengthsInOrder) {
    ASSERT_EQ(std::size(driver::kOids), std::size(reference::kOids));
    for (std::size_t i = 0; i < std::size(reference::kOids); ++i) {
        const reference::OidFact& fact = reference::kOids[i];
        const driver::OidInfo& info = driver::kOids[i];
        SCOPED_TRACE(fact.name);
        EXPECT_EQ(info.oid, fact.oid);
        EXPECT_EQ(std::string(info.name), fact.name);
        EXPECT_EQ(info.kind, fact.query ? driver::OidKind::Query : driver::OidKind::Set);
        EXPECT_EQ(info.length, fact.length);
    }
}

TEST(DriverContractTest, IoControlCodesAndTheBoundAnswer) {
    EXPECT_EQ(driver::IOCTL_QUERY_OID, reference::kIoctlQueryOid);
    EXPECT_EQ(driver::IOCTL_SET_OID, reference::kIoctlSetOid);
    EXPECT_EQ(driver::IOCTL_BIND_ADAPTER, reference::kIoctlBindAdapter);
    EXPECT_EQ(driver::IOCTL_ENUM_ADAPTERS, reference::kIoctlEnumAdapters);
    EXPECT_EQ(driver::ADAPTER_BOUND, reference::kAdapterBound);
}

}  // namespace
