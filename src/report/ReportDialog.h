// The report program's one dialog: it reads the card while it initialises,
// shows what it found and saves it on "Save report...".
#pragma once

#include "common/FixedText.h"
#include "driver/CardVersions.h"
#include "driver/DriverContract.h"
#include "report/CardReading.h"
#include "report/Findings.h"
#include "report/ReportHost.h"
#include "report/SavedReport.h"
#include "sys/System.h"
#include "ui/Dialog.h"

namespace report {

class ReportDialog : public ui::Dialog {
public:
    ReportDialog(ui::Toolkit& toolkit, sys::System& system, ReportHost& host);

    void OnSaveClicked();

    const CardReading& reading() const { return m_reading; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    ui::HandlerResult OnMessage(const ui::Message& message) override;

private:
    sys::System& m_system;
    ReportHost& m_host;
    CardReading m_reading;
    SavedReportText m_saved;

    text::FixedText<driver::kDataAreaSize> m_strAdapterName;
    driver::VersionText m_strCurrentFirmware;
    driver::VersionText m_strUpdateFirmware;
    driver::VersionText m_strDriverVersion;
    FindingsText m_strVerdict;
    FindingsText m_strPlugTable;
    ui::IconHandle m_hIcon;
};

}  // namespace report
