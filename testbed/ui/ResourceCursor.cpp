#include "testbed/ui/ResourceCursor.h"

#include "common/ByteOrder.h"

namespace ui::headless {

namespace {

constexpr std::uint16_t kOrdinalFollows = 0xFFFF;
constexpr std::uint16_t kLastAscii = 0x7F;

}  // namespace

std::string Hex(std::size_t value, std::size_t digits) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0 || text.size() < digits);
    return "0x" + text;
}

std::string Describe(const ResourceError& error) {
    return "offset " + Hex(error.offset) + ": " + error.message;
}

ResourceCursor::ResourceCursor(std::span<const std::uint8_t> bytes, std::size_t fileOffset,
                               std::string context)
    : m_bytes(bytes), m_fileOffset(fileOffset), m_context(std::move(context)) {}

bool ResourceCursor::Need(std::size_t count, const char* what) {
    if (!ok()) {
        return false;
    }
    const std::size_t left = m_bytes.size() - m_pos;
    if (count > left) {
        Fail(std::string(what) + " cut short: needs " + std::to_string(count) + " bytes, " +
             std::to_string(left) + " left");
        return false;
    }
    return true;
}

std::uint8_t ResourceCursor::Byte(const char* what) {
    if (!Need(1, what)) {
        return 0;
    }
    return m_bytes[m_pos++];
}

std::uint16_t ResourceCursor::Word(const char* what) {
    if (!Need(2, what)) {
        return 0;
    }
    const std::uint16_t value = byteorder::Load16Le(m_bytes.data() + m_pos);
    m_pos += 2;
    return value;
}

std::uint32_t ResourceCursor::Dword(const char* what) {
    if (!Need(4, what)) {
        return 0;
    }
    const std::uint32_t value = byteorder::Load32Le(m_bytes.data() + m_pos);
    m_pos += 4;
    return value;
}

std::string ResourceCursor::Units(std::size_t count, const char* what) {
    if (count > (m_bytes.size() - m_pos) / 2) {
        Need(count * 2, what);
        return {};
    }
    std::string text;
    text.reserve(count);
    for (std::size_t i = 0; i < count && ok(); ++i) {
        const std::size_t at = m_pos;
        const std::uint16_t unit = Word(what);
        if (unit > kLastAscii) {
            FailAt(at, std::string(what) + ": character " + Hex(unit) + " is not ASCII");
            return {};
        }
        text.push_back(static_cast<char>(unit));
    }
    return ok() ? text : std::string();
}

std::string ResourceCursor::Text(const char* what) {
    std::string text;
    while (ok()) {
        const std::size_t at = m_pos;
        const std::uint16_t unit = Word(what);
        if (unit == 0 || !ok()) {
            break;
        }
        if (unit > kLastAscii) {
            FailAt(at, std::string(what) + ": character " + Hex(unit) + " is not ASCII");
            break;
        }
        text.push_back(static_cast<char>(unit));
    }
    return ok() ? text : std::string();
}

ResourceId ResourceCursor::NameOrOrdinal(const char* what) {
    ResourceId id;
    const std::size_t at = m_pos;
    const std::uint16_t first = Word(what);
    if (!ok() || first == 0) {
        return id;
    }
    if (first == kOrdinalFollows) {
        id.kind = ResourceId::Kind::Ordinal;
        id.ordinal = Word(what);
        return id;
    }
    m_pos = at;
    id.kind = ResourceId::Kind::Name;
    id.name = Text(what);
    return id;
}

void ResourceCursor::Skip(std::size_t count, const char* what) {
    if (Need(count, what)) {
        m_pos += count;
    }
}

std::span<const std::uint8_t> ResourceCursor::Take(std::size_t count, const char* what) {
    if (!Need(count, what)) {
        return {};
    }
    const std::span<const std::uint8_t> taken = m_bytes.subspan(m_pos, count);
    m_pos += count;
    return taken;
}

void ResourceCursor::Align(std::size_t alignment) {
    if (!ok()) {
        return;
    }
    const std::size_t rest = m_pos % alignment;
    if (rest != 0) {
        m_pos += alignment - rest;
    }
    if (m_pos > m_bytes.size()) {
        m_pos = m_bytes.size();
    }
}

void ResourceCursor::Fail(const std::string& why) {
    FailAt(m_pos, why);
}

void ResourceCursor::FailAt(std::size_t offset, const std::string& why) {
    if (ok()) {
        m_error = ResourceError{m_fileOffset + offset, m_context + ": " + why};
    }
}

}  // namespace ui::headless
