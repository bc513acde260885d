#pragma once

// "InfoTextEx": the program's short messages (search progress, download results) in the lyric look,
// wrapped to the element's width and centred as a block. It keeps the last message until the next;
// position ticks and lyrics changes never repaint it.

#include "MPShared/display/event_subscription.h"
#include "MPShared/display/lyric_show_obj.h"

class CMPSkinInfoTextCtrlEx : public CLyricShowObj {
public:
    CMPSkinInfoTextCtrlEx();
    ~CMPSkinInfoTextCtrlEx() override = default;

    void OnCreate() override;
    void Draw(CRawGraph* canvas) override;
    void OnSize(int32_t width, int32_t height) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"InfoTextEx"; }
    void OnPositionChanged() override {}
    // A new font (the settings, Ctrl and the wheel) wraps the message again.
    void LayoutLines() override { RewrapInfoLines(); }
    int GetAutoFitRowCount() override { return 0; }

    // 20 shows one message, 21 a status text of lines; others as any display.
    void OnEvent(IEvent* event) override;

    // A line of the message, as the painter takes it.
    void AddInfoLine(std::wstring_view text);
    void RewrapInfoLines();
    const LyricsLineList& GetInfoLines() const { return m_infoLines; }
    const LyricsLineList& GetWrappedLines() const { return m_wrapped; }

private:
    LyricsLineList m_wrapped;
    LyricsLineList m_infoLines;
    CEventSubscription m_infoEvents;
};
