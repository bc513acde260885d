/*
 * Shows one property of the playing song at a time and steps through a list of them. SetProperty
 * turns the skin's list into codes, UpdateText asks the player for the value of the current code,
 * and FormatMediaInfo words it. The timer moves m_index on; song events refresh the text without
 * moving it. The list has to be set before OnCreate, which decides there whether a timer is
 * needed.
 */
#include "MPShared/shell/media_info_text_ctrl.h"

#include "MPShared/host/player.h"
#include "base/language.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <cstdio>
#include <cwchar>

namespace {

// These values are passed to the player's GetSongField, so they cannot be renumbered here alone.
enum MediaInfoCode : int {
    MI_ARTIST = 0,
    MI_ALBUM = 1,
    MI_TITLE = 2,
    MI_FILE_SIZE = 8,
    MI_BIT_RATE = 18,
    MI_CHANNELS = 20,
};

struct MediaInfoRow {
    const wchar_t* name;
    int code;
};

// Read in both directions: from the skin's name to the code, and from the code to the title shown
// in front of the value.
const MediaInfoRow kMediaInfo[] = {
    {L"Artist", MI_ARTIST},
    {L"Album", MI_ALBUM},
    {L"Title", MI_TITLE},
    {L"Track", 3},
    {L"Year", 4},
    {L"Genre", 5},
    {L"File Size", MI_FILE_SIZE},
    {L"File Format", 16},
    {L"Bit rate", MI_BIT_RATE},
    {L"Channels", MI_CHANNELS},
    {L"Sample rate", 21},
};

const wchar_t* MediaInfoName(int code) {
    for (const MediaInfoRow& row : kMediaInfo) {
        if (row.code == code)
            return row.name;
    }
    return L"Title";
}

// Reads the leading number of the text; a text that starts with none counts as 0.
int64_t ValueNumber(const std::wstring& value) {
    return int64_t(std::wcstoll(value.c_str(), nullptr, 10));
}

} // namespace

int MediaInfoCodeFromName(std::wstring_view name) {
    for (const MediaInfoRow& row : kMediaInfo) {
        if (SkinNameEqual(name, row.name))
            return row.code;
    }
    return MI_TITLE;
}

std::wstring FormatDecimalTrimmed(double value) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.1f", value);
    std::wstring text = buffer;
    // The decimal point stops the loop, so zeros of the whole part survive: 100 is printed as
    // "100.0", cut to "100." and then to "100".
    while (!text.empty() && text.back() == L'0')
        text.pop_back();
    if (!text.empty() && text.back() == L'.')
        text.pop_back();
    return text;
}

std::wstring FormatMediaInfo(int code, const std::wstring& value, bool showTitle) {
    std::wstring text = showTitle ? std::wstring(MediaInfoName(code)) + L": " : std::wstring();
    switch (code) {
    // The value is a channel count. Anything but 1 reads as stereo, an empty value included.
    case MI_CHANNELS: text += TranslateText(ValueNumber(value) == 1 ? L"Mono" : L"Stereo"); break;
    // Bits per second in thousands: "128000" becomes "128Kbps".
    case MI_BIT_RATE: text += FormatDecimalTrimmed(double(ValueNumber(value)) / 1000) + L"Kbps"; break;
    // Bytes in units of 1024 * 1024: "3670016" becomes "3.5M".
    case MI_FILE_SIZE: text += FormatDecimalTrimmed(double(ValueNumber(value)) / 1048576) + L"M"; break;
    default: text += value; break;
    }
    return text;
}

CMediaInfoTextCtrl::~CMediaInfoTextCtrl() {
    if (m_window)
        m_window->UnregisterTimers(this);
}

bool CMediaInfoTextCtrl::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CSkinStaticText::SetProperty(name, value))
        return true;
    if (!name)
        return false;
    const std::wstring_view text = value ? value : L"";
    if (SkinNameEqual(name, L"MediaInfoType")) {
        m_codes.clear();
        // Splits at each bar and trims blanks: "Artist | Bit rate" gives codes 0 and 18. The body
        // runs at least once, so even an empty text puts one entry, the title, into the list.
        for (std::wstring_view rest = text;;) {
            const size_t bar = rest.find(L'|');
            std::wstring_view part = rest.substr(0, bar);
            while (!part.empty() && (part.front() == L' ' || part.front() == L'\t'))
                part.remove_prefix(1);
            while (!part.empty() && (part.back() == L' ' || part.back() == L'\t'))
                part.remove_suffix(1);
            m_codes.push_back(MediaInfoCodeFromName(part));
            if (bar == std::wstring_view::npos)
                break;
            rest.remove_prefix(bar + 1);
        }
    } else if (SkinNameEqual(name, L"SwitchTime")) {
        m_switchTime = ParseSkinInt(text);
    } else if (SkinNameEqual(name, L"ShowTitle")) {
        m_showTitle = ParseSkinBool(text);
    } else {
        return false;
    }
    return true;
}

void CMediaInfoTextCtrl::OnCreate() {
    CSkinStaticText::OnCreate();
    m_events.Subscribe(this, {ET_SONG_CHANGED, ET_ALBUM_ART_CHANGED});
    // A single property never changes by itself and needs no timer. The lower bound of 1 matters
    // because a negative time would turn into a huge unsigned one.
    if (m_codes.size() > 1 && m_window)
        m_switchTimer = m_window->RegisterTimer(this, uint32_t(std::max(m_switchTime, 1)));
    UpdateText();
}

void CMediaInfoTextCtrl::UpdateText() {
    if (m_codes.empty())
        return;
    // The list may have been replaced by a shorter one since the index was last moved.
    if (m_index >= m_codes.size())
        m_index = 0;
    const int code = m_codes[m_index];
    const CPlayer* player = ProgramWide<CPlayer>::Find();
    // Without a player the value is empty, and just the title part remains if it is switched on.
    SetText(FormatMediaInfo(code, player ? player->GetSongField(code) : std::wstring(), m_showTitle));
}

void CMediaInfoTextCtrl::OnTimer(uint32_t timerId) {
    // An id of 0 means that no switch timer was registered. Other timers belong to the base class
    // and are passed on to it.
    if (timerId != 0 && timerId == m_switchTimer) {
        if (++m_index >= m_codes.size())
            m_index = 0;
        UpdateText();
        Invalidate();
        return;
    }
    CSkinScrollText::OnTimer(timerId);
}

void CMediaInfoTextCtrl::OnEvent(IEvent* event) {
    if (event && (event->type == ET_SONG_CHANGED || event->type == ET_ALBUM_ART_CHANGED)) {
        UpdateText();
        Invalidate();
    }
}

bool CMediaInfoTextCtrl::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CSkinScrollText::IsKindOf(kind);
}
