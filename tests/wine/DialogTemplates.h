// Dialog templates 102 (main), 157 (Warning) and 100 (About) as the program must lay them
// out: captions, sizes, controls with their texts, places in dialog units
// and the styles that matter.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace templates {

// A control without an id of its own; found by its class and text.
inline constexpr int kNoId = -1;

struct Control {
    const char* name;
    const char* className;
    int id;
    // nullptr: the text is the program's to fill and is checked elsewhere.
    const char* text;
    int x, y, cx, cy;
    std::uint32_t styleMask;
    std::uint32_t style;
};

struct Dialog {
    const char* caption;
    int cx, cy;
    std::uint32_t styleMask;
    std::uint32_t style;
    std::uint32_t exStyleMask;
    std::uint32_t exStyle;
    const Control* controls;
    std::size_t controlCount;
};

// The frame every dialog of the program has: a popup with a caption, a
// system menu and a modal frame.
inline constexpr std::uint32_t kModalFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

inline constexpr std::uint32_t kEditStyles =
    ES_CENTER | ES_RIGHT | ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
inline constexpr std::uint32_t kStaticAlign = SS_TYPEMASK;

// The border of the progress bar is not looked at: Wine's progress bar drops
// WS_BORDER when it is created.
inline constexpr Control kMainControls[] = {
    {"progress bar", "msctls_progress32", 1000, "Progress1", 11, 79, 192, 16,
     PBS_SMOOTH | WS_TABSTOP, PBS_SMOOTH},
    {"Update button", "Button", 1001, "&Update", 47, 104, 44, 14, WS_TABSTOP, WS_TABSTOP},
    {"Current Firmware label", "Static", 1010, "Current Firmware", 22, 45, 56, 9, kStaticAlign,
     SS_LEFT},
    {"Close button", "Button", 1007, "&Close", 122, 104, 44, 14, WS_TABSTOP, WS_TABSTOP},
    {"current firmware edit", "Edit", 1014, nullptr, 33, 61, 28, 12, kEditStyles,
     ES_CENTER | ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP},
    {"update firmware edit", "Edit", 1015, nullptr, 141, 61, 28, 12, kEditStyles,
     ES_CENTER | ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP},
    {"adapter name", "Static", 1013, nullptr, 9, 11, 195, 9, kStaticAlign, SS_CENTER},
    {"arrow", "Static", kNoId, "---->", 89, 54, 30, 12, kStaticAlign, SS_CENTER},
    {"Update Firmware label", "Static", 1011, "Update Firmware", 129, 45, 57, 9, kStaticAlign,
     SS_LEFT},
    {"title line", "Static", kNoId, "Station Firmware Update Utility", 35, 24, 143, 12,
     kStaticAlign, SS_CENTER},
};

inline constexpr Dialog kMainDialog = {
    "WirelessLAN Station Firmware Update Utility",
    214,
    124,
    kModalFrame | WS_VISIBLE | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
    kModalFrame | WS_VISIBLE,
    WS_EX_APPWINDOW,
    WS_EX_APPWINDOW,
    kMainControls,
    std::size(kMainControls),
};

inline constexpr std::uint32_t kButtonStyles = BS_TYPEMASK | WS_TABSTOP;

// The blanks are the dialog's own: two before each numbered line, three
// after "NOTE :" and one at the end of the note.
inline constexpr Control kWarningControls[] = {
    {"Continue button", "Button", IDOK, "Continue", 23, 99, 42, 13, kButtonStyles,
     BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"Cancel button", "Button", IDCANCEL, "Cancel", 83, 99, 29, 13, kButtonStyles,
     BS_PUSHBUTTON | WS_TABSTOP},
    {"first line", "Static", kNoId, "During the firmware Upgrade.", 8, 9, 110, 8, kStaticAlign,
     SS_LEFT},
    {"numbered line 1", "Static", kNoId, "  1. Do NOT open Configuration Utility", 8, 22, 125, 8,
     kStaticAlign, SS_LEFT},
    {"numbered line 2", "Static", kNoId, "  2. Do NOT turn off your machine", 8, 32, 110, 8,
     kStaticAlign, SS_LEFT},
    {"note", "Static", kNoId,
     "NOTE :   During this process, your network connection will be temporarily interrupted. ", 8,
     45, 126, 25, kStaticAlign, SS_LEFT},
    {"question", "Static", kNoId, "Continue with the Station firmware upgrade process?", 8, 75, 121,
     18, kStaticAlign, SS_LEFT},
};

inline constexpr Dialog kWarningDialog = {"Warning",
                                          138,
                                          117,
                                          kModalFrame,
                                          kModalFrame,
                                          0,
                                          0,
                                          kWarningControls,
                                          std::size(kWarningControls)};

inline constexpr Control kAboutControls[] = {
    {"name line", "Static", kNoId, "WirelessLAN Station Firmware Update Utility", 6, 14, 144, 10,
     kStaticAlign, SS_LEFT},
    {"version edit", "Edit", 1018, "2.01", 83, 33, 31, 12, kEditStyles,
     ES_LEFT | ES_READONLY | ES_AUTOHSCROLL},
    {"version label", "Static", kNoId, "Version :", 41, 33, 31, 12, kStaticAlign, SS_LEFT},
};

inline constexpr Dialog kAboutDialog = {
    "About ", 155, 77, kModalFrame, kModalFrame, 0, 0, kAboutControls, std::size(kAboutControls)};

}  // namespace templates
