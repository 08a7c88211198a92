// The card model's download protocol, request by request: what the card
// answers each request of a sequence and what its flash holds at the end.
// Every other test trusts the card to refuse a download the program got
// wrong, so its checks are tested here one by one.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CardFacts.h"
#include "testbed/card/CardModel.h"

namespace {

enum class Op { Initial, Address, Data, Check, End, Apply };

struct Step {
    Op op;
    std::uint32_t address = 0;    // Address
    std::uint32_t words = 0;      // Address
    std::uint32_t handed = 8192;  // Data: data-area bytes handed to the driver
    bool ok = true;               // the request's success
    int checkByte = -1;           // Check: byte 0 of the answer
};

Step Initial() {
    return {Op::Initial};
}
Step Address(std::uint32_t address, std::uint32_t words) {
    return {Op::Address, address, words};
}
Step Data(std::uint32_t handed = 8192) {
    return {Op::Data, 0, 0, handed};
}
Step Check(int byte) {
    return {Op::Check, 0, 0, 8192, true, byte};
}
Step End(bool accepted) {
    return {Op::End, 0, 0, 8192, accepted};
}
Step Apply() {
    return {Op::Apply};
}

// Flash bytes a case expects written: data-area bytes 0, 1, ... of the data
// request from `address` on.
struct Written {
    std::uint32_t address;
    std::uint32_t count;
};

struct ProtocolCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Written> flash;
    std::uint32_t downloadsEnded;
    bool runsNewFirmware;
};

// What every data request carries in its data area: not the flash's blank 0.
std::uint8_t Pattern(std::uint32_t i) {
    return static_cast<std::uint8_t>(0x5A ^ i ^ (i >> 8));
}

constexpr std::uint32_t kRefusedWith = 31;
constexpr std::uint32_t kHeader = 8;
constexpr std::uint32_t kTransferOverhead = 8100;

card::Reply Send(card::CardModel& card, const Step& step, std::uint8_t& byte0) {
    std::uint32_t oid = 0;
    std::uint32_t length = 100;
    bool query = false;
    switch (step.op) {
        case Op::Initial:
            oid = reference::kOids[4].oid;
            length = 4;
            break;
        case Op::Address:
            oid = reference::kOids[5].oid;
            break;
        case Op::Data:
            oid = reference::kOids[6].oid;
            break;
        case Op::Check:
            oid = reference::kOids[7].oid;
            query = true;
            break;
        case Op::End:
            oid = reference::kOids[8].oid;
            length = 4;
            break;
        case Op::Apply:
            oid = reference::kOids[9].oid;
            break;
    }
    std::vector<std::uint8_t> block(kHeader + 8192 + 1024, 0);
    for (int i = 0; i < 4; ++i) {
        block[i] = static_cast<std::uint8_t>(oid >> 8 * i);
        block[4 + i] = static_cast<std::uint8_t>(length >> 8 * i);
    }
    std::uint8_t* data = block.data() + kHeader;
    if (step.op == Op::Address) {
        // Big-endian address and length in words.
        for (int i = 0; i < 4; ++i) {
            data[i] = static_cast<std::uint8_t>(step.address >> (24 - 8 * i));
        }
        data[4] = static_cast<std::uint8_t>(step.words >> 8);
        data[5] = static_cast<std::uint8_t>(step.words);
    }
    if (step.op == Op::Data) {
        for (std::uint32_t i = 0; i < 8192; ++i) {
            data[i] = Pattern(i);
        }
    }
    const std::uint32_t transfer = length + kTransferOverhead;
    const std::uint32_t in = step.op == Op::Data ? kHeader + step.handed : transfer;
    const card::Reply reply = card.Request(
        card::Device::W2kAdapter, query ? reference::kIoctlQueryOid : reference::kIoctlSetOid,
        block.data(), in, transfer, static_cast<std::uint32_t>(block.size()));
    byte0 = data[0];
    return reply;
}

const std::uint32_t kTop = 0x00400000;  // the end of the card's flash window
const std::uint32_t kBase = 0x003EE000;

// A chunk and the stamp as the program sends them.
std::vector<Step> GoodChunk(std::uint32_t address, std::uint32_t words) {
    return {Address(address, words), Data(), Check(0)};
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> steps;
    for (const auto& part : parts) {
        steps.insert(steps.end(), part.begin(), part.end());
    }
    return steps;
}

