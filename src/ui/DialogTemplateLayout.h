// How a dialog template resource lies in memory, as the dialog manager reads
// it: a DLGTEMPLATE or DLGTEMPLATEEX header, then its variable-length fields
// and its items, every field little-endian. Byte offsets from the start of the
// header or item. The Win32 backend reads a template's position with it; the
// headless window system reads whole templates from the compiled resources.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ui::dlgtemplate {

// DLGTEMPLATE: style, extended style, item count, x, y, cx, cy.
namespace plain {
inline constexpr std::size_t kStyle = 0;
inline constexpr std::size_t kExStyle = 4;
inline constexpr std::size_t kItemCount = 8;
inline constexpr std::size_t kX = 10;
inline constexpr std::size_t kY = 12;
inline constexpr std::size_t kCx = 14;
inline constexpr std::size_t kCy = 16;
inline constexpr std::size_t kHeaderSize = 18;

// DLGITEMTEMPLATE: style, extended style, x, y, cx, cy, id (a WORD).
inline constexpr std::size_t kItemStyle = 0;
inline constexpr std::size_t kItemExStyle = 4;
inline constexpr std::size_t kItemX = 8;
inline constexpr std::size_t kItemY = 10;
inline constexpr std::size_t kItemCx = 12;
inline constexpr std::size_t kItemCy = 14;
inline constexpr std::size_t kItemId = 16;
inline constexpr std::size_t kItemSize = 18;
}  // namespace plain

// DLGTEMPLATEEX: version 1, signature 0xFFFF, help id, extended style, style,
// item count, x, y, cx, cy.
namespace ex {
inline constexpr std::size_t kVersion = 0;
inline constexpr std::size_t kSignature = 2;
inline constexpr std::size_t kHelpId = 4;
inline constexpr std::size_t kExStyle = 8;
inline constexpr std::size_t kStyle = 12;
inline constexpr std::size_t kItemCount = 16;
inline constexpr std::size_t kX = 18;
inline constexpr std::size_t kY = 20;
inline constexpr std::size_t kCx = 22;
inline constexpr std::size_t kCy = 24;
inline constexpr std::size_t kHeaderSize = 26;
inline constexpr std::uint16_t kVersionValue = 1;
inline constexpr std::uint16_t kSignatureValue = 0xFFFF;

// DLGITEMTEMPLATEEX: help id, extended style, style, x, y, cx, cy, id (a DWORD).
inline constexpr std::size_t kItemHelpId = 0;
inline constexpr std::size_t kItemExStyle = 4;
inline constexpr std::size_t kItemStyle = 8;
inline constexpr std::size_t kItemX = 12;
inline constexpr std::size_t kItemY = 14;
inline constexpr std::size_t kItemCx = 16;
inline constexpr std::size_t kItemCy = 18;
inline constexpr std::size_t kItemId = 20;
inline constexpr std::size_t kItemSize = 24;
}  // namespace ex

// The dialog manager tells the two kinds apart by the first two words.
constexpr bool IsExtended(std::uint16_t firstWord, std::uint16_t secondWord) {
    return firstWord == ex::kVersionValue && secondWord == ex::kSignatureValue;
}

// A menu, class or item class or text field: 0x0000 for none, 0xFFFF and an
// ordinal (a resource id or a class atom), or a zero-terminated UTF-16 string.
inline constexpr std::uint16_t kNoField = 0x0000;
inline constexpr std::uint16_t kOrdinalFollows = 0xFFFF;

// With DS_SETFONT the caption is followed by the point size and face name
// (in the extended kind, with weight, italic and character set between them).
inline constexpr std::uint32_t kDsSetFont = 0x00000040;

// Each item begins on a DWORD boundary of the template.
inline constexpr std::size_t kItemAlignment = 4;

// The predefined control classes, by atom.
inline constexpr std::uint16_t kAtomButton = 0x0080;
inline constexpr std::uint16_t kAtomEdit = 0x0081;
inline constexpr std::uint16_t kAtomStatic = 0x0082;
inline constexpr std::uint16_t kAtomListBox = 0x0083;
inline constexpr std::uint16_t kAtomScrollBar = 0x0084;
inline constexpr std::uint16_t kAtomComboBox = 0x0085;

}  // namespace ui::dlgtemplate
