// The program's compiled resources as the headless window system reads them:
// each template, string and icon as src/res/StaFwUpd.rc declares it, with the
// styles that the resource compiler gives each control statement.
#include "support/ProductResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "res/resource.h"
#include "testbed/ui/ResourceEntries.h"
#include "testbed/ui/ResourceFile.h"

namespace {

using ui::headless::ControlTemplate;
using ui::headless::DialogTemplate;

// Window, dialog and control styles, as <windows.h> defines them.
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_BORDER = 0x00800000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_EX_APPWINDOW = 0x00040000;
constexpr std::uint32_t DS_MODALFRAME = 0x80;
constexpr std::uint32_t DS_SETFONT = 0x40;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;  // BS_PUSHBUTTON is 0
constexpr std::uint32_t SS_CENTER = 0x1;         // SS_LEFT is 0
constexpr std::uint32_t ES_CENTER = 0x1;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x80;
constexpr std::uint32_t ES_READONLY = 0x800;
constexpr std::uint32_t PBS_SMOOTH = 0x1;
constexpr std::uint16_t kEnglishUs = 0x0409;  // LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US

// What each control statement of the script makes: CONTROL its own style,
// the others theirs and a default, all of them child and visible.
constexpr std::uint32_t kControl = WS_CHILD | WS_VISIBLE;
constexpr std::uint32_t kPushButton = kControl | WS_TABSTOP;
constexpr std::uint32_t kDefPushButton = kControl | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr std::uint32_t kLText = kControl | WS_GROUP;
constexpr std::uint32_t kCText = kControl | SS_CENTER | WS_GROUP;
constexpr std::uint32_t kEditText = kControl | WS_TABSTOP;  // ES_LEFT; WS_BORDER taken off
constexpr std::uint32_t kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;

struct DialogCase {
    int id;
    const char* caption;
    std::uint32_t style;
    std::uint32_t exStyle;
    int cx, cy;
    std::vector<ControlTemplate> controls;  // in template order
};

ControlTemplate Control(int id, const char* className, const char* text, std::uint32_t style, int x,
                        int y, int cx, int cy) {
    ControlTemplate control;
    control.id = id;
    control.className = className;
    control.text = text;
    control.style = style;
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    return control;
}

const DialogCase kDialogs[] = {
    {IDD_UPDATE_DIALOG,
     "WirelessLAN Station Firmware Update Utility",
     kDialog | WS_VISIBLE,
     WS_EX_APPWINDOW,
     214,
     124,
     {
         Control(IDC_PROGRESS, "msctls_progress32", "Progress1", kControl | PBS_SMOOTH | WS_BORDER,
                 11, 79, 192, 16),
         Control(IDC_UPDATE, "BUTTON", "&Update", kPushButton, 47, 104, 44, 14),
         Control(IDC_CURRENT_FIRMWARE_LABEL, "STATIC", "Current Firmware", kLText, 22, 45, 56, 9),
         Control(IDC_CLOSE, "BUTTON", "&Close", kPushButton, 122, 104, 44, 14),
         Control(IDC_CURRENT_FIRMWARE, "EDIT", "",
                 kEditText | ES_CENTER | ES_AUTOHSCROLL | ES_READONLY, 33, 61, 28, 12),
         Control(IDC_UPDATE_FIRMWARE, "EDIT", "",
                 kEditText | ES_CENTER | ES_AUTOHSCROLL | ES_READONLY, 141, 61, 28, 12),
         Control(IDC_ADAPTER_NAME, "STATIC", "Adapter_name", kCText, 9, 11, 195, 9),
         Control(-1, "STATIC", "---->", kCText, 89, 54, 30, 12),
         Control(IDC_UPDATE_FIRMWARE_LABEL, "STATIC", "Update Firmware", kLText, 129, 45, 57, 9),
         Control(-1, "STATIC", "Station Firmware Update Utility", kCText, 35, 24, 143, 12),
     }},
    {IDD_WARNING,
     "Warning",
     kDialog,
     0,
     138,
     117,
     {
         Control(1, "BUTTON", "Continue", kDefPushButton, 23, 99, 42, 13),
         Control(2, "BUTTON", "Cancel", kPushButton, 83, 99, 29, 13),
         Control(-1, "STATIC", "During the firmware Upgrade.", kLText, 8, 9, 110, 8),
         Control(-1, "STATIC", "  1. Do NOT open Configuration Utility", kLText, 8, 22, 125, 8),
         Control(-1, "STATIC", "  2. Do NOT turn off your machine", kLText, 8, 32, 110, 8),
         Control(-1, "STATIC",
                 "NOTE :   During this process, your network connection will be temporarily "
                 "interrupted. ",
                 kLText, 8, 45, 126, 25),
         Control(-1, "STATIC", "Continue with the Station firmware upgrade process?", kLText, 8, 75,
                 121, 18),
     }},
    {IDD_ABOUTBOX,
     "About ",
     kDialog,
     0,
     155,
     77,
     {
         Control(-1, "STATIC", "WirelessLAN Station Firmware Update Utility", kLText, 6, 14, 144,
                 10),
         Control(IDC_VERSION, "EDIT", "", kControl | ES_AUTOHSCROLL | ES_READONLY, 83, 33, 31, 12),
         Control(-1, "STATIC", "Version :", kLText, 41, 33, 31, 12),
     }},
};

TEST(ProductResources, TheCompiledFileReads) {
    const auto& error = support::ProductResourceError();
    EXPECT_FALSE(error.has_value()) << Describe(*error);
    std::vector<ui::headless::ResourceEntry> entries;
    ASSERT_FALSE(ReadResourceEntries(support::ProductResourceFile(), entries).has_value());
    ASSERT_FALSE(entries.empty());
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.languageId, kEnglishUs) << "entry at " << entry.headerOffset;
    }
}

