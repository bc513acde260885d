#include "MPShared/app/common_cmd_handler.h"

#include "MPShared/app/app_globals.h"
#include "MPShared/display/lyric_show_obj.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/host/host_events.h"
#include "MPShared/online/version_check.h"
#include "base/shell.h"
#include "base/strings.h"
#include "base/web_text.h"
#include "base/win32/window_styles.h"
#include "gfx/raw_glyph_set.h"
#include "gfx/win32/gdiplus_graphics.h"
#include "lyrics/lyrics_location.h"
#include "skin/controls/skin_seek_ctrl.h"
#include "skin/skin_wnd.h"

#include <climits>
#include <cwchar>

namespace {

// Menu commands of the lyrics windows' menus.
enum : uint32_t {
    IDM_SIGN_UP = 1002,
    IDM_MINIMIZE_ALL = 40014,
    IDM_LYRICS_AS_TEXT = 40121,
    IDM_CHECK_UPDATES = 40125,
    IDM_ANTIALIAS = 40126,
    IDM_ALIGN_LEFT = 40135,
    IDM_ALIGN_CENTER = 40136,
    IDM_ALIGN_RIGHT = 40137,
    IDM_HOME_PAGE = 40139,
    IDM_LINK_5 = 40140,
    IDM_LINK_6 = 40141,
    IDM_FEEDBACK = 40142,
    IDM_LINK_13 = 40173,
    IDM_USE_BG_IMAGE = 40177,
    IDM_SKIN_COLOURS = 40185,
    IDM_KARAOKE = 40199,
    IDM_DRAW_NORMAL = 40200,
    IDM_DRAW_FADE_IN = 40201,
    IDM_DRAW_FADE_OUT = 40202,
    IDM_FLOATING_CLICK_THROUGH = 40223,
    IDM_FLOATING_LYRICS = 40227,
};

constexpr int kSeekStepMs = 2000;
constexpr int kLyricsOffsetStepMs = 500;
constexpr int kHueStep = 30;
constexpr int kMinFontHeight = 8;
constexpr int kMaxFontHeight = 192;

CAppGlobals& Globals() {
    return GetAppGlobals();
}

bool IsEditorCmd(uint32_t id) {
    return (id >= ID_JUMP && id <= ID_AUTO_FILL_LYR_INFO) || (id >= ID_EDIT_UNDO && id <= 60);
}

} // namespace

std::optional<std::wstring> ChangeFontTextHeight(const std::wstring& font, int delta, int minHeight,
                                                 int maxHeight) {
    const size_t first = font.find(L',');
    if (first == std::wstring::npos)
        return std::nullopt;
    const size_t second = font.find(L',', first + 1);
    const std::wstring field =
        font.substr(first + 1, second == std::wstring::npos ? std::wstring::npos : second - first - 1);
    wchar_t* end = nullptr;
    const long height = std::wcstol(field.c_str(), &end, 10);
    if (end == field.c_str())
        return std::nullopt;
    const long changed = height + delta;
    if (changed < minHeight || changed >= maxHeight)
        return std::nullopt;
    std::wstring text = font.substr(0, first + 1) + L" " + std::to_wstring(changed);
    if (second != std::wstring::npos)
        text += font.substr(second);
    return text;
}

int WrapHue(int hue, int delta) {
    int h = hue + delta;
    if (h >= 360)
        h -= 360;
    if (h < 0)
        h += 360;
    return h;
}

CMPCommonCmdHandler::CMPCommonCmdHandler(bool floating)
    : m_section(floating ? L"FloatingLyr" : L"LyrDispaly"),
      m_changeEvent(floating ? ET_FLOATING_DISPLAY_SETTING_CHANGED : ET_MAIN_DISPLAY_SETTING_CHANGED) {}

CMPCommonCmdHandler::~CMPCommonCmdHandler() = default;

HWND CMPCommonCmdHandler::Hwnd() const {
    return m_window ? m_window->GetHwnd() : nullptr;
}

int CMPCommonCmdHandler::Message(const wchar_t* english, UINT type) {
    return Globals().app->MsgBox(Tr(english).c_str(), type);
}

void CMPCommonCmdHandler::WriteSetting(const wchar_t* key, const wchar_t* value) {
    WriteProfileStringAndNotify(m_changeEvent, m_section.c_str(), key, value, true);
}

