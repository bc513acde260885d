#pragma once

// Rates a lyrics file from 1 to 5 by opening the rating page with the chosen number.

#include "MPShared/dialogs/version_update.h"
#include "base/win32/base_dialog.h"
#include "base/win32/widget_ctrls.h"

#include <string>

class CDlgRateLyrics : public CBaseDialog {
public:
    explicit CDlgRateLyrics(PageOpener opener = nullptr);

    // Set before DoModal. Only an http or https page is opened: the address comes from the lyrics or
    // a server.
    std::wstring rateUrl;

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnOK() override;

private:
    CWidgetComboBox m_rating;
    PageOpener m_opener;
};
