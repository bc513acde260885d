/*
 * Runs the dialog from one of two templates and reports each request to a sink as a code. Create
 * stores the sink and the mode before the window is made, since OnInitDialog reads the mode to
 * choose which controls to fill. OnCommand copies the controls into the public fields before it
 * calls the sink, so the sink finds the current texts there. OnDestroy writes the window's place
 * to the profile, where the next Create looks for it.
 */
#include "MPShared/editor/dlg_find_replace.h"

#include <windows.h>

#include <cstdio>

#include "base/profile.h"
#include "base/program_wide.h"
#include "skin/skin_wnd.h"

bool CDlgFindReplace::Create(CBaseWnd* owner, IFindReplaceNotify* sink, bool replace) {
    m_sink = sink;
    m_replace = replace;
    if (!CBaseDialog::Create(replace ? kReplaceTemplate : kFindTemplate, owner))
        return false;
    CProfile* profile = ProgramWide<CProfile>::Find();
    const std::wstring pos = profile ? profile->GetDefSectionString(L"FindReplaceDlgPos", L"") : L"";
    int left = 0, top = 0, width = 0, height = 0;
    // All four numbers must parse, so an empty or cut-off entry leaves the default place. The size
    // only serves the off-screen test; just left and top are applied.
    if (swscanf(pos.c_str(), L"%d,%d,%d,%d", &left, &top, &width, &height) == 4) {
        const RECT rect{left, top, left + width, top + height};
        if (!CSkinWnd::IsRectOffScreen(rect))
            SetPosition(left, top);
    }
    ShowWindow(SW_SHOW);
    return true;
}

bool CDlgFindReplace::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    SetDlgItemTextW(GetHwnd(), kIdFindText, findText.c_str());
    if (m_replace)
        SetDlgItemTextW(GetHwnd(), kIdReplaceText, replaceText.c_str());
    else
        CheckDlgButton(kIdSearchUp, searchUp);
    CheckDlgButton(kIdMatchCase, matchCase);
    return true;
}

void CDlgFindReplace::OnCommand(int id, int code) {
    CBaseDialog::OnCommand(id, code);
    if (!m_sink || !GetHwnd())
        return;
    switch (id) {
    case kIdFindNext:
        GetDlgItemText(kIdFindText, findText);
        m_sink->OnFindReplace(IFindReplaceNotify::kFindNext);
        break;
    case kIdReplace:
    case kIdReplaceAll:
        GetDlgItemText(kIdFindText, findText);
        GetDlgItemText(kIdReplaceText, replaceText);
        m_sink->OnFindReplace(id == kIdReplace ? IFindReplaceNotify::kReplace
                                               : IFindReplaceNotify::kReplaceAll);
        break;
    case kIdMatchCase: matchCase = IsDlgButtonChecked(kIdMatchCase); break;
    case kIdSearchUp: searchUp = IsDlgButtonChecked(kIdSearchUp); break;
    default: break;
    }
}

void CDlgFindReplace::OnDestroy() {
    // The sink hears of the end before the place is saved. The rectangle has to be read here,
    // while the window still exists.
    if (m_sink)
        m_sink->OnFindReplace(IFindReplaceNotify::kDestroyed);
    RECT rect{};
    if (GetWindowRect(rect)) {
        if (CProfile* profile = ProgramWide<CProfile>::Find()) {
            wchar_t text[64];
            swprintf(text, 64, L"%d,%d,%d,%d", int(rect.left), int(rect.top), int(rect.right - rect.left),
                     int(rect.bottom - rect.top));
            profile->WriteDefSectionString(L"FindReplaceDlgPos", text);
        }
    }
    CBaseDialog::OnDestroy();
}
