// What the cards of the scenario files in tests/scenarios/ say about
// themselves, as the program must show and use it; kept in step with those
// files.
#pragma once

#include <cstdint>
#include <span>

struct ScenarioCard {
    const char* adapterName;
    // The firmware version the card runs before the update, as edit 1014
    // shows it.
    const char* firmware;
    std::uint32_t pdaSeed;
    // Windows 9x: the key each bind request of a start carries, as the
    // card's trace shows it, pass by pass; the card refuses all but the
    // last, which binds. Empty on the other paths.
    std::span<const char* const> binds = {};
};

// The default card of the card model.
inline constexpr char kDefaultAdapterName[] = "Virtual 11 Mbps Wireless LAN PC Card";
inline constexpr std::uint32_t kDefaultPdaSeed = 1;

// The version the embedded image announces (edit 1015), and that the card
// reports once it runs the downloaded firmware.
inline constexpr char kUpdateFirmware[] = "0.83";

// win2k-update.scn and nt40-update.scn.
inline constexpr ScenarioCard kWindows2000UpdateCard = {"Test Bench 802.11b Station Card, rev. C",
                                                        "0.7a", 7};
inline constexpr ScenarioCard kNt4UpdateCard = {"NT Bench Card (slot 2)", "1.7c", 9};
// win2k-firmware-query-refused.scn: the refused query leaves the zeros.
inline constexpr ScenarioCard kFirmwareRefusedCard = {kDefaultAdapterName, "0.00", kDefaultPdaSeed};
// win2k-check-refused.scn.
inline constexpr ScenarioCard kCheckRefusedCard = {kDefaultAdapterName, "0.75", 3};
// win2k-crash-mid-download.scn.
inline constexpr ScenarioCard kCrashMidDownloadCard = {kDefaultAdapterName, "0.75", 5};

// win98-update.scn: the card's key is the third subkey of Class\Net, the
// passes before it carry an all-zero data area.
inline constexpr const char* kWindows98UpdateBinds[] = {"\\0", "\\0", "0002\\0"};
inline constexpr ScenarioCard kWindows98UpdateCard = {"Win98 Bench PC Card (socket 0)", "0.62", 11,
                                                      kWindows98UpdateBinds};
// win98-check-refused.scn: the card's key is the first subkey.
inline constexpr const char* kWindows98CheckRefusedBinds[] = {"0000\\0"};
inline constexpr ScenarioCard kWindows98CheckRefusedCard = {kDefaultAdapterName, "0.75", 5,
                                                            kWindows98CheckRefusedBinds};

// winxp-, win2k-, nt40- and win98-real-pace.scn: a card at a real card's
// pace; its update lasts about kRealPaceUpdateMs. On Windows 98 the card's
// key is the first subkey.
inline constexpr int kRealPaceUpdateMs = 30020;
inline constexpr ScenarioCard kWindowsXpRealPaceCard = {kDefaultAdapterName, "0.75", 13};
inline constexpr ScenarioCard kWindows2000RealPaceCard = {kDefaultAdapterName, "0.75", 14};
inline constexpr ScenarioCard kNt4RealPaceCard = {kDefaultAdapterName, "0.75", 15};
inline constexpr const char* kWindows98RealPaceBinds[] = {"0000\\0"};
inline constexpr ScenarioCard kWindows98RealPaceCard = {kDefaultAdapterName, "0.75", 16,
                                                        kWindows98RealPaceBinds};
