#include "SrecImage.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <utility>

namespace srec {
namespace {

// What a record type may carry: the count covers address, data and checksum.
struct RecordType {
    char digit;
    int minCount;
    int maxCount;
};

constexpr RecordType kTypes[] = {
    {.digit = '0', .minCount = 3, .maxCount = 255},  // header
    {.digit = '3', .minCount = 5, .maxCount = 255},  // data
    {.digit = '5', .minCount = 3, .maxCount = 3},    // record count
    {.digit = '7', .minCount = 5, .maxCount = 5},    // start address
};

constexpr std::size_t kTypeLength = 2;  // "S3"
constexpr char kTerminationType = '7';

const RecordType* FindType(char digit) {
    for (const RecordType& type : kTypes) {
        if (type.digit == digit) {
            return &type;
        }
    }
    return nullptr;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string Shown(char c) {
    if (c >= 0x21 && c <= 0x7E) {
        return Printf("'%c'", c);
    }
    return Printf("byte 0x%02X", static_cast<unsigned char>(c));
}

// One line of text, without its line end, as the bytes it encodes.
class LineReader {
public:
    LineReader(int number, std::string_view text, Error& error)
        : m_number(number), m_text(text), m_error(error) {}

    bool Fail(std::string message) {
        m_error = Error{m_number, std::move(message)};
        return false;
    }

    // Decodes the record into `bytes` (count byte first) and checks the
    // framing every type shares.
    bool Decode(const RecordType*& type, std::vector<std::uint8_t>& bytes) {
        if (m_text[0] != 'S') {
            return Fail("expected a record starting with 'S', found " + Shown(m_text[0]));
        }
        if (m_text.size() < kTypeLength) {
            return Fail("expected record type S0, S3, S5 or S7, found the end of the line");
        }
        type = FindType(m_text[1]);
        if (type == nullptr) {
            return Fail("expected record type S0, S3, S5 or S7, found S" +
                        (m_text[1] >= '0' && m_text[1] <= '9' ? std::string(1, m_text[1])
                                                              : " and " + Shown(m_text[1])));
        }
        for (std::size_t i = kTypeLength; i < m_text.size(); ++i) {
            if (HexValue(m_text[i]) < 0) {
                return Fail(Printf("expected a hex digit in column %zu, found ", i + 1) +
                            Shown(m_text[i]));
            }
        }
        const std::size_t digits = m_text.size() - kTypeLength;
        if (digits < 2) {
            return Fail(Printf("expected a count byte after S%c, found %zu hex digits", type->digit,
                               digits));
        }
        const int count = Byte(0);
        if (digits != 2 + 2 * static_cast<std::size_t>(count)) {
            return Fail(Printf("expected %d hex digits after the count 0x%02X, found %zu",
                               2 * count, count, digits - 2));
        }
        if (count < type->minCount || count > type->maxCount) {
            if (type->minCount == type->maxCount) {
                return Fail(Printf("expected the count %d of an S%c record, found %d",
                                   type->minCount, type->digit, count));
            }
            return Fail(Printf("expected a count of at least %d in an S%c record, found %d",
                               type->minCount, type->digit, count));
        }
        bytes.resize(1 + static_cast<std::size_t>(count));
        unsigned sum = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(Byte(i));
            sum += bytes[i];
        }
        const unsigned stored = bytes.back();
        const unsigned expected = ~(sum - stored) & 0xFFu;
        if (stored != expected) {
            return Fail(Printf("expected checksum 0x%02X, found 0x%02X", expected, stored));
        }
        return true;
    }

private:
    int Byte(std::size_t index) const {
        const std::size_t at = kTypeLength + 2 * index;
        return HexValue(m_text[at]) << 4 | HexValue(m_text[at + 1]);
    }

    int m_number;
    std::string_view m_text;
    Error& m_error;
};

bool AddDataRecord(int line, const std::vector<std::uint8_t>& bytes, Image& image, Error& error) {
    const std::uint32_t address = static_cast<std::uint32_t>(bytes[1]) << 24 |
                                  static_cast<std::uint32_t>(bytes[2]) << 16 |
                                  static_cast<std::uint32_t>(bytes[3]) << 8 | bytes[4];
    const std::uint32_t length = bytes[0] - 5u;
    // The download counts 16-bit words.
    if (address % 2 != 0) {
        error = Error{line, Printf("expected an even address, found 0x%08X", address)};
        return false;
    }
    if (length % 2 != 0) {
        error = Error{line, Printf("expected an even number of data bytes, found %u", length)};
        return false;
    }
    image.records.push_back(DataRecord{line, address, length});
    image.stream.insert(image.stream.end(), bytes.begin(), bytes.end());
    image.dataBytes += length;
    return true;
}

// Two records that cover one address would make the lookup's answer depend
// on stream order and the card's flash on the order of writing. Reports the
// first line, in file order, that covers an address of an earlier line.
bool CheckNoOverlap(const std::vector<DataRecord>& records, Error& error) {
    std::map<std::uint32_t, const DataRecord*> covered;  // by first address, disjoint
    for (const DataRecord& r : records) {
        if (r.length == 0) {
            continue;
        }
        const DataRecord* hit = nullptr;
        const auto next = covered.lower_bound(r.address);
        if (next != covered.end() && next->first < EndOf(r)) {
            hit = next->second;
        } else if (next != covered.begin() && EndOf(*std::prev(next)->second) > r.address) {
            hit = std::prev(next)->second;
        }
        if (hit != nullptr) {
            error =
                Error{r.line, Printf("expected no address covered twice, found 0x%08X-0x%08X, "
                                     "which overlaps 0x%08X-0x%08X of line %d",
                                     r.address, static_cast<unsigned>(EndOf(r) - 1), hit->address,
                                     static_cast<unsigned>(EndOf(*hit) - 1), hit->line)};
            return false;
        }
        covered.emplace(r.address, &r);
    }
    return true;
}

}  // namespace

bool ReadImage(std::string_view text, Image& image, Error& error) {
    image = Image{};
    std::vector<std::uint8_t> bytes;
    int line = 0;
    int lastRecordLine = 0;
    // The S7 record's line: it ends the file, so that a file cut short
    // after a whole record is not taken for the whole firmware.
    int terminationLine = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        ++line;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        if (!content.empty() && content.back() == '\r') {
            content.remove_suffix(1);
        }
        if (content.empty()) {
            continue;
        }
        LineReader reader(line, content, error);
        if (terminationLine != 0) {
            return reader.Fail(
                Printf("expected the end of the file after the S7 termination record of line %d, "
                       "found another record",
                       terminationLine));
        }
        const RecordType* type = nullptr;
        if (!reader.Decode(type, bytes)) {
            return false;
        }
        if (type->digit == '3' && !AddDataRecord(line, bytes, image, error)) {
            return false;
        }
        if (type->digit == kTerminationType) {
            terminationLine = line;
        }
        lastRecordLine = line;
    }
    if (terminationLine == 0 && lastRecordLine != 0) {
        error = Error{lastRecordLine,
                      "expected the S7 termination record after this line, found the end of the "
                      "file"};
        return false;
    }
    if (image.records.empty()) {
        error = Error{line == 0 ? 1 : line, "expected at least one S3 data record, found none"};
        return false;
    }
    if (!CheckNoOverlap(image.records, error)) {
        return false;
    }
    image.stream.push_back(0);  // the end marker
    return true;
}

std::vector<Run> RunsOf(const std::vector<DataRecord>& records) {
    std::vector<Run> runs;
    for (const DataRecord& r : records) {
        if (runs.empty() || runs.back().end != r.address) {
            runs.push_back(Run{r.address, r.address, 0, 0});
        }
        Run& run = runs.back();
        run.end = std::uint64_t{r.address} + r.length;
        ++run.records;
        run.bytes += r.length;
    }
    return runs;
}

}  // namespace srec
