#pragma once

// The modeless find and replace dialog of the lyrics editor. It keeps its texts and options and tells
// its sink what the user asked for; the sink does the searching.

#include <string>

#include "base/win32/base_dialog.h"

class IFindReplaceNotify {
public:
    enum { kFindNext = 0, kReplace = 1, kReplaceAll = 2, kDestroyed = 3 };
    virtual void OnFindReplace(int code) = 0;

protected:
    ~IFindReplaceNotify() = default;
};

class CDlgFindReplace : public CBaseDialog {
public:
    enum : uint16_t { kFindTemplate = 261, kReplaceTemplate = 262 };
    enum : int {
        kIdReplaceText = 1675,
        kIdFindText = 1676,
        kIdFindNext = 1677,
        kIdReplace = 1678,
        kIdReplaceAll = 1679,
        kIdMatchCase = 1680,
        kIdSearchUp = 1681,
    };

    CDlgFindReplace() : CBaseDialog(kFindTemplate) {}

    using CBaseDialog::Create;
    // Modeless, owned by the window; moves to the stored place when that is on a screen. False when the
    // window could not be made.
    bool Create(CBaseWnd* owner, IFindReplaceNotify* sink, bool replace);
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnDestroy() override;

    bool IsReplaceMode() const { return m_replace; }

    std::wstring findText;
    std::wstring replaceText;
    bool matchCase = false;
    bool searchUp = false;

private:
    bool m_replace = false;
    IFindReplaceNotify* m_sink = nullptr;
};
