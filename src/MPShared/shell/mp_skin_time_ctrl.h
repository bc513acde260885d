#pragma once

// The play time of the host's song as text: the elapsed time, or after a click the time that remains.
// A picture-text variant ("PlayingTime") and a text variant ("PlayingTimeText") share the code.

#include <cstdint>
#include <string>
#include <type_traits>

#include "skin/controls/skin_pic_text.h"
#include "skin/controls/skin_static_text.h"

// "MM:SS" below an hour, else "HH:MM:SS"; remaining time has a leading "-". Negative seconds read 0.
std::wstring FormatTimeHMS(int seconds, bool remaining);
// The seconds shown: the rounded position, or the length less it, never below 0.
int PlayTimeSeconds(int32_t positionMs, uint32_t lengthMs, bool elapsed);

template <class T>
class CMPSkinTimeCtrl : public T {
public:
    CMPSkinTimeCtrl() { this->m_msgFlags |= UO_MSG_LBUTTON; }
    ~CMPSkinTimeCtrl() override;

    void OnCreate() override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void OnTimer(uint32_t timerId) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() {
        if constexpr (std::is_same_v<T, CSkinPicText>)
            return L"PlayingTime";
        else
            return L"PlayingTimeText";
    }

    // Reads the player's position and shows it when the shown value changes.
    void UpdateTime();

private:
    bool m_showElapsed = true;
    int m_lastShown = -1;
};

extern template class CMPSkinTimeCtrl<CSkinPicText>;
extern template class CMPSkinTimeCtrl<CSkinStaticText>;
