#pragma once

#include "MPShared/dialogs/prefs/preference_page_base.h"
#include "base/win32/dialog_ctrls.h"
#include "base/win32/widget_ctrls.h"

#include <string>

// The installed skins, and the host player's own look first when the host has one. Choosing an entry
// switches the skin once the selection has rested for a moment, and shows the skin's "Readme.txt".
class CPreferPageSkin : public CPreferencePageBase {
public:
    CPreferPageSkin();

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnTimer(UINT_PTR id) override;

    // How long the selection rests before the skin changes, so that scrolling through the list with the
    // keyboard does not open every skin on the way.
    static constexpr UINT kSwitchDelayMs = 300;

private:
    void FillSkinList();
    void ShowSkinReadme();

    CHyperLinkCtrl m_moreSkins;
    CWidgetListBox m_list;
    // "<< " + the player's skin name + " >>"; empty when the list has no such entry.
    std::wstring m_playerLook;
};