TEST(ProductResources, EachDialogAsTheScriptDeclaresIt) {
    const auto& dialogs = support::ProductResources().dialogs;
    EXPECT_EQ(dialogs.size(), std::size(kDialogs));
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.caption);
        ASSERT_TRUE(dialogs.contains(c.id));
        const DialogTemplate& dialog = dialogs.at(c.id);
        EXPECT_EQ(dialog.id, c.id);
        EXPECT_EQ(dialog.caption, c.caption);
        EXPECT_EQ(dialog.style, c.style);
        EXPECT_EQ(dialog.exStyle, c.exStyle);
        EXPECT_EQ(dialog.x, 0);
        EXPECT_EQ(dialog.y, 0);
        EXPECT_EQ(dialog.cx, c.cx);
        EXPECT_EQ(dialog.cy, c.cy);
        EXPECT_EQ(dialog.fontSize, 8);
        EXPECT_EQ(dialog.fontFace, "MS Sans Serif");
        ASSERT_EQ(dialog.controls.size(), c.controls.size());
        for (std::size_t i = 0; i < c.controls.size(); ++i) {
            const ControlTemplate& read = dialog.controls[i];
            const ControlTemplate& want = c.controls[i];
            SCOPED_TRACE("control " + std::to_string(i + 1) + " \"" + want.text + "\"");
            EXPECT_EQ(read.id, want.id);
            EXPECT_TRUE(read.IsClass(want.className.c_str())) << read.className;
            EXPECT_EQ(read.text, want.text);
            EXPECT_EQ(read.style, want.style);
            EXPECT_EQ(read.exStyle, 0u);
            EXPECT_EQ(read.x, want.x);
            EXPECT_EQ(read.y, want.y);
            EXPECT_EQ(read.cx, want.cx);
            EXPECT_EQ(read.cy, want.cy);
        }
    }
}

TEST(ProductResources, TheAboutEntrysStringAndTheIconGroup) {
    const auto& resources = support::ProductResources();
    ASSERT_EQ(resources.strings.size(), 1u);
    EXPECT_EQ(resources.strings.at(IDS_ABOUTBOX), "&About windown...");
    // One 32 x 32 image of 256 colours.
    ASSERT_EQ(resources.icons.size(), 1u);
    ASSERT_TRUE(resources.icons.contains(IDI_UPDATE));
    const auto& images = resources.icons.at(IDI_UPDATE).images;
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 32);
    EXPECT_EQ(images[0].height, 32);
    EXPECT_EQ(images[0].colorCount, 0);
    EXPECT_EQ(images[0].bitCount, 8);
}

// Each cut of the file, in a buffer of exactly its size: refused, or (cut at
// the end of an entry or inside the padding after it) read as the entries
// before the cut.
TEST(ProductResources, EveryCutOfTheFileIsRefusedOrReadsAsTheEntriesBeforeIt) {
    const auto whole = support::ProductResourceFile();
    std::vector<ui::headless::ResourceEntry> entries;
    ASSERT_FALSE(ReadResourceEntries(whole, entries).has_value());
    constexpr std::size_t kEmptyEntry = 32;
    int refused = 0;
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + size);
        ui::headless::Resources resources;
        const auto error = ReadResourceFile(cut, resources);
        if (error.has_value()) {
            ++refused;
            EXPECT_LE(error->offset, size) << Describe(*error);
            continue;
        }
        const auto endsThere = [&](const ui::headless::ResourceEntry& entry) {
            const std::size_t end = entry.dataOffset + entry.data.size();
            return end <= size && size <= (end + 3) / 4 * 4;
        };
        EXPECT_TRUE(size == kEmptyEntry || std::any_of(entries.begin(), entries.end(), endsThere))
            << "read when cut at " << size;
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
