// Whole updates over cards whose production data places the records the
// plug table asks for anywhere in the 1024-byte store: past byte 512,
// ending on the last word, behind records of other codes, a decoy of the
// wrong length and a duplicate. The card's flash is compared byte for byte
// with the independent expected flash.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "ExpectedCardFlash.h"
#include "FlashMatches.h"
#include "UpdateCommandFixture.h"

namespace {

using Store = std::uint8_t[reference::kPdaBytes];

// A store built word by word; words not given are zero.
class Words {
public:
    // A record of `dataBytes` data bytes first, first + 1, ...
    Words& Record(std::uint16_t code, std::size_t dataBytes, std::uint8_t first) {
        Word(static_cast<std::uint16_t>(dataBytes / 2 + 1)).Word(code);
        for (std::size_t i = 0; i < dataBytes; i += 2) {
            Word(static_cast<std::uint16_t>(((first + i) & 0xFF) | ((first + i + 1) & 0xFF) << 8));
        }
        return *this;
    }
    // A record of an unlisted code whose data fills up to word `index`, so
    // that the next record starts there.
    Words& FillTo(std::size_t index, std::uint16_t code = 0x0999) {
        return Record(code, 2 * (index - m_words.size() - 2), 0x11);
    }
    Words& End() { return Word(2).Word(0); }
    Words& Word(std::uint16_t value) {
        m_words.push_back(value);
        return *this;
    }
    std::size_t size() const { return m_words.size(); }
    void Into(Store& store) const {
        for (std::size_t i = 0; i < reference::kPdaBytes / 2; ++i) {
            const std::uint16_t w = i < m_words.size() ? m_words[i] : 0;
            store[2 * i] = static_cast<std::uint8_t>(w);
            store[2 * i + 1] = static_cast<std::uint8_t>(w >> 8);
        }
    }

private:
    std::vector<std::uint16_t> m_words;
};

struct PdaCase {
    const char* name;
    Words words;
    // Codes the reference must find and must not, so that the case shows
    // what it is meant to.
    std::vector<std::uint16_t> found;
    std::vector<std::uint16_t> missing;
};

std::ostream& operator<<(std::ostream& out, const PdaCase& c) {
    return out << c.name;
}

// The table's records of the smaller kinds: 176 data bytes.
Words& SmallRecords(Words& w, std::uint8_t first) {
    return w.Record(0x0101, 6, first)
        .Record(0x0103, 12, first + 0x10)
        .Record(0x0104, 2, first + 0x20)
        .Record(0x0105, 2, first + 0x30)
        .Record(0x0107, 2, first + 0x40)
        .Record(0x0006, 10, first + 0x50)
        .Record(0x0300, 28, first + 0x60)
        .Record(0x0301, 34, first + 0x80)
        .Record(0x0204, 80, first + 0xA0);
}

std::vector<PdaCase> Cases() {
    std::vector<PdaCase> cases;
    {
        // An unlisted code first, the two large records before byte 512,
        // every other one from byte 600 on.
        Words w;
        w.Record(0x0888, 4, 0x01).Record(0x0202, 100, 0x21).Record(0x0203, 128, 0x91).FillTo(300);
        SmallRecords(w, 0x05).End();
        cases.push_back({"records past byte 512",
                         w,
                         {0x0202, 0x0203, 0x0101, 0x0103, 0x0104, 0x0105, 0x0107, 0x0006, 0x0300,
                          0x0301, 0x0204},
                         {}});
    }
    {
        // The last record's data ends on word 511; no end record fits.
        Words w;
        SmallRecords(w, 0x33).Record(0x0202, 100, 0x44).FillTo(512 - 66);
        w.Record(0x0203, 128, 0xC1);
        cases.push_back({"a record ending on the last word", w, {0x0203, 0x0202, 0x0204}, {}});
    }
    {
        // A decoy of the wrong length hides a right one behind it; a
        // duplicate of the right length comes too late to count.
        Words w;
        w.Record(0x0777, 2, 0x01).FillTo(280);
        w.Record(0x0202, 98, 0x10)
            .Record(0x0202, 100, 0x70)
            .Record(0x0105, 2, 0xE1)
            .Record(0x0105, 2, 0xF1)
            .Record(0x0104, 4, 0x55)
            .Record(0x0104, 2, 0x66)
            .Record(0x0301, 34, 0x77)
            .End();
        cases.push_back(
            {"after decoys and duplicates", w, {0x0105, 0x0301}, {0x0202, 0x0104, 0x0203}});
    }
    return cases;
}

class ExplicitPdaUpdate : public app_test::UpdateCommandFixture,
                          public ::testing::WithParamInterface<PdaCase> {};

TEST_P(ExplicitPdaUpdate, TheFlashHoldsTheImagePluggedFromTheseRecordsAndTheStamp) {
    const PdaCase& c = GetParam();
    ASSERT_LE(c.words.size(), reference::kPdaBytes / 2);
    Store pda;
    c.words.Into(pda);
    for (const std::uint16_t code : c.found) {
        bool anyEntry = false;
        for (const reference::PlugEntryFact& entry : reference::kPlugEntries) {
            if (entry.code == code) {
                anyEntry = true;
                EXPECT_GE(
                    reference::FindRecordInPda(pda, code, static_cast<std::uint16_t>(entry.length)),
                    0)
                    << std::hex << code;
            }
        }
        EXPECT_TRUE(anyEntry) << std::hex << code;
    }
    for (const std::uint16_t code : c.missing) {
        for (const reference::PlugEntryFact& entry : reference::kPlugEntries) {
            if (entry.code == code) {
                EXPECT_LT(
                    reference::FindRecordInPda(pda, code, static_cast<std::uint16_t>(entry.length)),
                    0)
                    << std::hex << code;
            }
        }
    }

    std::string line = "pda =";
    for (const std::uint8_t byte : pda) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", byte);
        line += hex;
    }
    Scenario(line + "\n");
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    Press(main).Click(IDC_CLOSE);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(endedInside());
    ExpectBoxesOfPress(0, {{"Download is succeeded.", app_test::kShownOk}});
    EXPECT_TRUE(app_test::FlashMatches(card.flash(), pda));
}

INSTANTIATE_TEST_SUITE_P(Stores, ExplicitPdaUpdate, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
