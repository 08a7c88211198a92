// The reader of compiled resource files, on files put together here field by
// field as the format lays them out: what it takes from each resource, and
// what it refuses (with the offset of the fault), never reading past the end.
#include "testbed/ui/ResourceFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testbed/ui/ResourceEntries.h"

namespace {

using ui::headless::ResourceError;
using ui::headless::Resources;

// Little-endian fields, UTF-16 strings and ordinals, as the format has them.
struct Bytes {
    std::vector<std::uint8_t> b;

    Bytes& Byte(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& Word(std::uint16_t v) { return Byte(v & 0xFF).Byte(v >> 8); }
    Bytes& Dword(std::uint32_t v) { return Word(v & 0xFFFF).Word(v >> 16); }
    Bytes& Units(const std::string& text) {
        for (char c : text) {
            Word(static_cast<std::uint8_t>(c));
        }
        return *this;
    }
    Bytes& Text(const std::string& text) { return Units(text).Word(0); }
    Bytes& Ordinal(std::uint16_t v) { return Word(0xFFFF).Word(v); }
    Bytes& Align4() {
        while (b.size() % 4 != 0) {
            Byte(0);
        }
        return *this;
    }
    Bytes& Append(const std::vector<std::uint8_t>& more) {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

struct Header {
    Bytes typeAndName;  // TYPE and NAME as they are written
    std::uint16_t language = 0x0409;
    std::uint16_t memoryFlags = 0x1030;
    std::uint32_t dataVersion = 0;
    std::uint32_t version = 0;
    std::uint32_t characteristics = 0;
};

Header Ordinals(std::uint16_t type, std::uint16_t name, std::uint16_t language = 0x0409) {
    Header header;
    header.typeAndName.Ordinal(type).Ordinal(name);
    header.language = language;
    return header;
}

// One RESOURCEHEADER and its data, padded to a DWORD.
std::vector<std::uint8_t> Entry(const Header& header, const std::vector<std::uint8_t>& data,
                                bool pad = true) {
    Bytes rest = header.typeAndName;
    while ((rest.b.size() + 8) % 4 != 0) {
        rest.Byte(0);
    }
    rest.Dword(header.dataVersion)
        .Word(header.memoryFlags)
        .Word(header.language)
        .Dword(header.version)
        .Dword(header.characteristics);
    Bytes entry;
    entry.Dword(static_cast<std::uint32_t>(data.size()))
        .Dword(static_cast<std::uint32_t>(rest.b.size() + 8))
        .Append(rest.b)
        .Append(data);
    if (pad) {
        entry.Align4();
    }
    return entry.b;
}

// The empty entry that marks a 32-bit file, then the entries.
std::vector<std::uint8_t> File(const std::vector<std::vector<std::uint8_t>>& entries) {
    Bytes file;
    file.Append(Entry(Ordinals(0, 0, 0), {}));
    for (const auto& entry : entries) {
        file.Append(entry);
    }
    return file.b;
}

// Where the data of the first entry with ordinal type and name begins: the
// empty entry and its own 32-byte header.
constexpr std::size_t kFirstData = 64;

constexpr std::uint32_t kPopupCaption = 0x80C00000;
constexpr std::uint32_t kDsSetFont = 0x40;

// A DLGTEMPLATE: menu by ordinal, class by name, a font, and three items
// (a button by atom with an id of 0xFFFF, a named class with an icon's
// ordinal as text and creation data, an edit).
std::vector<std::uint8_t> PlainDialog() {
    Bytes d;
    d.Dword(kPopupCaption | kDsSetFont).Dword(0x00000100).Word(3);
    d.Word(5).Word(static_cast<std::uint16_t>(-7)).Word(150).Word(80);
    d.Ordinal(9).Text("MyClass").Text("Plain").Word(8).Text("MS Sans Serif");
    d.Align4().Dword(0x50010001).Dword(0).Word(1).Word(2).Word(40).Word(14).Word(0xFFFF);
    d.Ordinal(0x0080).Text("OK").Word(0);
    d.Align4().Dword(0x50000003).Dword(0x20).Word(3).Word(4).Word(0).Word(0).Word(1200);
    d.Text("Custom").Ordinal(143).Word(4).Dword(0xDEADBEEF);
    d.Align4().Dword(0x50810000).Dword(0).Word(10).Word(20).Word(30).Word(12).Word(1014);
    d.Ordinal(0x0081).Word(0).Word(0);
    return d.b;
}

// A DLGTEMPLATEEX with a font and one item of a DWORD id.
std::vector<std::uint8_t> ExDialog(std::uint16_t itemCount = 1) {
    Bytes d;
    d.Word(1).Word(0xFFFF).Dword(77).Dword(0x00040000).Dword(kPopupCaption | kDsSetFont);
    d.Word(itemCount).Word(0).Word(0).Word(214).Word(124);
    d.Word(0).Word(0).Text("Extended").Word(9).Word(700).Byte(1).Byte(0).Text("Tahoma");
    d.Align4().Dword(55).Dword(0x4).Dword(0x50800001).Word(11).Word(79).Word(192).Word(16);
    d.Dword(0x12345).Text("msctls_progress32").Text("Progress1").Word(0);
    return d.b;
}

// String block `block`: `texts` at their indexes, the rest empty.
std::vector<std::uint8_t> StringBlock(const std::vector<std::pair<int, std::string>>& texts) {
    Bytes d;
    for (int index = 0; index < 16; ++index) {
        std::string text;
        for (const auto& [at, value] : texts) {
            if (at == index) {
                text = value;
            }
        }
        d.Word(static_cast<std::uint16_t>(text.size())).Units(text);
    }
    return d.b;
}

std::vector<std::uint8_t> IconGroup(std::uint16_t type, std::uint16_t iconId, std::uint32_t bytes) {
    Bytes d;
    d.Word(0).Word(type).Word(1);
    d.Byte(32).Byte(32).Byte(0).Byte(0).Word(1).Word(8).Dword(bytes).Word(iconId);
    return d.b;
}

std::vector<std::uint8_t> Zeros(std::size_t count) {
    return std::vector<std::uint8_t>(count);
}

TEST(ResourceFile, ReadsEachEntrysHeaderFieldsAndData) {
    Header named;
    named.typeAndName.Text("TYPE").Text("LONGER");  // 10 + 14 bytes: padded to a DWORD
    named.language = 0x0407;
    named.memoryFlags = 0x0010;
    named.dataVersion = 1;
    named.version = 7;
    named.characteristics = 9;
    // The last entry without its padding: the file may end there.
    const auto file = File({Entry(named, {1, 2, 3}), Entry(Ordinals(10, 300), {4, 5, 6}, false)});
    std::vector<ui::headless::ResourceEntry> entries;
    const auto error = ReadResourceEntries(file, entries);
    ASSERT_FALSE(error.has_value()) << Describe(*error);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type.name, "TYPE");
    EXPECT_EQ(entries[0].name.name, "LONGER");
    EXPECT_EQ(entries[0].languageId, 0x0407);
    EXPECT_EQ(entries[0].memoryFlags, 0x0010);
    EXPECT_EQ(entries[0].dataVersion, 1u);
    EXPECT_EQ(entries[0].version, 7u);
    EXPECT_EQ(entries[0].characteristics, 9u);
    EXPECT_EQ(entries[0].headerOffset, 32u);
    EXPECT_EQ(entries[0].dataOffset, 32u + 8 + 24 + 16);
    EXPECT_EQ(entries[0].data.size(), 3u);
    EXPECT_TRUE(entries[1].type.IsOrdinal(10));
    EXPECT_TRUE(entries[1].name.IsOrdinal(300));
    EXPECT_EQ(entries[1].headerOffset, 32u + 48 + 4);
    ASSERT_EQ(entries[1].data.size(), 3u);
    EXPECT_EQ(entries[1].data[2], 6);
}

TEST(ResourceFile, ReadsAPlainDialogTemplate) {
    Resources resources;
    const auto error = ReadResourceFile(File({Entry(Ordinals(5, 102), PlainDialog())}), resources);
    ASSERT_FALSE(error.has_value()) << Describe(*error);
    const auto& dialog = resources.dialogs.at(102);
    EXPECT_EQ(dialog.id, 102);
    EXPECT_EQ(dialog.style, kPopupCaption | kDsSetFont);
    EXPECT_EQ(dialog.exStyle, 0x100u);
    EXPECT_EQ(dialog.x, 5);
    EXPECT_EQ(dialog.y, -7);
    EXPECT_EQ(dialog.cx, 150);
    EXPECT_EQ(dialog.cy, 80);
    EXPECT_EQ(dialog.caption, "Plain");
    EXPECT_EQ(dialog.fontSize, 8);
    EXPECT_EQ(dialog.fontFace, "MS Sans Serif");
    ASSERT_EQ(dialog.controls.size(), 3u);
    const auto& button = dialog.controls[0];
    EXPECT_EQ(button.id, -1);
    EXPECT_EQ(button.className, "BUTTON");
    EXPECT_EQ(button.text, "OK");
    EXPECT_EQ(button.style, 0x50010001u);
    EXPECT_EQ(button.x, 1);
    EXPECT_EQ(button.y, 2);
    EXPECT_EQ(button.cx, 40);
    EXPECT_EQ(button.cy, 14);
    const auto& custom = dialog.controls[1];
    EXPECT_EQ(custom.id, 1200);
    EXPECT_EQ(custom.className, "Custom");
    EXPECT_EQ(custom.text, "#143");
    EXPECT_EQ(custom.exStyle, 0x20u);
    const auto& edit = dialog.controls[2];
    EXPECT_EQ(edit.id, 1014);
    EXPECT_EQ(edit.className, "EDIT");
    EXPECT_EQ(edit.text, "");
    EXPECT_EQ(edit.cx, 30);
}

TEST(ResourceFile, ReadsAnExtendedDialogTemplate) {
    Resources resources;
    const auto error = ReadResourceFile(File({Entry(Ordinals(5, 7), ExDialog())}), resources);
    ASSERT_FALSE(error.has_value()) << Describe(*error);
    const auto& dialog = resources.dialogs.at(7);
    EXPECT_EQ(dialog.style, kPopupCaption | kDsSetFont);
    EXPECT_EQ(dialog.exStyle, 0x00040000u);
    EXPECT_EQ(dialog.cx, 214);
    EXPECT_EQ(dialog.cy, 124);
    EXPECT_EQ(dialog.caption, "Extended");
    EXPECT_EQ(dialog.fontSize, 9);
    EXPECT_EQ(dialog.fontFace, "Tahoma");
    ASSERT_EQ(dialog.controls.size(), 1u);
    const auto& progress = dialog.controls[0];
    EXPECT_EQ(progress.id, 0x12345);
    EXPECT_EQ(progress.className, "msctls_progress32");
    EXPECT_EQ(progress.text, "Progress1");
    EXPECT_EQ(progress.style, 0x50800001u);
    EXPECT_EQ(progress.exStyle, 0x4u);
    EXPECT_EQ(progress.x, 11);
    EXPECT_EQ(progress.y, 79);
    EXPECT_EQ(progress.cx, 192);
    EXPECT_EQ(progress.cy, 16);
}

TEST(ResourceFile, ReadsStringBlocksAndIconGroups) {
    // Besides, a version record and a dialog by name, which are not read.
    Header namedDialog;
    namedDialog.typeAndName.Ordinal(5).Text("ABOUT");
    const auto file =
        File({Entry(Ordinals(6, 1), StringBlock({{0, "first"}})),
              Entry(Ordinals(6, 7), StringBlock({{5, "&About..."}, {15, "last"}})),
              Entry(Ordinals(3, 1), Zeros(40)), Entry(Ordinals(14, 143), IconGroup(1, 1, 40)),
              Entry(Ordinals(16, 1), Zeros(8)), Entry(namedDialog, Zeros(3))});
    Resources resources;
    const auto error = ReadResourceFile(file, resources);
    ASSERT_FALSE(error.has_value()) << Describe(*error);
    EXPECT_TRUE(resources.dialogs.empty());
    const std::map<std::uint32_t, std::string> strings = {
        {0, "first"}, {101, "&About..."}, {111, "last"}};
    EXPECT_EQ(resources.strings, strings);
    ASSERT_EQ(resources.icons.size(), 1u);
    const auto& images = resources.icons.at(143).images;
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 32);
    EXPECT_EQ(images[0].bitCount, 8);
    EXPECT_EQ(images[0].iconId, 1);
    EXPECT_EQ(images[0].bytesInRes, 40u);
}

struct RefusedCase {
    const char* name;
    std::vector<std::uint8_t> file;
    std::size_t offset;
    const char* message;  // a part of it
};

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> WithDword(std::vector<std::uint8_t> bytes, std::size_t at,
                                    std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return bytes;
}

std::size_t Padded(std::size_t size) {
    return (size + 3) / 4 * 4;
}

std::vector<RefusedCase> RefusedCases() {
    const auto dialog = File({Entry(Ordinals(5, 102), PlainDialog())});
    // A header that ends inside its TYPE.
    Bytes unterminated;
    unterminated.Append(File({})).Dword(0).Dword(16).Units("TYPE");
    Bytes nonAscii;
    nonAscii.Word(1).Word(0xE9);
    Bytes badAtom;
    badAtom.Dword(0).Dword(0).Word(1).Word(0).Word(0).Word(10).Word(10).Word(0).Word(0).Word(0);
    badAtom.Align4().Dword(0).Dword(0).Word(0).Word(0).Word(1).Word(1).Word(5);
    badAtom.Ordinal(0x0090).Word(0).Word(0);
    Bytes creationPastEnd;
    creationPastEnd.Dword(0).Dword(0).Word(1).Word(0).Word(0).Word(10).Word(10).Word(0).Word(0);
    creationPastEnd.Word(0).Align4().Dword(0).Dword(0).Word(0).Word(0).Word(1).Word(1).Word(5);
    creationPastEnd.Ordinal(0x0080).Word(0).Word(8).Dword(0);
    Header namedStrings;
    namedStrings.typeAndName.Ordinal(6).Text("NAME");
    return {
        {"an empty file", {}, 0, "empty file"},
        {"cut inside the first header", Cut(File({}), 6), 4, "HeaderSize cut short"},
        {"no empty entry first", Entry(Ordinals(5, 1), Zeros(4)), 0, "not a 32-bit resource file"},
        {"HeaderSize past the end", WithDword(File({}), 4, 33), 4, "HeaderSize 33"},
        {"HeaderSize below its fields", WithDword(File({}), 4, 24), 24, "Version cut short"},
        {"HeaderSize beyond its fields",
         WithDword(WithDword(File({Entry(Ordinals(5, 1), Zeros(8))}), 32, 4), 36, 36), 36,
         "HeaderSize 36, but its fields take 32"},
        {"DataSize past the end", WithDword(dialog, 32, 10000), 32, "DataSize 10000"},
        {"TYPE without its terminator", unterminated.b, 48, "TYPE cut short"},
        {"a dialog cut inside its header", File({Entry(Ordinals(5, 1), Zeros(10))}), kFirstData,
         "dialog 1: DLGTEMPLATE cut short: needs 18 bytes, 10 left"},
        {"a dialog with an item count beyond its items", File({Entry(Ordinals(5, 7), ExDialog(2))}),
         kFirstData + ExDialog().size(), "dialog 7, item 2: DLGITEMTEMPLATEEX cut short"},
        {"a caption without its terminator",
         File({Entry(Ordinals(5, 102), Cut(PlainDialog(), 18 + 4 + 16 + 10))}),
         kFirstData + 18 + 4 + 16 + 10, "caption cut short"},
        {"an unknown class atom", File({Entry(Ordinals(5, 3), badAtom.b)}), kFirstData + 24 + 18,
         "dialog 3, item 1: class atom 144"},
        {"creation data past the end", File({Entry(Ordinals(5, 3), creationPastEnd.b)}),
         kFirstData + 24 + 18 + 8, "creation data cut short: needs 8 bytes, 4 left"},
        {"a text outside ASCII", File({Entry(Ordinals(6, 1), nonAscii.b)}), kFirstData + 2,
         "character 0xE9 is not ASCII"},
        {"string block 0", File({Entry(Ordinals(6, 0), StringBlock({}))}), kFirstData,
         "numbered from 1 to 4096"},
        {"string block 4097, beyond the last id", File({Entry(Ordinals(6, 4097), StringBlock({}))}),
         kFirstData, "numbered from 1 to 4096"},
        {"a string past its block",
         File({Entry(Ordinals(6, 2), Cut(StringBlock({{3, "abc"}}), 12))}), kFirstData + 8,
         "string cut short"},
        {"a string block by name", File({Entry(namedStrings, StringBlock({}))}), 32,
         "string block by name"},
        {"a cursor group",
         File({Entry(Ordinals(3, 1), Zeros(40)), Entry(Ordinals(14, 143), IconGroup(2, 1, 40))}),
         kFirstData + 40 + 32, "not an icon group"},
        {"a group naming a missing icon", File({Entry(Ordinals(14, 143), IconGroup(1, 2, 40))}),
         kFirstData, "icon group 143: image 2 is not in the file"},
        {"a group giving another size",
         File({Entry(Ordinals(3, 2), Zeros(40)), Entry(Ordinals(14, 143), IconGroup(1, 2, 44))}),
         kFirstData + 40 + 32, "holds 40 bytes, the group says 44"},
        {"an icon larger than its group says",
         File({Entry(Ordinals(3, 2), Zeros(44)), Entry(Ordinals(14, 143), IconGroup(1, 2, 40))}),
         kFirstData + 44 + 32, "holds 44 bytes, the group says 40"},
        {"a dialog in two languages",
         File({Entry(Ordinals(5, 102), PlainDialog()),
               Entry(Ordinals(5, 102, 0x0407), PlainDialog())}),
         kFirstData + Padded(PlainDialog().size()), "comes twice (language 0x0409 and 0x0407)"},
    };
}

// The other side of the refusals' edges: the first and the last string
// block, and data that ends exactly at the file's end (no padding after it),
// where one byte more is refused.
TEST(ResourceFile, ReadsUpToEachBound) {
    Resources first;
    EXPECT_FALSE(
        ReadResourceFile(File({Entry(Ordinals(6, 1), StringBlock({{0, "first"}}))}), first));
    EXPECT_EQ(first.strings, (std::map<std::uint32_t, std::string>{{0, "first"}}));

    Resources last;
    EXPECT_FALSE(
        ReadResourceFile(File({Entry(Ordinals(6, 4096), StringBlock({{15, "last"}}))}), last));
    EXPECT_EQ(last.strings, (std::map<std::uint32_t, std::string>{{65535, "last"}}));

    // 16 lengths and three units: 38 bytes, the file's last.
    const auto unpadded = File({Entry(Ordinals(6, 1), StringBlock({{0, "abc"}}), false)});
    ASSERT_EQ(unpadded.size() % 4, 2u);
    Resources atTheEnd;
    EXPECT_FALSE(ReadResourceFile(unpadded, atTheEnd));
    EXPECT_EQ(atTheEnd.strings, (std::map<std::uint32_t, std::string>{{0, "abc"}}));

    Resources pastTheEnd;
    const auto error = ReadResourceFile(WithDword(unpadded, 32, 39), pastTheEnd);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->offset, 32u);
    EXPECT_NE(error->message.find("DataSize 39"), std::string::npos) << Describe(*error);
}

TEST(ResourceFile, RefusesWhatBreaksTheFormatAndSaysWhere) {
    for (const RefusedCase& c : RefusedCases()) {
        SCOPED_TRACE(c.name);
        Resources resources;
        resources.strings[1] = "left over";
        const auto error = ReadResourceFile(c.file, resources);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->offset, c.offset) << Describe(*error);
        EXPECT_NE(error->message.find(c.message), std::string::npos) << Describe(*error);
        EXPECT_TRUE(resources.dialogs.empty() && resources.strings.empty() &&
                    resources.icons.empty());
    }
}

}  // namespace
