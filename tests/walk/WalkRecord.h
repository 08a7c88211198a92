// The standard walk through the updater, as both homes record it: the
// program started; each box answered Yes where it asks, else OK; the main
// dialog's "&Update" once, "Continue" in the Warning dialog, and "&Close"
// once the main dialog is back with nothing in front of it. One line for
// each thing shown and how it was answered, then the exit code, each request
// the card received and the flash. The Wine tests (tests/wine/UpdaterWalk.cpp)
// and the simulated Windows (tests/native/walk/) write the same lines, so
// that a scenario's two records can be compared as text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace walk {

// A text in double quotes, line breaks, tabs, quotes and bytes outside
// printable ASCII escaped, so that a record line is one line.
inline std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '"') {
            quoted += "\\\"";
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            quoted += hex;
        } else {
            quoted += ch;
        }
    }
    return quoted + "\"";
}

// A box's icon, as each home can tell it: the style's MB_ICON bits on the
// simulated Windows, the standard icon's IDI_ number the box shows under Wine.
enum class BoxIcon : std::uint8_t { None, Error, Question, Exclamation, Information, Other };

// Each icon as a box's style asks for it (MB_ICON* in the bits 0xF0), as
// the box shows it under Wine (the standard icon's IDI_ number) and as the
// record names it.
struct BoxIconRow {
    BoxIcon icon;
    std::uint32_t styleBits;
    int standardIcon;
    const char* name;
};
inline constexpr BoxIconRow kBoxIcons[] = {
    {BoxIcon::None, 0x00, 0, "no icon"},
    {BoxIcon::Error, 0x10, 32513, "error icon"},              // MB_ICONHAND, IDI_HAND
    {BoxIcon::Question, 0x20, 32514, "question icon"},        // MB_ICONQUESTION, IDI_QUESTION
    {BoxIcon::Exclamation, 0x30, 32515, "exclamation icon"},  // MB_ICONEXCLAMATION
    {BoxIcon::Information, 0x40, 32516, "information icon"},  // MB_ICONASTERISK
};

inline BoxIcon IconOfStyle(std::uint32_t style) {
    for (const BoxIconRow& row : kBoxIcons) {
        if ((style & 0xF0U) == row.styleBits) {  // MB_ICONMASK
            return row.icon;
        }
    }
    return BoxIcon::Other;
}

inline BoxIcon IconOfStandardIcon(int id) {
    for (const BoxIconRow& row : kBoxIcons) {
        if (id == row.standardIcon) {
            return row.icon;
        }
    }
    return BoxIcon::Other;
}

inline const char* IconName(BoxIcon icon) {
    for (const BoxIconRow& row : kBoxIcons) {
        if (icon == row.icon) {
            return row.name;
        }
    }
    return "another icon";
}

// The buttons' ids of the Windows message box (IDOK to IDNO).
inline constexpr int kBoxButtonIds[] = {1, 2, 3, 4, 5, 6, 7};
inline constexpr const char* kBoxButtonNames[] = {"OK",     "Cancel", "Abort", "Retry",
                                                  "Ignore", "Yes",    "No"};
inline constexpr int kIdOk = 1;
inline constexpr int kIdYes = 6;

// The button the walk presses: Yes where the box has one, else OK, else
// its first.
inline int WalkAnswer(const std::vector<int>& buttons) {
    for (const int wanted : {kIdYes, kIdOk}) {
        for (const int id : buttons) {
            if (id == wanted) {
                return id;
            }
        }
    }
    return buttons.empty() ? kIdOk : buttons.front();
}

inline const char* ButtonName(int id) {
    return id >= 1 && id <= 7 ? kBoxButtonNames[id - 1] : "?";
}

// `box "CAPTION" "TEXT" ICON, BUTTONS: ANSWER`, the buttons in the order of
// their ids.
inline std::string BoxLine(std::string_view caption, std::string_view text, BoxIcon icon,
                           const std::vector<int>& buttons) {
    std::string line = "box " + Quoted(caption) + " " + Quoted(text) + " " + IconName(icon) + ",";
    for (const int id : kBoxButtonIds) {
        for (const int shown : buttons) {
            if (shown == id) {
                line += std::string(" ") + ButtonName(id);
            }
        }
    }
    return line + ": " + ButtonName(WalkAnswer(buttons));
}

inline std::string MainDialogLine(std::string_view adapter, std::string_view firmware,
                                  std::string_view update) {
    return "main dialog " + Quoted(adapter) + " firmware " + std::string(firmware) + " update " +
           std::string(update) + ": &Update";
}

inline constexpr char kWarningLine[] = "Warning dialog: Continue";
inline constexpr char kMainBackLine[] = "main dialog back: &Close";

inline std::string ExitLine(std::uint32_t code) {
    return "exit " + std::to_string(code);
}

// A line of the card's trace without its sequence number (which counts from
// the card's set-up on) and without its line break.
inline std::string RequestLine(std::string_view traceLine) {
    const std::size_t space = traceLine.find(' ');
    std::string_view rest =
        space == std::string_view::npos ? traceLine : traceLine.substr(space + 1);
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) {
        rest.remove_suffix(1);
    }
    return "request " + std::string(rest);
}

// Whether the card runs the downloaded firmware, then the flash's written
// bytes in rows of 32 ("flash ADDRESS: BYTE..."), "--" for a byte not
// written; a row with nothing written is left out.
template <typename Written, typename Byte>
std::vector<std::string> FlashLines(bool runsDownloaded, std::uint32_t base, std::uint32_t size,
                                    Written written, Byte byte) {
    constexpr std::uint32_t kRow = 32;
    std::vector<std::string> lines;
    lines.emplace_back(std::string("flash runs the downloaded firmware: ") +
                       (runsDownloaded ? "yes" : "no"));
    for (std::uint32_t row = 0; row < size; row += kRow) {
        char text[16 + 3 * kRow] = {};
        int at = std::snprintf(text, sizeof text, "flash %06X:", base + row);
        bool any = false;
        for (std::uint32_t i = row; i < row + kRow && i < size; ++i) {
            if (written(i)) {
                any = true;
                at += std::snprintf(text + at, sizeof text - static_cast<std::size_t>(at), " %02X",
                                    static_cast<unsigned>(byte(i)));
            } else {
                at += std::snprintf(text + at, sizeof text - static_cast<std::size_t>(at), " --");
            }
        }
        if (any) {
            lines.emplace_back(text);
        }
    }
    return lines;
}

}  // namespace walk