void CMPCommonCmdHandler::ToggleSetting(const wchar_t* key) {
    const int value = Globals().profile->GetInt(m_section.c_str(), key, 0);
    WriteProfileIntAndNotify(m_changeEvent, m_section.c_str(), key, value ? 0 : 1, true);
}

bool CMPCommonCmdHandler::ChangeFontHeight(int delta) {
    const std::wstring font = Globals().profile->GetString(m_section.c_str(), L"Font", L"");
    // Each way has its own limit: a font outside them may still come back towards them.
    const auto changed = delta > 0 ? ChangeFontTextHeight(font, delta, INT_MIN, kMaxFontHeight)
                                   : ChangeFontTextHeight(font, delta, kMinFontHeight, INT_MAX);
    if (changed)
        WriteSetting(L"Font", changed->c_str());
    return true;
}

void CMPCommonCmdHandler::ChangeHue(int delta) {
    CMPSkinFactory& factory = Globals().app->GetMPSkinFactory();
    const std::wstring section = factory.GetSkinName();
    const auto hue = uint32_t(Globals().profile->GetInt(section.c_str(), L"Hue", 0));
    const int h = WrapHue(int(hue % 360), delta);
    Globals().profile->WriteInt(section.c_str(), L"Hue", h);
    factory.AdjustHue(float(h), 0.5f, 0.5f);
}

void CMPCommonCmdHandler::ChangeLyricsOffset(int deltaMs) {
    if (m_window) {
        if (CUIObject* text = m_window->FindUIObjectByKind(L"LyricShowTxt")) {
            text->OnKeyDown(deltaMs > 0 ? VK_DOWN : VK_UP, 0);
            return;
        }
    }
    CTSData& document = *Globals().document;
    document.tags.offset += deltaMs;
    DispatchEventOfType(ET_PLAYBACK_POSITION_TICK);
    DispatchEventOfType(ET_LYRICS_TAGS_CHANGED);
    Globals().dispatcher->PostInfoTextEvent(
        Tr(deltaMs > 0 ? L"Lyrics Forward 0.5 Sec" : L"Lyrics Backward 0.5 Sec").c_str(), nullptr);
}

void CMPCommonCmdHandler::JumpToLine(bool next) {
    CTSData& document = *Globals().document;
    const int count = document.GetLineCount();
    if (count == 0)
        return;
    const int current = document.FindLineIndex(document.GetTimedLines());
    int target = next ? current + 1 : std::max(current - 1, 0);
    if (target >= count)
        return;
    // The position at which the line's start is the lyrics time.
    const LyricsLine* line = document.GetLine(target);
    Globals().player->Seek(int64_t(line->start) - document.tags.offset + document.delay);
}

void CMPCommonCmdHandler::ToggleMainWnd() {
    HWND window = Hwnd();
    if (!window)
        return;
    if (!IsIconic(window) && GetFocus() == window) {
        ShowWindow(window, SW_MINIMIZE);
        if (m_window->IsToolWindow())
            ShowWindow(window, SW_HIDE);
    } else {
        BringWindowToFront(window);
    }
}

std::wstring OpenableWebLink(int index, const wchar_t* suffix) {
    const std::wstring link = GetWebLink(index);
    if (link.empty())
        return {};
    // Hosts and the contact address come from the installation's settings: only web pages and the
    // contact's mail address are handed to the shell.
    std::wstring full = link + suffix;
    return IsOpenableUrl(full) ? full : std::wstring();
}

void CMPCommonCmdHandler::OpenWebLink(int index, const wchar_t* suffix) {
    const std::wstring link = OpenableWebLink(index, suffix);
    if (!link.empty())
        ShellOpen(Hwnd(), link.c_str());
}

void CMPCommonCmdHandler::ToggleAntialias() {
    CProfile& settings = *Globals().profile;
    bool on = !IsTrueText(settings.GetString(L"Tunestrand", L"Antialias", L"").c_str());
    if (on && !IsGdiplusAvailable()) {
        if (Message(L"Antialiasing needs Gdiplus.dll, do you want to download it?",
                    MB_ICONQUESTION | MB_YESNO) == IDYES) {
            OpenWebLink(8);
            return;
        }
    }
    GfxRaw::SetAntialias(on);
    WriteProfileIntAndNotify(ET_SETTING_CHANGED, L"Tunestrand", L"Antialias", on ? 1 : 0, true);
}