const ProtocolCase kCases[] = {
    {"a chunk, the stamp, end, apply",
     Join({{Initial()}, GoodChunk(0x3F1800, 2), GoodChunk(0x3F17FE, 1), {End(true), Apply()}}),
     {{0x3F1800, 4}, {0x3F17FE, 2}},
     1,
     true},
    {"data without an address", {Initial(), Data(), Check(1), End(false)}, {}, 0, false},
    {"data shorter than addressed",
     {Initial(), Address(0x3F1800, 2), Data(3), Check(1), End(false)},
     {},
     0,
     false},
    {"data longer than addressed: only the addressed words are written",
     Join({{Initial()}, GoodChunk(0x3F1800, 1), {End(true)}}),
     {{0x3F1800, 2}},
     1,
     false},
    {"a check without data", {Initial(), Address(0x3F1800, 1), Check(1), End(false)}, {}, 0, false},
    {"a second address before the data",
     {Initial(), Address(0x3F1800, 1), Address(0x3F1800, 1), Data(), Check(1), End(false)},
     {},
     0,
     false},
    {"no words", {Initial(), Address(0x3F1800, 0), Data(), Check(1), End(false)}, {}, 0, false},
    {"as many words as the data area holds",
     Join({{Initial()}, GoodChunk(0x3F1800, 4096), {End(true)}}),
     {{0x3F1800, 8192}},
     1,
     false},
    {"more words than the data area holds",
     {Initial(), Address(0x3F1800, 4097), Data(), Check(1), End(false)},
     {},
     0,
     false},
    {"the top of the window, 1 word",
     Join({{Initial()}, GoodChunk(kTop - 4, 1), {End(true)}}),
     {{kTop - 4, 2}},
     1,
     false},
    {"the top of the window, 2 words, ending at its end",
     Join({{Initial()}, GoodChunk(kTop - 4, 2), {End(true)}}),
     {{kTop - 4, 4}},
     1,
     false},
    {"the top of the window, 3 words, one past its end",
     {Initial(), Address(kTop - 4, 3), Data(), Check(1), End(false)},
     {},
     0,
     false},
    {"the window's first word",
     Join({{Initial()}, GoodChunk(kBase, 1), {End(true)}}),
     {{kBase, 2}},
     1,
     false},
    // The data area's 8192 bytes are the most a chunk can carry: a chunk
    // one word longer is refused even when the driver is handed more bytes.
    {"a chunk as long as the data area",
     {Initial(), Address(kBase, 4096), Data(), Check(0), End(true)},
     {{kBase, 8192}},
     1,
     false},
    {"a chunk one word longer than the data area",
     {Initial(), Address(kBase, 4097), Data(8194), Check(1), End(false)},
     {},
     0,
     false},
    {"a word below the window",
     {Initial(), Address(kBase - 2, 2), Data(), Check(1), End(false)},
     {},
     0,
     false},
    {"a range that wraps round the address space",
     {Initial(), Address(0xFFFFFFFE, 2), Data(), Check(1), End(false)},
     {},
     0,
     false},
    {"end after a spoiled chunk, though a good one follows",
     Join({{Initial(), Address(kTop - 2, 2), Data(), Check(1)},
           {Address(0x3F1800, 1), Data(), Check(1)},
           {End(false), Apply()}}),
     {},
     0,
     false},
    {"a second initial mid-download starts afresh; what was written stays",
     Join({{Initial(), Address(0x3F1800, 1), Data(), Initial(), Check(1), Initial()},
           GoodChunk(0x3F1810, 1),
           {End(true)}}),
     {{0x3F1800, 2}, {0x3F1810, 2}},
     1,
     false},
    {"an initial clears a spoiled download",
     Join({{Initial(), Address(kTop, 1), Data(), Check(1), End(false), Initial()},
           GoodChunk(0x3F1800, 1),
           {End(true), Apply()}}),
     {{0x3F1800, 2}},
     1,
     true},
    {"apply without end",
     Join({{Initial()}, GoodChunk(0x3F1800, 1), {Apply()}}),
     {{0x3F1800, 2}},
     0,
     false},
    {"end without initial", {End(false), Apply()}, {}, 0, false},
    {"data after the end",
     Join({{Initial()},
           GoodChunk(0x3F1800, 1),
           {End(true)},
           {Address(0x3F1810, 1), Data(), Check(1)}}),
     {{0x3F1800, 2}},
     1,
     false},
};

TEST(DownloadProtocolTest, AnswersEachRequestAndHoldsOnlyWhatAGoodChunkWrote) {
    for (const ProtocolCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto card = std::make_unique<card::CardModel>();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("request " + std::to_string(i + 1));
            std::uint8_t byte0 = 0;
            const card::Reply reply = Send(*card, step, byte0);
            EXPECT_EQ(reply.ok, step.ok);
            if (!reply.ok) {
                EXPECT_EQ(reply.error, kRefusedWith);
            }
            if (step.checkByte >= 0) {
                EXPECT_EQ(byte0, step.checkByte);
            }
        }
        std::vector<bool> expected(kTop - kBase, false);
        for (const Written& w : c.flash) {
            for (std::uint32_t i = 0; i < w.count; ++i) {
                expected[w.address + i - kBase] = true;
                EXPECT_EQ(card->flash().Read(w.address + i), Pattern(i))
                    << std::hex << w.address + i;
            }
        }
        std::size_t wrong = 0;
        for (std::uint32_t a = kBase; a < kTop; ++a) {
            if (card->flash().Written(a) != expected[a - kBase] && wrong++ == 0) {
                ADD_FAILURE() << std::hex << a
                              << (expected[a - kBase] ? " not written" : " written");
            }
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(card->downloadsEnded(), c.downloadsEnded);
        EXPECT_EQ(card->runsDownloadedFirmware(), c.runsNewFirmware);
    }
}

}  // namespace
