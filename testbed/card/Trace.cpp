#include "testbed/card/Trace.h"

namespace card {
namespace {

class LineWriter {
public:
    LineWriter(char* out, std::size_t capacity) : m_out(out), m_capacity(capacity) {}

    void Text(const char* text) {
        for (; *text != '\0'; ++text) {
            Char(*text);
        }
    }
    void Decimal(std::uint64_t value) {
        char digits[20];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n > 0) {
            Char(digits[--n]);
        }
    }
    // Bytes as text: printable characters as they are, a zero as \0 and
    // any other byte (a blank, a backslash) as \xNN.
    void EscapedBytes(const std::uint8_t* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t byte = bytes[i];
            if (byte == 0) {
                Text("\\0");
            } else if (byte > ' ' && byte < 0x7F && byte != '\\') {
                Char(static_cast<char>(byte));
            } else {
                Text("\\x");
                Char("0123456789abcdef"[byte >> 4]);
                Char("0123456789abcdef"[byte & 0xF]);
            }
        }
    }
    void Hex32(std::uint32_t value) {
        Text("0x");
        for (int shift = 28; shift >= 0; shift -= 4) {
            Char("0123456789abcdef"[(value >> shift) & 0xF]);
        }
    }
    std::size_t Finish() {
        if (m_capacity == 0) {
            return 0;
        }
        const std::size_t length = m_length < m_capacity ? m_length : m_capacity - 1;
        m_out[length] = '\0';
        return length;
    }

private:
    void Char(char c) {
        if (m_length + 1 < m_capacity) {
            m_out[m_length] = c;
        }
        ++m_length;
    }
    char* m_out;
    std::size_t m_capacity;
    std::size_t m_length = 0;
};

}  // namespace

std::size_t FormatTraceLine(const TraceEntry& entry, std::size_t sequence, char* out,
                            std::size_t capacity) {
    LineWriter line(out, capacity);
    line.Decimal(sequence);
    line.Text(" ");
    line.Text(DeviceName(entry.device));
    line.Text(" ioctl=");
    line.Hex32(entry.ioControlCode);
    if (entry.hasHeader) {
        line.Text(" oid=");
        line.Hex32(entry.oid);
        line.Text(" length=");
        line.Decimal(entry.length);
    } else {
        line.Text(" oid=- length=-");
    }
    if (entry.bindKeyLength > 0) {
        line.Text(" key=");
        line.EscapedBytes(entry.bindKey, entry.bindKeyLength);
    }
    line.Text(" in=");
    line.Decimal(entry.inSize);
    line.Text(" out=");
    line.Decimal(entry.outSize);
    if (entry.ok) {
        line.Text(" ok returned=");
        line.Decimal(entry.returned);
    } else {
        line.Text(" fail error=");
        line.Decimal(entry.error);
    }
    line.Text("\n");
    return line.Finish();
}

}  // namespace card
