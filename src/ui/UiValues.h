// The Win32 user-interface values the portable dialogs use, written out
// once. The Win32 backend checks each against <windows.h>.
#pragma once

#include <cstdint>

namespace ui {

using WindowHandle = std::uintptr_t;
using IconHandle = std::uintptr_t;
using MenuHandle = std::uintptr_t;
using DcHandle = std::uintptr_t;

struct Rect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

namespace wm {
inline constexpr std::uint32_t Paint = 0x000F;
inline constexpr std::uint32_t Close = 0x0010;
// The class library's single control-colour message; the backends fold the
// per-control WM_CTLCOLORxxx messages into it with the control type.
inline constexpr std::uint32_t CtlColor = 0x0019;
inline constexpr std::uint32_t IconEraseBkgnd = 0x0027;
// The dialog manager's focus move: wParam a control's handle when lParam is
// TRUE (else the next or previous tab stop).
inline constexpr std::uint32_t NextDlgCtl = 0x0028;
inline constexpr std::uint32_t QueryDragIcon = 0x0037;
inline constexpr std::uint32_t SetIcon = 0x0080;
inline constexpr std::uint32_t InitDialog = 0x0110;
inline constexpr std::uint32_t Command = 0x0111;
inline constexpr std::uint32_t SysCommand = 0x0112;
}  // namespace wm

namespace bn {
inline constexpr std::uint32_t Clicked = 0;
}

namespace sc {
inline constexpr std::uint32_t Move = 0xF010;
inline constexpr std::uint32_t Minimize = 0xF020;
inline constexpr std::uint32_t Close = 0xF060;
inline constexpr std::uint32_t Restore = 0xF120;
}  // namespace sc

namespace pbm {
inline constexpr std::uint32_t SetRange = 0x0401;
inline constexpr std::uint32_t SetPos = 0x0402;
inline constexpr std::uint32_t GetPos = 0x0408;
}  // namespace pbm

namespace icon {
inline constexpr std::uintptr_t Small = 0;
inline constexpr std::uintptr_t Big = 1;
}  // namespace icon

namespace mf {
inline constexpr std::uint32_t String = 0x0000;
inline constexpr std::uint32_t Separator = 0x0800;
}  // namespace mf

namespace sm {
inline constexpr int CxIcon = 11;
inline constexpr int CyIcon = 12;
}  // namespace sm

// Message-box styles.
namespace mb {
inline constexpr std::uint32_t Ok = 0x00;
inline constexpr std::uint32_t OkCancel = 0x01;
inline constexpr std::uint32_t AbortRetryIgnore = 0x02;
inline constexpr std::uint32_t YesNoCancel = 0x03;
inline constexpr std::uint32_t YesNo = 0x04;
inline constexpr std::uint32_t RetryCancel = 0x05;
inline constexpr std::uint32_t TypeMask = 0x0F;
inline constexpr std::uint32_t IconError = 0x10;
inline constexpr std::uint32_t IconQuestion = 0x20;
inline constexpr std::uint32_t IconExclamation = 0x30;
inline constexpr std::uint32_t IconInformation = 0x40;
inline constexpr std::uint32_t IconMask = 0xF0;
inline constexpr std::uint32_t SetForeground = 0x10000;
}  // namespace mb

// Dialog and message-box answers.
// (Named apart from the <windows.h> macros, which would replace them.)
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

inline constexpr std::uint16_t LoWord(std::uintptr_t v) {
    return static_cast<std::uint16_t>(v);
}
inline constexpr std::uint16_t HiWord(std::uintptr_t v) {
    return static_cast<std::uint16_t>(v >> 16);
}
inline constexpr std::uintptr_t MakeWParam(std::uint16_t lo, std::uint16_t hi) {
    return static_cast<std::uintptr_t>(lo) | (static_cast<std::uintptr_t>(hi) << 16);
}

}  // namespace ui
