#pragma once

// "MediaInfoText": properties of the playing media (artist, bit rate, channels...), one at a time from
// a configured list, switching on a timer when the list holds more than one.

#include "MPShared/display/event_subscription.h"
#include "base/events.h"
#include "skin/controls/skin_static_text.h"

#include <string>
#include <string_view>
#include <vector>

// The code of a property name ("Artist" 0 ... "Sample rate" 21); an unknown name is the title (2).
int MediaInfoCodeFromName(std::wstring_view name);
// "%.1f" without trailing zeros and point: 128 "128", 96.5 "96.5".
std::wstring FormatDecimalTrimmed(double value);
// The shown text of a code and its value text as the player gives it, with "Name: " in front when asked.
std::wstring FormatMediaInfo(int code, const std::wstring& value, bool showTitle);

class CMediaInfoTextCtrl : public CSkinScrollText, public IEventHandler {
public:
    CMediaInfoTextCtrl() = default;
    ~CMediaInfoTextCtrl() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    void OnTimer(uint32_t timerId) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"MediaInfoText"; }

    void OnEvent(IEvent* event) override;
    void UpdateText();

    const std::vector<int>& GetCodes() const { return m_codes; }
    uint32_t GetSwitchTimer() const { return m_switchTimer; }

private:
    std::vector<int> m_codes;
    size_t m_index = 0;
    int32_t m_switchTime = 5000;
    bool m_showTitle = true;
    uint32_t m_switchTimer = 0;
    CEventSubscription m_events;
};
