#pragma once

// "InfoText": a scrolling line that shows the playing song's title, and a posted message (event 20)
// for three seconds in its place. A song change or new album art brings the title back at once.

#include "MPShared/display/event_subscription.h"
#include "base/events.h"
#include "skin/controls/skin_static_text.h"

class CMPSkinInfoTextCtrl : public CSkinScrollText, public IEventHandler {
public:
    static constexpr uint32_t kMessageMs = 3000;

    CMPSkinInfoTextCtrl();
    ~CMPSkinInfoTextCtrl() override;

    void OnCreate() override;
    void Draw(CRawGraph* canvas) override { CSkinScrollText::Draw(canvas); }
    void OnTimer(uint32_t timerId) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"InfoText"; }

    void OnEvent(IEvent* event) override;
    void ShowSongTitle();
    uint32_t GetMessageTimer() const { return m_messageTimer; }

private:
    uint32_t m_messageTimer = 0;
    CEventSubscription m_events;
};