void CMPCommonCmdHandler::EditWithExternalEditor() {
    CTSData& document = *Globals().document;
    if (document.locationKind != kLocationFile) {
        Message(L"Embedded lyrics can not be edited with external editors.");
        return;
    }
    if (!document.HasLyrics() || !Globals().app->QuerySaveLyrics())
        return;
    std::wstring notepad;
    GetNotepadPath(notepad);
    const std::wstring editor = GetProfilePath(L"Tunestrand", L"LyricsEditor", notepad.c_str());
    const std::wstring parameter = L"\"" + document.location + L"\"";
    ShellOpenWithParams(Hwnd(), editor.c_str(), parameter.c_str());
}

bool CMPCommonCmdHandler::OnSkinCommand(uint32_t id) {
    CAppGlobals& globals = Globals();
    CPlayer& player = *globals.player;
    HWND window = Hwnd();
    if (IsEditorCmd(id)) {
        globals.dispatcher->Dispatch(new CEventLyricsEditorCmd(id));
        return true;
    }
    switch (id) {
    case ID_MINIMIZE: ShowWindow(window, SW_MINIMIZE); return true;
    case ID_MAXIMIZE: ShowWindow(window, IsZoomed(window) ? SW_RESTORE : SW_MAXIMIZE); return true;
    case ID_CLOSE: PostMessageW(window, WM_CLOSE, 0, 0); return true;
    case ID_QUIT: globals.msgWnd->PostQuit(); return true;
    case ID_MENU:
        if (m_window) {
            POINT cursor = {};
            GetCursorPos(&cursor);
            m_window->OnContextMenu(cursor.x, cursor.y);
        }
        return true;
    case ID_PLAY: player.Play(); return true;
    case ID_PLAYPAUSE: player.PlayPause(); return true;
    case ID_PAUSE:
        if (player.GetPlayState() == TS_PLAY_STATE_PLAYING)
            player.Pause();
        else if (player.GetPlayState() == TS_PLAY_STATE_PAUSED)
            player.Play();
        return true;
    case ID_STOP: player.Stop(); return true;
    case ID_PREVIOUS: player.Previous(); return true;
    case ID_NEXT: player.Next(); return true;
    case ID_BACKWARD: player.Seek(std::max(player.GetPosition() - kSeekStepMs, 0) / 1000 * 1000); return true;
    case ID_FORWARD: player.Seek((int64_t(player.GetPosition()) + kSeekStepMs) / 1000 * 1000); return true;
    case ID_SEEK:
        if (m_window)
            if (auto* slider = static_cast<CSkinSeekCtrl*>(m_window->FindUIObjectById(ID_SEEK, L"SeekCtrl")))
                player.Seek(slider->GetScrollPos());
        return true;
    case ID_J_PREV_LINE:
    case ID_J_NEXT_LINE: JumpToLine(id == ID_J_NEXT_LINE); return true;
    case ID_FONT_SIZE_INC:
    case ID_FONT_SIZE_DEC: return ChangeFontHeight(id == ID_FONT_SIZE_INC ? 1 : -1);
    case ID_CLR_PREV_HUE:
    case ID_CLR_NEXT_HUE: ChangeHue(id == ID_CLR_NEXT_HUE ? kHueStep : -kHueStep); return true;
    case ID_FORWARD_LYRICS:
    case ID_BACKWARD_LYRICS:
        ChangeLyricsOffset(id == ID_FORWARD_LYRICS ? kLyricsOffsetStepMs : -kLyricsOffsetStepMs);
        return true;
    case ID_NEW_LRC: globals.app->NewLyrics(); return true;
    case ID_SAVE_LRC:
        // Saving under a new name comes with the save dialog; a changed timing level is kept by the
        // document's own save meanwhile.
        DispatchEventOfType(ET_LYRICS_SAVING);
        globals.app->SaveLyrics();
        return true;
    case ID_EXTERNAL_LYR_EDIT: EditWithExternalEditor(); return true;
    case CMD_TOGGLE_MP: ToggleMainWnd(); return true;
    case CMD_RELOAD_LYR: PostSongChangedEvent(); return true;
    case CMD_FLOATING_LYRICS: {
        const bool on = !globals.app->GetFloatingWnd();
        globals.profile->WriteInt(L"Tunestrand", L"FloatingLyr", on ? 1 : 0);
        globals.app->ShowFloatingWnd(on);
        return true;
    }
    }
    // The dialogs (rating, lyrics information, search, save as, upload, preferences, copy), help, the
    // editor and the editing and album-art menus come later.
    return false;
}

