// The portable user-interface values, checked against <windows.h> once.
#include <windows.h>

#include <commctrl.h>

#include <cstddef>

#include "ui/DialogTemplateLayout.h"
#include "ui/UiValues.h"

namespace ui {

static_assert(sizeof(WindowHandle) == sizeof(HWND));
static_assert(sizeof(IconHandle) == sizeof(HICON));
static_assert(sizeof(MenuHandle) == sizeof(HMENU));
static_assert(sizeof(DcHandle) == sizeof(HDC));

static_assert(sizeof(Rect) == sizeof(RECT));
static_assert(offsetof(Rect, left) == offsetof(RECT, left));
static_assert(offsetof(Rect, top) == offsetof(RECT, top));
static_assert(offsetof(Rect, right) == offsetof(RECT, right));
static_assert(offsetof(Rect, bottom) == offsetof(RECT, bottom));

static_assert(wm::Paint == WM_PAINT);
static_assert(wm::Close == WM_CLOSE);
// The library's WM_CTLCOLOR has no Win32 name; it must not clash with one
// that the per-control messages are folded from.
static_assert(wm::CtlColor == 0x0019);
static_assert(wm::CtlColor < WM_CTLCOLORMSGBOX || wm::CtlColor > WM_CTLCOLORSTATIC);
static_assert(wm::IconEraseBkgnd == WM_ICONERASEBKGND);
static_assert(wm::NextDlgCtl == WM_NEXTDLGCTL);
static_assert(wm::QueryDragIcon == WM_QUERYDRAGICON);
static_assert(wm::SetIcon == WM_SETICON);
static_assert(wm::InitDialog == WM_INITDIALOG);
static_assert(wm::Command == WM_COMMAND);
static_assert(wm::SysCommand == WM_SYSCOMMAND);

static_assert(bn::Clicked == BN_CLICKED);

static_assert(sc::Move == SC_MOVE);
static_assert(sc::Minimize == SC_MINIMIZE);
static_assert(sc::Close == SC_CLOSE);
static_assert(sc::Restore == SC_RESTORE);

static_assert(pbm::SetRange == PBM_SETRANGE);
static_assert(pbm::SetPos == PBM_SETPOS);
static_assert(pbm::GetPos == PBM_GETPOS);

static_assert(icon::Small == ICON_SMALL);
static_assert(icon::Big == ICON_BIG);

static_assert(mf::String == MF_STRING);
static_assert(mf::Separator == MF_SEPARATOR);

static_assert(sm::CxIcon == SM_CXICON);
static_assert(sm::CyIcon == SM_CYICON);

static_assert(mb::Ok == MB_OK);
static_assert(mb::OkCancel == MB_OKCANCEL);
static_assert(mb::AbortRetryIgnore == MB_ABORTRETRYIGNORE);
static_assert(mb::YesNoCancel == MB_YESNOCANCEL);
static_assert(mb::YesNo == MB_YESNO);
static_assert(mb::RetryCancel == MB_RETRYCANCEL);
static_assert(mb::TypeMask == MB_TYPEMASK);
static_assert(mb::IconError == MB_ICONERROR);
static_assert(mb::IconQuestion == MB_ICONQUESTION);
static_assert(mb::IconExclamation == MB_ICONEXCLAMATION);
static_assert(mb::SetForeground == MB_SETFOREGROUND);
static_assert(mb::IconInformation == MB_ICONINFORMATION);
static_assert(mb::IconMask == MB_ICONMASK);

static_assert(kIdOk == IDOK);
static_assert(kIdCancel == IDCANCEL);
static_assert(kIdYes == IDYES);
static_assert(kIdNo == IDNO);

static_assert(LoWord(0x12345678u) == LOWORD(0x12345678u));
static_assert(HiWord(0x12345678u) == HIWORD(0x12345678u));
static_assert(MakeWParam(0x1234, 0x5678) == MAKEWPARAM(0x1234, 0x5678));

// The plain template header and item as <windows.h> declares them (the
// extended kinds have no declaration there).
namespace layout = dlgtemplate;
static_assert(offsetof(DLGTEMPLATE, style) == layout::plain::kStyle);
static_assert(offsetof(DLGTEMPLATE, dwExtendedStyle) == layout::plain::kExStyle);
static_assert(offsetof(DLGTEMPLATE, cdit) == layout::plain::kItemCount);
static_assert(offsetof(DLGTEMPLATE, x) == layout::plain::kX);
static_assert(offsetof(DLGTEMPLATE, y) == layout::plain::kY);
static_assert(offsetof(DLGTEMPLATE, cx) == layout::plain::kCx);
static_assert(offsetof(DLGTEMPLATE, cy) == layout::plain::kCy);
static_assert(sizeof(DLGTEMPLATE) == layout::plain::kHeaderSize);
static_assert(offsetof(DLGITEMTEMPLATE, style) == layout::plain::kItemStyle);
static_assert(offsetof(DLGITEMTEMPLATE, dwExtendedStyle) == layout::plain::kItemExStyle);
static_assert(offsetof(DLGITEMTEMPLATE, x) == layout::plain::kItemX);
static_assert(offsetof(DLGITEMTEMPLATE, y) == layout::plain::kItemY);
static_assert(offsetof(DLGITEMTEMPLATE, cx) == layout::plain::kItemCx);
static_assert(offsetof(DLGITEMTEMPLATE, cy) == layout::plain::kItemCy);
static_assert(offsetof(DLGITEMTEMPLATE, id) == layout::plain::kItemId);
static_assert(sizeof(DLGITEMTEMPLATE) == layout::plain::kItemSize);
static_assert(layout::kDsSetFont == DS_SETFONT);

}  // namespace ui
