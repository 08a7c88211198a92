// The update command's run, from the press to its end: the dialog serves
// Windows after each of its requests, and takes no press, close or About
// meanwhile.
#pragma once

#include "app/UpdateDialog.h"

class UpdateDialog::CommandRun {
public:
    explicit CommandRun(UpdateDialog& dialog) : m_dialog(dialog) {
        m_dialog.m_bCommandRunning = true;
        m_dialog.m_channel.SetAfterRequest(&m_dialog);
    }
    ~CommandRun() {
        // What the user gave since the last request (while a box was up,
        // say) goes too: once the command has returned it would be carried
        // out.
        m_dialog.m_toolkit.ServeWhileBusy();
        m_dialog.m_channel.SetAfterRequest(nullptr);
        m_dialog.m_bCommandRunning = false;
    }
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;

private:
    UpdateDialog& m_dialog;
};