bool CMPCommonCmdHandler::OnMenuCommand(uint32_t id) {
    CAppGlobals& globals = Globals();
    switch (id) {
    case IDM_MINIMIZE_ALL:
        if (!GetParent(globals.app->GetMainWnd()->GetHwnd()))
            globals.app->GetMPSkinFactory().MinimizeAllWnds(false);
        return true;
    case IDM_LYRICS_AS_TEXT: {
        const std::wstring path = GetDataFolder() + L"TempTxtLyrics.txt";
        if (globals.document->SaveAsTextFile(path.c_str(), true) == 0)
            ShellOpen(Hwnd(), path.c_str());
        return true;
    }
    case IDM_ANTIALIAS: ToggleAntialias(); return true;
    case IDM_CHECK_UPDATES: CheckNewVersion(*globals.downloadMgr); return true;
    case IDM_ALIGN_LEFT:
    case IDM_ALIGN_CENTER:
    case IDM_ALIGN_RIGHT: {
        static const wchar_t* const names[] = {L"left", L"center", L"right"};
        WriteSetting(L"LyrAlign", names[id - IDM_ALIGN_LEFT]);
        return true;
    }
    case IDM_HOME_PAGE: OpenWebLink(0); return true;
    case IDM_LINK_5: OpenWebLink(5); return true;
    case IDM_LINK_6: OpenWebLink(6); return true;
    case IDM_FEEDBACK: OpenWebLink(15, L"?subject=feedback"); return true;
    case IDM_LINK_13: OpenWebLink(13); return true;
    case IDM_SIGN_UP: OpenWebLink(12); return true;
    case IDM_USE_BG_IMAGE: ToggleSetting(L"UseBgImage"); return true;
    case IDM_SKIN_COLOURS: WriteSetting(L"ReloadSkinDefClrTheme", L"1"); return true;
    case IDM_KARAOKE: ToggleSetting(L"Karaoke"); return true;
    case IDM_DRAW_NORMAL:
    case IDM_DRAW_FADE_IN:
    case IDM_DRAW_FADE_OUT:
        WriteSetting(L"LyrDrawOpt", LyrDrawOptToText(int32_t(id - IDM_DRAW_NORMAL)));
        return true;
    case IDM_FLOATING_CLICK_THROUGH:
        if (CSkinWnd* floating = globals.app->GetFloatingWnd())
            floating->OnCommand(IDM_CLICK_THROUGH, 0);
        return true;
    }
    // About, login, hue and colour dialogs, the background-picture folder, the embedded-
    // lyrics and album-art dialogs, menu items mapped to commands by the hotkey table and the encoding
    // menu come later.
    return false;
}

bool CMPCommonCmdHandler::OnCtrlNotify(const IUIObjNotify& notification) {
    return notification.cmdId == ID_SEEK;
}

bool CMPCommonCmdHandler::GetCheckState(uint32_t id, bool& checked) {
    if (id == IDM_KARAOKE) {
        checked = Globals().profile->GetInt(m_section.c_str(), L"Karaoke", 0) != 0;
        return true;
    }
    if (id == IDM_FLOATING_LYRICS) {
        checked = Globals().app->GetFloatingWnd() != nullptr;
        return true;
    }
    return false;
}

bool CMPCommonCmdHandler::GetRadioState(uint32_t groupFirstId, uint32_t& checkedId) {
    CProfile& settings = *Globals().profile;
    if (groupFirstId == IDM_ALIGN_LEFT) {
        const int align =
            LyrAlignFromText(settings.GetString(m_section.c_str(), L"LyrAlign", L"center").c_str());
        checkedId = IDM_ALIGN_LEFT + uint32_t(align);
        return true;
    }
    if (groupFirstId == IDM_DRAW_NORMAL) {
        const int option =
            LyrDrawOptFromText(settings.GetString(m_section.c_str(), L"LyrDrawOpt", L"fadein").c_str());
        checkedId = option == LDO_NORMAL   ? IDM_DRAW_NORMAL
                    : option == LDO_FADEIN ? IDM_DRAW_FADE_IN
                                           : IDM_DRAW_FADE_OUT;
        return true;
    }
    return false;
}
