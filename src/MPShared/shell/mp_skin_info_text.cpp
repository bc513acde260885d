#include "MPShared/shell/mp_skin_info_text.h"

#include "MPShared/host/player.h"
#include "base/program_wide.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

CMPSkinInfoTextCtrl::CMPSkinInfoTextCtrl() {
    m_msgFlags = UO_MSG_LBUTTON;
}

CMPSkinInfoTextCtrl::~CMPSkinInfoTextCtrl() {
    if (m_messageTimer != 0 && m_window)
        m_window->UnregisterTimer(this, m_messageTimer);
}

void CMPSkinInfoTextCtrl::OnCreate() {
    CSkinScrollText::OnCreate();
    m_events.Subscribe(this, {ET_INFO_TEXT, ET_SONG_CHANGED, ET_ALBUM_ART_CHANGED});
    ShowSongTitle();
}

void CMPSkinInfoTextCtrl::ShowSongTitle() {
    const CPlayer* player = ProgramWide<CPlayer>::Find();
    if (!player) {
        SetText(L"");
        return;
    }
    SetText(player->GetTitle().empty() ? player->GetDisplayTitle() : player->GetTitle());
}

void CMPSkinInfoTextCtrl::OnEvent(IEvent* event) {
    if (!event)
        return;
    if (event->type == ET_INFO_TEXT) {
        SetText(event->s2);
        Invalidate();
        // A new message gets its full time. Only the message timer restarts: the scroll timer is the
        // scrolling text's own and would not come back.
        if (m_window) {
            if (m_messageTimer != 0)
                m_window->UnregisterTimer(this, m_messageTimer);
            m_messageTimer = m_window->RegisterTimer(this, kMessageMs);
        }
    } else if (event->type == ET_SONG_CHANGED || event->type == ET_ALBUM_ART_CHANGED) {
        ShowSongTitle();
        Invalidate();
    }
}

void CMPSkinInfoTextCtrl::OnTimer(uint32_t timerId) {
    if (timerId != 0 && timerId == m_messageTimer) {
        if (m_window)
            m_window->UnregisterTimer(this, m_messageTimer);
        m_messageTimer = 0;
        ShowSongTitle();
        Invalidate();
        return;
    }
    CSkinScrollText::OnTimer(timerId);
}

bool CMPSkinInfoTextCtrl::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CSkinScrollText::IsKindOf(kind);
}
