// Reads the fields of a compiled resource (.res) in order, never past the end
// of the bytes it is given: the first read that would go past them, or a field
// that breaks the format, stops the cursor with a message that names the
// field and its offset in the file; every later read gives zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ui::headless {

struct ResourceError {
    std::size_t offset = 0;  // in the file
    std::string message;     // "what: why", without the offset
};

// "offset 0x1A2: what: why", for a failure message.
std::string Describe(const ResourceError& error);
// "0x1A2"; at least `digits` digits.
std::string Hex(std::size_t value, std::size_t digits = 1);

// A resource type or name, a menu, a class or an item text: an ordinal
// (0xFFFF and a WORD), a zero-terminated UTF-16 string, or, where a dialog
// template allows it, nothing (one zero WORD).
struct ResourceId {
    enum class Kind : std::uint8_t { None, Ordinal, Name };
    Kind kind = Kind::None;
    std::uint16_t ordinal = 0;
    std::string name;

    bool IsOrdinal(std::uint16_t value) const { return kind == Kind::Ordinal && ordinal == value; }
};

class ResourceCursor {
public:
    // `bytes` begin at `fileOffset` in the file; `context` opens every
    // message ("dialog 102", "entry at 0x20").
    ResourceCursor(std::span<const std::uint8_t> bytes, std::size_t fileOffset,
                   std::string context);

    std::uint8_t Byte(const char* what);
    std::uint16_t Word(const char* what);
    std::uint32_t Dword(const char* what);
    // `count` UTF-16 units, as ASCII text (the headless window system shows
    // narrow text; any other character is refused).
    std::string Units(std::size_t count, const char* what);
    // A zero-terminated UTF-16 string, as ASCII text.
    std::string Text(const char* what);
    // An ordinal, a string, or (first WORD zero) nothing.
    ResourceId NameOrOrdinal(const char* what);
    void Skip(std::size_t count, const char* what);
    // The next `count` bytes (empty when they are not all there).
    std::span<const std::uint8_t> Take(std::size_t count, const char* what);
    // On to the next multiple of `alignment` from the start of the bytes;
    // the bytes may end before it.
    void Align(std::size_t alignment);

    // Stops the cursor at the current field (at `offset` in the bytes).
    void Fail(const std::string& why);
    void FailAt(std::size_t offset, const std::string& why);

    void SetContext(std::string context) { m_context = std::move(context); }

    bool ok() const { return !m_error.has_value(); }
    const std::optional<ResourceError>& error() const { return m_error; }
    std::size_t position() const { return m_pos; }

private:
    // Whether `count` more bytes are there; stops the cursor when not.
    bool Need(std::size_t count, const char* what);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_fileOffset;
    std::string m_context;
    std::size_t m_pos = 0;
    std::optional<ResourceError> m_error;
};

}  // namespace ui::headless
