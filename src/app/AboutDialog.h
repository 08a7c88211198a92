// The About box: names the utility and shows its program version.
#pragma once

#include "common/FixedText.h"
#include "ui/Dialog.h"

class AboutDialog : public ui::Dialog {
public:
    explicit AboutDialog(ui::Toolkit& toolkit);

protected:
    void DoDataExchange(ui::DataExchange& dx) override;

private:
    text::FixedText<15> m_strVersion;
};
