#pragma once

// Lists the players that have the library loaded, found by their notify windows, and asks the chosen
// one to start the program again.

#include "base/win32/base_dialog.h"
#include "base/win32/widget_ctrls.h"

class CTSStartDlg : public CBaseDialog {
public:
    CTSStartDlg();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    // A double click in the list acts as OK.
    int OnCtrlEvent(const WidgetEvent& event) override;

private:
    // Every notify window with its state, then the JetAudio row; the first row selected.
    void FillList();

    CWidgetListCtrl m_list;
};
