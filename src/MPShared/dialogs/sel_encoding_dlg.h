#pragma once

// "Advanced Save Options": the user picks the encoding that a text is saved or read with and sees at
// once what the text becomes in it. The caller sets the fields, runs DoModal and, after IDOK, reads
// the encoding.

#include "base/win32/base_dialog.h"
#include "base/win32/widget_ctrls.h"

#include <string>

class CDlgSelEncoding : public CBaseDialog {
public:
    CDlgSelEncoding();
    ~CDlgSelEncoding() override;

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnOK() override;
    // Shows the text as it would be in the selected encoding.
    void UpdatePreview();

    // In: the encoding to preselect (only 3 picks "utf-8", anything else "unicode"); out: the one
    // previewed last, never 0 (the system's encoding stands for it) and never 2, which is saved as 1.
    int encoding = 1;
    std::wstring text;
    // Read only with decodeRaw.
    std::string rawText;
    // For bytes to be read: the entry of encoding itself is preselected (nothing for a value outside
    // the table, so OK waits for a choice), the preview shows rawText decoded with the chosen
    // encoding, and 2 stays 2.
    bool decodeRaw = false;
    bool noUtf8 = false;
    // When set, the translated title.
    std::wstring caption;

private:
    CWidgetComboBox m_list;
};
