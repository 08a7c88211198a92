#include "app/UpdateDialog.h"

#include <array>

#include "app/AboutDialog.h"
#include "app/WarningDialog.h"
#include "res/resource.h"

namespace {

constexpr std::uint16_t kProgressUpper = 180;
constexpr std::size_t kMenuTextCapacity = 256;
// The low four bits of a system command are the system's own.
constexpr std::uint32_t kSysCommandMask = 0xFFF0;

using Map = ui::MessageMapEntry<UpdateDialog>;
using ui::HandlerResult;
using ui::Message;

constexpr std::array kMessageMap = {
    Map{ui::wm::SysCommand, 0, 0,
        [](UpdateDialog& d, const Message& m) -> HandlerResult {
            if (d.OnSysCommand(static_cast<std::uint32_t>(m.wParam), m.lParam)) {
                return 0;
            }
            return std::nullopt;
        }},
    Map{ui::wm::Paint, 0, 0,
        [](UpdateDialog& d, const Message&) -> HandlerResult {
            if (d.OnPaint()) {
                return 0;
            }
            return std::nullopt;
        }},
    // Control colours stay the library's.
    Map{ui::wm::CtlColor, 0, 0,
        [](UpdateDialog&, const Message&) -> HandlerResult { return std::nullopt; }},
    Map{ui::wm::QueryDragIcon, 0, 0,
        [](UpdateDialog& d, const Message&) -> HandlerResult {
            return static_cast<std::intptr_t>(d.OnQueryDragIcon());
        }},
    Map{ui::wm::Command, IDC_UPDATE, ui::bn::Clicked,
        [](UpdateDialog& d, const Message&) -> HandlerResult {
            d.OnUpdateClicked();
            return 0;
        }},
    Map{ui::wm::Command, IDC_CLOSE, ui::bn::Clicked,
        [](UpdateDialog& d, const Message&) -> HandlerResult {
            d.OnCloseClicked();
            return 0;
        }},
};

}  // namespace

UpdateDialog::UpdateDialog(ui::Toolkit& toolkit, sys::System& system, image::FirmwareImage image,
                           std::uint32_t builtDigest)
    : ui::Dialog(toolkit, IDD_UPDATE_DIALOG),
      m_system(system),
      m_image(image),
      m_imageCheck(builtDigest),
      m_discovery{},
      m_channel(system, toolkit),
      m_hIcon(toolkit.LoadIconA(IDI_UPDATE)) {}

UpdateDialog::~UpdateDialog() {
    g_pWarningDialog.reset();
}

void UpdateDialog::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Control(dx, IDC_PROGRESS, m_progress);
    ui::DDX_Text(dx, IDC_CURRENT_FIRMWARE, m_strCurrentFirmware);
    ui::DDX_Text(dx, IDC_UPDATE_FIRMWARE, m_strUpdateFirmware);
    ui::DDX_Text(dx, IDC_ADAPTER_NAME, m_strAdapterName);
}

ui::HandlerResult UpdateDialog::OnMessage(const ui::Message& message) {
    if (IgnoredWhileCommandRuns(message)) {
        return 0;
    }
    return ui::DispatchMessageMap<UpdateDialog>(*this, kMessageMap, message);
}

// A second press cannot start while a first one runs, nor a close end the
// dialog under it: the user's input is dropped meanwhile, and what another
// program sends, or a box's loop hands on, is ignored here.
bool UpdateDialog::IgnoredWhileCommandRuns(const ui::Message& message) const {
    if (!m_bCommandRunning) {
        return false;
    }
    switch (message.id) {
        case ui::wm::Command: {
            const std::uint16_t id = ui::LoWord(message.wParam);
            return id == IDC_UPDATE || id == IDC_CLOSE || id == ui::kIdOk || id == ui::kIdCancel;
        }
        case ui::wm::SysCommand: {
            // The About box's own loop would carry out what the user gave.
            const auto command = static_cast<std::uint32_t>(message.wParam & kSysCommandMask);
            return command == ui::sc::Close || command == IDM_ABOUTBOX;
        }
        case ui::wm::Close:
            return true;
        default:
            return false;
    }
}

void UpdateDialog::OnRequestDone() {
    m_toolkit.ServeWhileBusy();
}

bool UpdateDialog::OnInitDialog() {
    ui::Dialog::OnInitDialog();

    if (ui::MenuHandle menu = m_toolkit.GetSystemMenu(m_hWnd, false); menu != 0) {
        char about[kMenuTextCapacity];
        if (m_toolkit.LoadStringA(IDS_ABOUTBOX, about, sizeof about) > 0) {
            m_toolkit.AppendMenuA(menu, ui::mf::Separator, 0, nullptr);
            m_toolkit.AppendMenuA(menu, ui::mf::String, IDM_ABOUTBOX, about);
        }
    }

    m_toolkit.SendMessageA(m_hWnd, ui::wm::SetIcon, ui::icon::Big,
                           static_cast<std::intptr_t>(m_hIcon));
    m_toolkit.SendMessageA(m_hWnd, ui::wm::SetIcon, ui::icon::Small,
                           static_cast<std::intptr_t>(m_hIcon));

    m_progress.SetPos(0);
    m_progress.SetRange(0, kProgressUpper);

    OpenAdapter();
    UpdateData(false);
    ReadCardInformation();
    // The focus on "&Update", and with it the default. The focus that the
    // dialog manager itself gives the first tab stop after TRUE leaves the
    // default as it was (seen under Wine): Enter would end the dialog.
    GotoDlgCtrl(IDC_UPDATE);
    return false;
}

bool UpdateDialog::OnSysCommand(std::uint32_t command, std::intptr_t /*lParam*/) {
    if ((command & kSysCommandMask) != IDM_ABOUTBOX) {
        return false;
    }
    AboutDialog about(m_toolkit);
    (void)about.DoModal();
    return true;
}

bool UpdateDialog::OnPaint() {
    if (!m_toolkit.IsIconic(m_hWnd)) {
        return false;
    }
    const ui::DcHandle dc = m_toolkit.BeginPaint(m_hWnd);
    m_toolkit.SendMessageA(m_hWnd, ui::wm::IconEraseBkgnd, dc, 0);
    const std::int32_t cx = m_toolkit.GetSystemMetrics(ui::sm::CxIcon);
    const std::int32_t cy = m_toolkit.GetSystemMetrics(ui::sm::CyIcon);
    const ui::Rect client = m_toolkit.GetClientRect(m_hWnd);
    const std::int32_t width = client.right - client.left;
    const std::int32_t height = client.bottom - client.top;
    m_toolkit.DrawIcon(dc, (width - cx + 1) / 2, (height - cy + 1) / 2, m_hIcon);
    m_toolkit.EndPaint(m_hWnd);
    return true;
}

void UpdateDialog::OnCloseClicked() {
    if (g_pWarningDialog) {
        g_pWarningDialog->OnCancel();
    }
    OnOK();
}
