// The main dialog's state, reached through the friend it keeps for its
// tests: the request block, the channel, and the fields the card
// information readout fills.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "app/UpdateDialog.h"

class UpdateDialogProbe {
public:
    static driver::RequestBlock& Request(UpdateDialog& dialog) { return dialog.m_request; }
    static sys::Handle Device(const UpdateDialog& dialog) { return dialog.m_hDevice; }

    // What the readout fills, and every field behind the request block.
    struct Fields {
        std::string firmwareVersion;
        std::string currentFirmware;
        std::string updateFirmware;
        std::int32_t firmwareNumber = 0;
        std::string driverVersion;
        std::int32_t driverNumber = 0;
        std::string adapterName;
        sys::Handle device = 0;
        ui::WindowHandle progress = 0;
        ui::IconHandle icon = 0;
        bool operator==(const Fields&) const = default;
        friend void PrintTo(const Fields& f, std::ostream* out) {
            *out << "firmware \"" << f.firmwareVersion << "\" (" << f.firmwareNumber
                 << "), edits \"" << f.currentFirmware << "\" \"" << f.updateFirmware
                 << "\", driver \"" << f.driverVersion << "\" (" << f.driverNumber << "), name of "
                 << f.adapterName.size() << " characters \"" << f.adapterName.substr(0, 40)
                 << "\", device " << f.device << ", progress " << f.progress << ", icon " << f.icon;
        }
    };
    static Fields Read(const UpdateDialog& d) {
        return Fields{std::string(d.m_strFirmwareVersion.view()),
                      std::string(d.m_strCurrentFirmware.view()),
                      std::string(d.m_strUpdateFirmware.view()),
                      d.m_nFirmwareVersion,
                      std::string(d.m_strDriverVersion.view()),
                      d.m_nDriverVersion,
                      std::string(d.m_strAdapterName.view()),
                      d.m_hDevice,
                      d.m_progress.GetSafeHwnd(),
                      d.m_hIcon};
    }
};
