#include "MPShared/shell/mp_skin_time_ctrl.h"

#include "MPShared/host/player.h"
#include "base/fmt_str.h"
#include "base/program_wide.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <algorithm>

namespace {

constexpr uint32_t kUpdateMs = 200;

} // namespace

std::wstring FormatTimeHMS(int seconds, bool remaining) {
    seconds = std::max(seconds, 0);
    wchar_t text[64] = {};
    const wchar_t* sign = remaining ? L"-" : L"";
    if (seconds / 3600 < 1)
        FormatStr(text, 64, L"%s%02d:%02d", sign, seconds / 60, seconds % 60);
    else
        FormatStr(text, 64, L"%s%02d:%02d:%02d", sign, seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

int PlayTimeSeconds(int32_t positionMs, uint32_t lengthMs, bool elapsed) {
    const int64_t position = (int64_t{positionMs} + 500) / 1000;
    // The host's position may run past the length it reported; the remaining time stops at 0.
    const int64_t value = elapsed ? position : int64_t{lengthMs / 1000} - position;
    return static_cast<int>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

template <class T>
CMPSkinTimeCtrl<T>::~CMPSkinTimeCtrl() {
    if (this->m_window)
        this->m_window->UnregisterTimers(this);
}

template <class T>
void CMPSkinTimeCtrl<T>::OnCreate() {
    T::OnCreate();
    if (this->m_window)
        this->m_window->RegisterTimer(this, kUpdateMs);
}

template <class T>
bool CMPSkinTimeCtrl<T>::OnLButtonUp(uint32_t, int32_t, int32_t) {
    m_showElapsed = !m_showElapsed;
    m_lastShown = -1;
    UpdateTime();
    return true;
}

template <class T>
void CMPSkinTimeCtrl<T>::OnTimer(uint32_t) {
    UpdateTime();
}

template <class T>
bool CMPSkinTimeCtrl<T>::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || T::IsKindOf(kind);
}

template <class T>
void CMPSkinTimeCtrl<T>::UpdateTime() {
    const CPlayer* player = ProgramWide<CPlayer>::Find();
    const int value =
        PlayTimeSeconds(player ? player->GetPosition() : 0, player ? player->GetLength() : 0, m_showElapsed);
    if (value == m_lastShown)
        return;
    m_lastShown = value;
    this->SetText(FormatTimeHMS(value, !m_showElapsed));
    if (this->m_window)
        this->m_window->InvalidateUIObject(this);
}

template class CMPSkinTimeCtrl<CSkinPicText>;
template class CMPSkinTimeCtrl<CSkinStaticText>;
