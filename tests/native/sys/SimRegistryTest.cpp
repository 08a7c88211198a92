// The Windows 9x registry as the simulated Windows keeps it: the capacity
// rules of the enumeration and the value query, and the default layout of
// the network class keys.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "testbed/card/CardModel.h"
#include "testbed/windows/SimulatedWindows.h"

namespace {

const std::string kNetClass(sim::kNetClassPath);

class SimRegistryTest : public testing::Test {
protected:
    sys::RegKey OpenNetClass() {
        sys::RegKey key = 0;
        EXPECT_EQ(windows.RegOpenKeyExA(sys::kHkeyLocalMachine, kNetClass.c_str(), 0, sys::kKeyRead,
                                        &key),
                  0);
        return key;
    }

    card::CardModel card;
    sim::SimulatedWindows windows{card};
};

TEST_F(SimRegistryTest, EnumerationGivesOnlyNamesThatFitWithTheirZero) {
    windows.ClearNetClass();
    windows.AddNetClassKey("0000", "a.vxd");
    windows.AddNetClassKey("00001", "tnvd.vxd");
    windows.AddNetClassKey("7", "b.vxd");
    const sys::RegKey net = OpenNetClass();
    struct Case {
        std::uint32_t index;
        std::uint32_t capacity;
        std::int32_t status;
        const char* name;  // on success
    };
    const Case cases[] = {
        {0, 5, 0, "0000"},
        {0, 4, static_cast<std::int32_t>(sys::kErrorMoreData), nullptr},
        {1, 5, static_cast<std::int32_t>(sys::kErrorMoreData), nullptr},
        {1, 6, 0, "00001"},
        {2, 5, 0, "7"},
        {3, 5, static_cast<std::int32_t>(sys::kErrorNoMoreItems), nullptr},
    };
    for (const Case& c : cases) {
        std::array<char, 8> name;
        name.fill('#');
        std::uint32_t length = c.capacity;
        EXPECT_EQ(windows.RegEnumKeyExA(net, c.index, name.data(), &length), c.status)
            << "index " << c.index << " capacity " << c.capacity;
        if (c.name != nullptr) {
            EXPECT_STREQ(name.data(), c.name);
            EXPECT_EQ(length, std::strlen(c.name));
        } else {
            EXPECT_EQ(name[0], '#') << "a name that does not fit is not written";
        }
    }
}

TEST_F(SimRegistryTest, ValueLongerThanTheCapacityGivesMoreData) {
    windows.ClearNetClass();
    windows.AddNetClassKey("0000", std::string(99, 'v'));  // 100 bytes with its zero
    windows.AddNetClassKey("0001", std::string(100, 'w'));
    const sys::RegKey net = OpenNetClass();
    struct Case {
        const char* key;
        std::int32_t status;
        std::uint32_t length;
    };
    const Case cases[] = {
        {"0000", 0, 100},
        {"0001", static_cast<std::int32_t>(sys::kErrorMoreData), 101},
    };
    for (const Case& c : cases) {
        sys::RegKey sub = 0;
        ASSERT_EQ(windows.RegOpenKeyExA(net, c.key, 0, sys::kKeyRead, &sub), 0);
        std::array<std::uint8_t, 100> value{};
        std::uint32_t type = 0;
        std::uint32_t length = value.size();
        EXPECT_EQ(windows.RegQueryValueExA(sub, "DeviceVxDs", &type, value.data(), &length),
                  c.status)
            << c.key;
        EXPECT_EQ(length, c.length) << c.key;
        EXPECT_EQ(type, static_cast<std::uint32_t>(sys::kRegSz));
        if (c.status != 0) {
            EXPECT_EQ(value[0], 0) << "a value that does not fit is not written";
        }
        EXPECT_EQ(windows.RegCloseKey(sub), 0);
    }
    std::uint32_t length = 100;
    std::array<std::uint8_t, 100> value{};
    EXPECT_EQ(windows.RegQueryValueExA(net, "DeviceVxDs", nullptr, value.data(), &length),
              static_cast<std::int32_t>(sys::kErrorFileNotFound));
}

TEST_F(SimRegistryTest, CardKeyHoldsTheCardsVxdAmongOthers) {
    std::strcpy(card.settings().bindKey, "0002");
    const auto keys = windows.registry().Subkeys(kNetClass);
    ASSERT_GE(keys.size(), 3u);
    const sys::RegKey net = OpenNetClass();
    int cardKeys = 0;
    for (const std::string& key : keys) {
        sys::RegKey sub = 0;
        ASSERT_EQ(windows.RegOpenKeyExA(net, key.c_str(), 0, sys::kKeyRead, &sub), 0);
        std::array<char, 100> value{};
        std::uint32_t length = value.size();
        ASSERT_EQ(windows.RegQueryValueExA(sub, "DeviceVxDs", nullptr,
                                           reinterpret_cast<std::uint8_t*>(value.data()), &length),
                  0);
        const bool isCard = std::strncmp(value.data(), "tnvd", 4) == 0;
        EXPECT_EQ(isCard, key == "0002") << key << ": " << value.data();
        cardKeys += isCard ? 1 : 0;
        windows.RegCloseKey(sub);
    }
    EXPECT_EQ(cardKeys, 1);
}

TEST_F(SimRegistryTest, OpensAreCountedUntilClosedAndRecordTheAccessAsked) {
    const sys::RegKey net = OpenNetClass();
    sys::RegKey sub = 0;
    ASSERT_EQ(windows.RegOpenKeyExA(net, "0001", 0, sys::kKeyAllAccess, &sub), 0);
    EXPECT_EQ(windows.registry().OpenHandleCount(), 2u);
    EXPECT_EQ(windows.RegOpenKeyExA(net, "9999", 0, sys::kKeyRead, &sub),
              static_cast<std::int32_t>(sys::kErrorFileNotFound));
    EXPECT_EQ(windows.RegCloseKey(sub), 0);
    EXPECT_EQ(windows.RegCloseKey(sub), static_cast<std::int32_t>(sys::kErrorInvalidHandle));
    EXPECT_EQ(windows.RegCloseKey(net), 0);
    EXPECT_EQ(windows.registry().OpenHandleCount(), 0u);

    const auto opens = windows.CallsTo(sim::Api::RegOpenKeyExA);
    ASSERT_EQ(opens.size(), 3u);
    EXPECT_EQ(opens[0].name, kNetClass);
    EXPECT_EQ(opens[0].access, sys::kKeyRead);
    EXPECT_EQ(opens[1].name, "0001");
    EXPECT_EQ(opens[1].access, sys::kKeyAllAccess);
    EXPECT_FALSE(opens[2].ok);
}

TEST_F(SimRegistryTest, KeyNamesCompareWithoutCase) {
    windows.ClearNetClass();
    windows.AddNetClassKey("AbCd", "tnvd.vxd");
    sys::RegKey key = 0;
    EXPECT_EQ(windows.RegOpenKeyExA(sys::kHkeyLocalMachine,
                                    "SYSTEM\\currentcontrolset\\Services\\Class\\NET\\abcd", 0,
                                    sys::kKeyRead, &key),
              0);
}

}  // namespace
