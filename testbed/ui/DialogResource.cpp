#include "testbed/ui/DialogResource.h"

#include <string>

#include "common/ByteOrder.h"
#include "ui/DialogTemplateLayout.h"

namespace ui::headless {

namespace {

namespace layout = ui::dlgtemplate;

// The predefined classes a template names by atom.
struct ClassAtom {
    std::uint16_t atom;
    const char* name;
};
constexpr ClassAtom kClassAtoms[] = {
    {layout::kAtomButton, "BUTTON"},       {layout::kAtomEdit, "EDIT"},
    {layout::kAtomStatic, "STATIC"},       {layout::kAtomListBox, "LISTBOX"},
    {layout::kAtomScrollBar, "SCROLLBAR"}, {layout::kAtomComboBox, "COMBOBOX"},
};

// A plain item's WORD id: IDC_STATIC (-1) is stored as 0xFFFF.
constexpr std::uint16_t kPlainStaticId = 0xFFFF;

// Fields of a fixed-size header or item, taken whole before.
std::uint16_t Word(std::span<const std::uint8_t> fixed, std::size_t offset) {
    return byteorder::Load16Le(fixed.data() + offset);
}
std::int16_t Short(std::span<const std::uint8_t> fixed, std::size_t offset) {
    return static_cast<std::int16_t>(Word(fixed, offset));
}
std::uint32_t Dword(std::span<const std::uint8_t> fixed, std::size_t offset) {
    return byteorder::Load32Le(fixed.data() + offset);
}

// The fixed header; answers the item count.
std::uint16_t ReadHeader(ResourceCursor& cursor, bool extended, DialogTemplate& dialog) {
    if (extended) {
        namespace ex = layout::ex;
        const std::span<const std::uint8_t> header = cursor.Take(ex::kHeaderSize, "DLGTEMPLATEEX");
        if (header.empty()) {
            return 0;
        }
        dialog.exStyle = Dword(header, ex::kExStyle);
        dialog.style = Dword(header, ex::kStyle);
        dialog.x = Short(header, ex::kX);
        dialog.y = Short(header, ex::kY);
        dialog.cx = Short(header, ex::kCx);
        dialog.cy = Short(header, ex::kCy);
        return Word(header, ex::kItemCount);
    }
    namespace plain = layout::plain;
    const std::span<const std::uint8_t> header = cursor.Take(plain::kHeaderSize, "DLGTEMPLATE");
    if (header.empty()) {
        return 0;
    }
    dialog.style = Dword(header, plain::kStyle);
    dialog.exStyle = Dword(header, plain::kExStyle);
    dialog.x = Short(header, plain::kX);
    dialog.y = Short(header, plain::kY);
    dialog.cx = Short(header, plain::kCx);
    dialog.cy = Short(header, plain::kCy);
    return Word(header, plain::kItemCount);
}

// Menu, window class, caption and, with DS_SETFONT, the font.
void ReadHeaderFields(ResourceCursor& cursor, bool extended, DialogTemplate& dialog) {
    cursor.NameOrOrdinal("menu");
    cursor.NameOrOrdinal("window class");
    dialog.caption = cursor.Text("caption");
    if ((dialog.style & layout::kDsSetFont) != 0) {
        dialog.fontSize = cursor.Word("font size");
        if (extended) {
            cursor.Word("font weight");
            cursor.Byte("font italic");
            cursor.Byte("font character set");
        }
        dialog.fontFace = cursor.Text("font face");
    }
}

void ReadItemFixed(ResourceCursor& cursor, bool extended, ControlTemplate& control) {
    if (extended) {
        namespace ex = layout::ex;
        const std::span<const std::uint8_t> item = cursor.Take(ex::kItemSize, "DLGITEMTEMPLATEEX");
        if (item.empty()) {
            return;
        }
        control.exStyle = Dword(item, ex::kItemExStyle);
        control.style = Dword(item, ex::kItemStyle);
        control.x = Short(item, ex::kItemX);
        control.y = Short(item, ex::kItemY);
        control.cx = Short(item, ex::kItemCx);
        control.cy = Short(item, ex::kItemCy);
        control.id = static_cast<std::int32_t>(Dword(item, ex::kItemId));
        return;
    }
    namespace plain = layout::plain;
    const std::span<const std::uint8_t> item = cursor.Take(plain::kItemSize, "DLGITEMTEMPLATE");
    if (item.empty()) {
        return;
    }
    control.style = Dword(item, plain::kItemStyle);
    control.exStyle = Dword(item, plain::kItemExStyle);
    control.x = Short(item, plain::kItemX);
    control.y = Short(item, plain::kItemY);
    control.cx = Short(item, plain::kItemCx);
    control.cy = Short(item, plain::kItemCy);
    const std::uint16_t id = Word(item, plain::kItemId);
    control.id = id == kPlainStaticId ? -1 : id;
}

void ReadClass(ResourceCursor& cursor, ControlTemplate& control) {
    const std::size_t at = cursor.position();
    const ResourceId id = cursor.NameOrOrdinal("class");
    if (!cursor.ok()) {
        return;
    }
    switch (id.kind) {
        case ResourceId::Kind::None:
            cursor.FailAt(at, "no class");
            return;
        case ResourceId::Kind::Name:
            control.className = id.name;
            return;
        case ResourceId::Kind::Ordinal:
            for (const ClassAtom& known : kClassAtoms) {
                if (known.atom == id.ordinal) {
                    control.className = known.name;
                    return;
                }
            }
            cursor.FailAt(at, "class atom " + std::to_string(id.ordinal) +
                                  " is none of the predefined classes");
            return;
    }
}

void ReadItemText(ResourceCursor& cursor, ControlTemplate& control) {
    const ResourceId text = cursor.NameOrOrdinal("text");
    // A resource by ordinal (an icon's, say) in the form FindResource takes.
    control.text =
        text.kind == ResourceId::Kind::Ordinal ? "#" + std::to_string(text.ordinal) : text.name;
}

}  // namespace

std::optional<ResourceError> ReadDialogResource(std::span<const std::uint8_t> data,
                                                std::size_t fileOffset, int id,
                                                DialogTemplate& dialog) {
    const std::string context = "dialog " + std::to_string(id);
    ResourceCursor cursor(data, fileOffset, context);
    const bool extended =
        data.size() >= 4 &&
        layout::IsExtended(byteorder::Load16Le(data.data()), byteorder::Load16Le(data.data() + 2));
    dialog = DialogTemplate{};
    dialog.id = id;
    const std::uint16_t count = ReadHeader(cursor, extended, dialog);
    ReadHeaderFields(cursor, extended, dialog);
    for (std::uint16_t i = 0; i < count && cursor.ok(); ++i) {
        cursor.SetContext(context + ", item " + std::to_string(i + 1));
        cursor.Align(layout::kItemAlignment);
        ControlTemplate control;
        ReadItemFixed(cursor, extended, control);
        ReadClass(cursor, control);
        ReadItemText(cursor, control);
        // Data for the control's WM_CREATE: its size in bytes, then the data.
        cursor.Skip(cursor.Word("creation data size"), "creation data");
        dialog.controls.push_back(std::move(control));
    }
    return cursor.error();
}

}  // namespace ui::headless
