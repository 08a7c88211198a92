// What the headless window system knows of the program's resources: the
// dialog templates with their controls, the string table and the icon
// groups. The native tests fill it from the program's compiled resources
// (ReadResourceFile).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ui::headless {

// The window and control styles the headless dialog manager looks at.
namespace style {
inline constexpr std::uint32_t Visible = 0x10000000;
inline constexpr std::uint32_t Disabled = 0x08000000;
inline constexpr std::uint32_t SysMenu = 0x00080000;
inline constexpr std::uint32_t TabStop = 0x00010000;
inline constexpr std::uint32_t ButtonTypeMask = 0x0000000F;
inline constexpr std::uint32_t PushButton = 0x00000000;
inline constexpr std::uint32_t DefPushButton = 0x00000001;
}  // namespace style

struct ControlTemplate {
    int id = 0;
    // A predefined class by its name in capitals ("BUTTON", "EDIT", ...),
    // any other as the template spells it ("MSCTLS_PROGRESS32").
    std::string className;
    std::string text;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units

    bool IsClass(const char* name) const;
    bool IsPushButton() const;
    bool IsDefaultButton() const;
    // Can take the focus: a visible, enabled tab stop.
    bool IsFocusableTabStop() const;
};

struct DialogTemplate {
    int id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::string caption;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int fontSize = 0;
    std::string fontFace;
    std::vector<ControlTemplate> controls;  // template (and tab) order

    const ControlTemplate* Find(int controlId) const;
};

// One image of an icon group, and the RT_ICON resource that holds it.
struct IconImage {
    int width = 0, height = 0;  // 0 stands for 256
    int colorCount = 0;         // 0 for 256 colours and more
    int planes = 0;
    int bitCount = 0;
    std::uint32_t bytesInRes = 0;
    std::uint16_t iconId = 0;
};

struct IconGroup {
    std::vector<IconImage> images;
};

struct Resources {
    std::map<int, DialogTemplate> dialogs;
    std::map<std::uint32_t, std::string> strings;
    std::map<std::uint32_t, IconGroup> icons;  // by group id
};

}  // namespace ui::headless
