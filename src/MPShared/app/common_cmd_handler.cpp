/*
 * Carries out the commands shared by the lyrics windows: playback, saving, embedded lyrics,
 * display settings, links and dialogs. A menu id enters through OnMenuCommand, which handles its
 * own ids, translates others into skin commands for OnSkinCommand, and finally tries the id as a
 * character encoding. Each handler serves one kind of window, chosen at construction, and that
 * choice fixes the settings section it writes and the event it raises. The document, player and
 * settings come from the program's globals, and dialogs go through the replaceable table. The
 * handlers answer whether an id was theirs, not whether the action succeeded, so a cancelled
 * dialog still counts as handled.
 */
#include "MPShared/app/common_cmd_handler.h"

#include "MPShared/app/app_globals.h"
#include "MPShared/app/command_dialogs.h"
#include "MPShared/display/lyric_show_settings.h"
#include "MPShared/shell/mp_hotkey.h"
#include "MPShared/shell/mp_skin_menu.h"
#include "MPShared/display/lyric_show_obj.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/host/host_events.h"
#include "MPShared/online/version_check.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/shell.h"
#include "base/strings.h"
#include "base/web_text.h"
#include "base/win32/window_styles.h"
#include "gfx/raw_glyph_set.h"
#include "gfx/win32/gdiplus_graphics.h"
#include "lyrics/encoding_menu.h"
#include "lyrics/lyrics_location.h"
#include "lyrics/lyrics_parser.h"
#include "lyrics/search/song_key.h"
#include "skin/controls/skin_seek_ctrl.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <climits>
#include <cwchar>

namespace {

// Menu commands of the lyrics windows' menus.
enum : uint32_t {
    IDM_SIGN_UP = 1002,
    IDM_BG_PIC_FOLDER = 1088,
    IDM_ABOUT = 40013,
    IDM_MINIMIZE_ALL = 40014,
    IDM_LYRICS_AS_TEXT = 40121,
    IDM_CHECK_UPDATES = 40125,
    IDM_ANTIALIAS = 40126,
    IDM_LOAD_EMBEDDED = 40128,
    IDM_SAVE_EMBEDDED = 40129,
    // The three alignment ids must stay consecutive and in this order: the code subtracts the
    // first one to index a list of names and adds an alignment number to it to find the checked
    // item.
    IDM_ALIGN_LEFT = 40135,
    IDM_ALIGN_CENTER = 40136,
    IDM_ALIGN_RIGHT = 40137,
    IDM_HOME_PAGE = 40139,
    IDM_LINK_5 = 40140,
    IDM_LINK_6 = 40141,
    IDM_FEEDBACK = 40142,
    IDM_LOGIN = 40172,
    IDM_LINK_13 = 40173,
    IDM_REMOVE_EMBEDDED = 40174,
    IDM_USE_BG_IMAGE = 40177,
    IDM_SKIN_COLOURS = 40185,
    IDM_KARAOKE = 40199,
    // These three must stay consecutive too, because the distance from the first is passed on as
    // the drawing option.
    IDM_DRAW_NORMAL = 40200,
    IDM_DRAW_FADE_IN = 40201,
    IDM_DRAW_FADE_OUT = 40202,
    IDM_ALBUM_ART = 40216,
    IDM_FLOATING_CLICK_THROUGH = 40223,
    IDM_HUE = 40224,
    IDM_HUE_FLOATING = 40225,
    IDM_TAG_COLOUR = 40266,
    IDM_FOCUS_LINE_COLOUR = 40268,
    IDM_FLOATING_LYRICS = 40227,
};

constexpr int kSeekStepMs = 2000;
constexpr int kLyricsOffsetStepMs = 500;
// Twelve steps of 30 degrees go once round the colour circle.
constexpr int kHueStep = 30;
// The lower limit can be reached, the upper one cannot: growing by 1 stops at 191, shrinking by 1
// stops at 8.
constexpr int kMinFontHeight = 8;
constexpr int kMaxFontHeight = 192;

CAppGlobals& Globals() {
    return GetAppGlobals();
}

CommandDialogs& Dialogs() {
    return GetCommandDialogs();
}

// English source texts, kept untranslated here because Tr looks up the translation when the
// message is shown.
constexpr const wchar_t* kNoLyrics = L"No Lyrics file was opened.";
constexpr const wchar_t* kNoEmbedding = L"This file doesn't support embedded lyrics.";

// Judges by the name alone, ignoring case. The length test comes first, so that stepping back four
// characters cannot leave a shorter string.
bool IsMp3(const std::wstring& path) {
    return path.size() >= 4 && _wcsicmp(path.c_str() + path.size() - 4, L".mp3") == 0;
}

// Tells whether the text needs more than ASCII. Its callers use this to decide if the encoding
// matters at all: "abc" passes, while one "é" (233) is enough to answer true.
bool HasNonAscii(const std::wstring& text) {
    for (const wchar_t c : text) {
        if (unsigned(c) > 127)
            return true;
    }
    return false;
}

// The encoding the dialog starts with: the document's UTF-16 or UTF-8, else its 8-bit encoding.
int PresetEncoding(const CTSData& document) {
    // Two numberings meet here: kFileEncoding values say how the file is stored, kEncoding values
    // are what the encoding dialog works with. They must not be mixed.
    if (document.fileEncoding == kFileEncodingUtf16Le)
        return kEncodingUtf16Le;
    if (document.fileEncoding == kFileEncodingUtf8)
        return kEncodingUtf8;
    return document.tags.encodingIndex;
}

// Null for any other type, so callers must test the result before using it as text.
const wchar_t* ExtensionOfFileType(int fileType) {
    switch (fileType) {
    case kFileTypeLrc: return L".lrc";
    case kFileTypeTxt: return L".txt";
    case kFileTypeSnc: return L".snc";
    }
    return nullptr;
}

// Callers append a file name directly to the result, so the folder has to end with its separator.
std::wstring SongFolder(const std::wstring& songPath) {
    std::wstring folder;
    GetFileDirStr(songPath.c_str(), folder);
    return folder;
}

bool IsEditorCmd(uint32_t id) {
    // Ids inside these two ranges go to the lyrics editor before OnSkinCommand reaches its switch.
    // A new command numbered within either range would therefore never arrive at a case of its
    // own.
    return (id >= ID_JUMP && id <= ID_AUTO_FILL_LYR_INFO) || (id >= ID_EDIT_UNDO && id <= 60);
}

} // namespace

std::optional<std::wstring> ChangeFontTextHeight(const std::wstring& font, int delta, int minHeight,
                                                 int maxHeight) {
    // The height is the second comma-separated field. With "Arial, 12, 400" and a delta of 1, the
    // commas are at 5 and 9, the field is " 12", and the result is "Arial, 13, 400". A font text
    // without a comma gives no result.
    const size_t first = font.find(L',');
    if (first == std::wstring::npos)
        return std::nullopt;
    const size_t second = font.find(L',', first + 1);
    // Without a second comma the field runs to the end of the text, and nothing is appended after
    // the new height.
    const std::wstring field =
        font.substr(first + 1, second == std::wstring::npos ? std::wstring::npos : second - first - 1);
    wchar_t* end = nullptr;
    const long height = std::wcstol(field.c_str(), &end, 10);
    // wcstol leaves end at the start when it finds no digits. This tells an unreadable field from
    // a real height of 0.
    if (end == field.c_str())
        return std::nullopt;
    const long changed = height + delta;
    // The range is half open: minHeight itself is allowed, maxHeight is not.
    if (changed < minHeight || changed >= maxHeight)
        return std::nullopt;
    // One space is put before the number, whatever spacing the old field had; the name and the
    // fields after the height are copied unchanged.
    std::wstring text = font.substr(0, first + 1) + L" " + std::to_wstring(changed);
    if (second != std::wstring::npos)
        text += font.substr(second);
    return text;
}

// Corrects by one turn at most, so hue must be 0 to 359 and delta no larger than a full turn. 350
// + 30 gives 380 and wraps to 20; 10 - 30 gives -20 and wraps to 340.
int WrapHue(int hue, int delta) {
    int h = hue + delta;
    if (h >= 360)
        h -= 360;
    if (h < 0)
        h += 360;
    return h;
}

int FileTypeOfTimingLevel(int timingLevel) {
    // Lyrics without timing fit a plain text file; any higher level needs the LRC format to keep
    // its times.
    return timingLevel <= kTimingUntimed ? kFileTypeTxt : kFileTypeLrc;
}

std::wstring ProposedLyricsName(const std::wstring& location, const std::wstring& artist,
                                const std::wstring& title, int fileType) {
    // Null for an unknown type: an existing file then keeps its extension, and a name made of tags
    // gets none.
    const wchar_t* extension = ExtensionOfFileType(fileType);
    // Lyrics that already have a file are proposed beside it under the same name, so "a.txt" saved
    // as LRC becomes "a.lrc" in the same folder. An embedded location is no existing file and
    // falls through to the tags.
    if (!location.empty() && FileExists(location.c_str())) {
        std::wstring name = location;
        if (extension)
            ReplaceFileExt(name, extension);
        return name;
    }
    // Tags come from the lyrics file or a server: they name one file, never a folder, and a dot in
    // them is no extension.
    return MakeSafeFileNameComponent(artist.empty() ? title : artist + L" - " + title) +
           (extension ? extension : L"");
}

std::wstring AlbumArtTarget(const std::wstring& songPath, const std::wstring& album,
                            const std::wstring& pictureExt) {
    // The extension is appended as it comes and must bring its own dot. For a song in "D:\M\" with
    // no album name, a ".png" picture gives "D:\M\Folder.png".
    return SongFolder(songPath) + MakeSafeFileNameComponent(album.empty() ? L"Folder" : album) + pictureExt;
}

std::wstring QuotedParameter(const std::wstring& path) {
    // The quotes keep a path with spaces together as one command-line argument.
    return L"\"" + path + L"\"";
}

// Asks for an encoding (advanced mode only) and a path, saves, and links the file to its song.
// Returns 1 after saving or when there are no lyrics, and 0 when the user cancels, the chosen name
// has another extension, or saving fails.
int SaveLyricsAs(CSkinWnd* parent, int fileType, bool advanced) {
    CAppGlobals& globals = Globals();
    CTSData& document = *globals.document;
    const auto message = [&](const std::wstring& text) {
        globals.app->MsgBox(text.c_str(), MB_ICONINFORMATION | MB_OK);
    };
    if (!document.HasLyrics()) {
        message(Tr(kNoLyrics));
        return 1;
    }
    std::wstring text;
    // This plain text is never written to the file: it feeds the preview of the encoding dialog
    // and the test for non-ASCII characters.
    document.FormatText(text, kFileTypeTxt, true);
    int saveMode = kFileEncodingCodePage;
    if (advanced) {
        int encoding = PresetEncoding(document);
        if (!Dialogs().selectEncoding(parent, text, encoding))
            return 0;
        // Big-endian UTF-16 previews without loss: it is saved as the UTF-16 that keeps everything.
        if (encoding == kEncodingUtf16Be)
            encoding = kEncodingUtf16Le;
        // The tags carry the chosen encoding as well as saveMode, because the code-page mode alone
        // does not say which code page is meant.
        CTSData::SetEncodingByIndex(document.tags, encoding);
        saveMode = encoding == kEncodingUtf16Le ? kFileEncodingUtf16Le
                   : encoding == kEncodingUtf8  ? kFileEncodingUtf8
                                                : kFileEncodingCodePage;
    } else if (HasNonAscii(text)) {
        // Without the dialog nobody has picked an encoding, so text beyond ASCII is stored as
        // UTF-16, which holds every character. Pure ASCII stays in the code page.
        saveMode = kFileEncodingUtf16Le;
    }

    std::wstring proposed =
        ProposedLyricsName(document.location, document.tags.artist, document.tags.title, fileType);
    // An existing file is proposed as it is. Otherwise the download settings choose folder and
    // name: for the song "D:\M\x.mp3" and the proposal "A - B.lrc", song folder and song name
    // together give "D:\M\x.lrc".
    if (!FileExists(proposed.c_str())) {
        std::wstring folder = SongFolder(proposed);
        const std::wstring song = document.songPath;
        // "DownSaveInSongDir" 0 means the song's folder (the download settings read it so too); a name
        // made of tags has no folder and goes beside the song as well.
        if (folder.empty() || ProgramWide<CProfile>::Get().GetInt(L"Download", L"DownSaveInSongDir", 1) == 0)
            folder = SongFolder(song);
        std::wstring name = GetFileName(proposed.c_str());
        if (ProgramWide<CProfile>::Get().GetInt(L"Download", L"DownSaveName", 0) == 1 && !song.empty()) {
            // The extension is taken from the proposal before the name is replaced, so that the
            // song's own extension does not end up on the lyrics file.
            std::wstring extension = GetFileExt(name.c_str());
            name = GetFileName(song.c_str());
            ReplaceFileExt(name, extension);
        }
        proposed = folder + name;
    }

    // Pairs of label and pattern separated by NULs, with the literal's own terminator closing the
    // list. It is static because the choice below stores just a pointer to it.
    static const wchar_t kFilters[] = L"All supported files (*.lrc; *.txt; *.snc)\0*.lrc;*.txt;*.snc\0"
                                      L"LRC Lyrics File (*.lrc)\0*.lrc\0Text File (*.txt)\0*.txt\0"
                                      L"Snc File (*.snc)\0*.snc\0";
    SaveFileChoice choice;
    choice.title = Tr(L"Save As");
    choice.initialPath = proposed;
    choice.filters = kFilters;
    // Counts the filter pairs above from 1, so their order and these numbers must change together.
    choice.filterIndex = fileType == kFileTypeSnc   ? 4
                         : fileType == kFileTypeTxt ? 3
                         : fileType == kFileTypeLrc ? 2
                                                    : 1;
    std::wstring path;
    if (!Dialogs().saveFile(parent, choice, path))
        return 0;
    // From here the path the user chose decides, not fileType, which merely shaped the proposal. A
    // name typed with ".txt" is judged as text even when LRC was proposed.
    const int type = GetLyricsFileType(path.c_str());
    if (type != kFileTypeLrc && type != kFileTypeTxt && type != kFileTypeSnc)
        return 0;
    bool keepsLocation = false;
    const int result = document.SaveAs(path.c_str(), saveMode, keepsLocation);
    if (result != 0) {
        message(TranslatedErrorText(result));
        return 0;
    }
    // Only when SaveAs reports that the document keeps this location is the file recorded as the
    // song's lyrics; otherwise later searches would be tied to a file the document does not use.
    if (keepsLocation) {
        // Saved as the song changes, the lyrics still belong to the song they were shown with.
        const bool playing = document.songPath.empty() || document.songPath == globals.player->GetSongPath();
        globals.localSearch->SetAssociation(
            playing ? globals.player->GetSongKey()
                    : MakeSongKey(document.songPath, document.tags.artist + L" - " + document.tags.title),
            path);
    }
    return 1;
}

CMPCommonCmdHandler::CMPCommonCmdHandler(bool floating)
    : m_section(floating ? L"FloatingLyr" : L"LyrDispaly"),
      m_changeEvent(floating ? ET_FLOATING_DISPLAY_SETTING_CHANGED : ET_MAIN_DISPLAY_SETTING_CHANGED) {}

CMPCommonCmdHandler::~CMPCommonCmdHandler() = default;

HWND CMPCommonCmdHandler::Hwnd() const {
    // Null while no window is attached; the shell calls then run without a parent, and
    // ToggleMainWnd does nothing.
    return m_window ? m_window->GetHwnd() : nullptr;
}

int CMPCommonCmdHandler::Message(const wchar_t* english, UINT type) {
    return Globals().app->MsgBox(Tr(english).c_str(), type);
}

void CMPCommonCmdHandler::WriteSetting(const wchar_t* key, const wchar_t* value) {
    // Writes to this window's section and raises its own event, so that the main and the floating
    // window keep separate display settings.
    WriteProfileStringAndNotify(m_changeEvent, m_section.c_str(), key, value, true);
}

void CMPCommonCmdHandler::ToggleSetting(const wchar_t* key) {
    // A missing value reads as 0, so the first toggle switches the setting on. Any non-zero value
    // turns into 0.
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
    // True even when the limit was reached or the font text could not be read: the command was
    // still recognised.
    return true;
}

void CMPCommonCmdHandler::ChangeHue(int delta) {
    CMPSkinFactory& factory = Globals().app->GetMPSkinFactory();
    // The hue is stored per skin, with the skin's name as the section, so each skin remembers its
    // own.
    const std::wstring section = factory.GetSkinName();
    const auto hue = uint32_t(Globals().profile->GetInt(section.c_str(), L"Hue", 0));
    // The unsigned remainder is 0 to 359 even for an odd or negative stored value, which is the
    // range WrapHue needs. A stored 710 becomes 350, and one step forward gives 20.
    const int h = WrapHue(int(hue % 360), delta);
    Globals().profile->WriteInt(section.c_str(), L"Hue", h);
    factory.AdjustHue(float(h), 0.5f, 0.5f);
}

void CMPCommonCmdHandler::ChangeLyricsOffset(int deltaMs) {
    if (m_window) {
        if (CUIObject* text = m_window->FindUIObjectByKind(L"LyricShowTxt")) {
            // A window with a lyrics text control leaves the change to that control by sending it
            // the matching arrow key. Returning here keeps the offset from being changed a second
            // time below.
            text->OnKeyDown(deltaMs > 0 ? VK_DOWN : VK_UP, 0);
            return;
        }
    }
    CTSData& document = *Globals().document;
    document.tags.offset += deltaMs;
    // The offset moves the lyrics time although the song has not moved, so a position tick makes
    // listeners work out the current line again at once.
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
    // Turns lyrics time back into play position. A line starting at 10000 with an offset of 500
    // and no delay is reached by seeking to 9500. The 64-bit start keeps the sum from overflowing.
    Globals().player->Seek(int64_t(line->start) - document.tags.offset + document.delay);
}

void CMPCommonCmdHandler::ToggleMainWnd() {
    HWND window = Hwnd();
    if (!window)
        return;
    // The window is put away only if the user is in it; one that is minimised, or open behind
    // others, comes to the front instead.
    if (!IsIconic(window) && GetFocus() == window) {
        ShowWindow(window, SW_MINIMIZE);
        // A tool window has no taskbar button to shrink into, so it is hidden as well.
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
    // Read as text because the setting may hold a word as well as a number; it is written back as
    // 1 or 0.
    bool on = !IsTrueText(settings.GetString(L"Tunestrand", L"Antialias", L"").c_str());
    // The systems without anti-aliasing (Windows 95, NT 4) cannot load this library: no test for them.
    if (on && !IsGdiplusAvailable()) {
        if (Message(L"Antialiasing needs Gdiplus.dll, do you want to download it?",
                    MB_ICONQUESTION | MB_YESNO) == IDYES) {
            OpenWebLink(8);
            // Leaves the setting as it was while the user fetches the library. Answering no
            // carries on and stores the new value.
            return;
        }
    }
    // The drawing code is switched before the event goes out, so listeners that redraw on it
    // already use the new mode.
    GfxRaw::SetAntialias(on);
    WriteProfileIntAndNotify(ET_SETTING_CHANGED, L"Tunestrand", L"Antialias", on ? 1 : 0, true);
}

void CMPCommonCmdHandler::EditWithExternalEditor() {
    CTSData& document = *Globals().document;
    // An external program can open a file but not lyrics that live inside a song, so embedded ones
    // are refused with a message.
    if (document.locationKind != kLocationFile) {
        Message(L"Embedded lyrics can not be edited with external editors.");
        return;
    }
    // Unsaved edits are offered for saving before the editor starts, because the editor reads the
    // file and not the document in memory. If the query answers false, nothing is opened.
    if (!document.HasLyrics() || !Globals().app->QuerySaveLyrics())
        return;
    std::wstring notepad;
    GetNotepadPath(notepad);
    const std::wstring editor = GetProfilePath(L"Tunestrand", L"LyricsEditor", notepad.c_str());
    Dialogs().run(m_window, editor, QuotedParameter(document.location));
}

void CMPCommonCmdHandler::SaveLyrics() {
    CTSData& document = *Globals().document;
    // Sent before the document is looked at, so that listeners can bring it up to date first; the
    // timing level tested next may depend on that.
    DispatchEventOfType(ET_LYRICS_SAVING);
    // Lyrics whose timing level has changed may no longer suit their file's format. Text that has
    // been given times is therefore offered as a new LRC file instead of being written over the
    // old one.
    if (document.IsTimingLevelChanged())
        SaveLyricsAs(m_window, FileTypeOfTimingLevel(document.timingLevel), false);
    else
        Globals().app->SaveLyrics();
}

void CMPCommonCmdHandler::RateLyrics() {
    CAppGlobals& globals = Globals();
    if (!globals.document->HasLyrics()) {
        Message(kNoLyrics);
        return;
    }
    std::wstring fileId;
    // The stored rating id is used just for the song it was made for. Otherwise the lyrics are
    // identified by a digest of at most 32 characters, the buffer's 33rd being the terminator.
    if (globals.app->IsRateInfoForCurrentSong()) {
        fileId = globals.app->GetRateFileId().substr(0, 63);
    } else {
        wchar_t digest[33] = {};
        globals.document->GetLyricsDigest(digest);
        fileId = digest;
    }
    Dialogs().rating(m_window, GetWebLink(14) + fileId);
}

void CMPCommonCmdHandler::EditLyricsInfo() {
    CTSData& document = *Globals().document;
    // The dialog works on a copy, so cancelling leaves the document untouched.
    LyricsTags tags = document.tags;
    if (!Dialogs().lyricsInfo(m_window, tags))
        return;
    // Just these four texts and the offset are taken over. Any other tag field, such as the
    // encoding index, keeps the document's value whatever the copy holds.
    for (std::wstring LyricsTags::*field :
         {&LyricsTags::artist, &LyricsTags::title, &LyricsTags::album, &LyricsTags::by}) {
        if (document.tags.*field != tags.*field)
            document.tags.*field = tags.*field;
    }
    document.tags.offset = tags.offset;
    DispatchEventOfType(ET_LYRICS_TAGS_CHANGED);
}

void CMPCommonCmdHandler::ShowResourceMenu(uint32_t resourceId, int subMenu) {
    if (!m_window)
        return;
    CMPSkinMenu menu;
    if (!menu.LoadSubMenu(resourceId, subMenu))
        return;
    // Must come before the menu is shown: the window is asked which items to check or mark, and it
    // also receives the chosen command.
    menu.AddCheckStatusSource(m_window);
    POINT cursor = {};
    GetCursorPos(&cursor);
    menu.TrackPopupMenu(cursor.x, cursor.y, m_window);
}

void CMPCommonCmdHandler::OpenSearchDialog() {
    // One search dialog at a time, whichever window asks.
    static bool open = false;
    if (open)
        return;
    open = true;
    Dialogs().searchLyrics(m_window);
    open = false;
}

void CMPCommonCmdHandler::ChooseBgPicFolder() {
    const std::wstring initial = GetProfilePath(m_section.c_str(), L"BgPicFolder", L"");
    std::wstring folder;
    if (!Dialogs().chooseFolder(m_window, initial, folder))
        return;
    // Written as 1, which every reader takes; "TRUE" is still read as on.
    WriteProfileIntAndNotify(m_changeEvent, m_section.c_str(), L"UseBgImage", 1, true);
    // The same key is written twice. The first write raises the change event; the second goes
    // through WriteProfilePath, the counterpart of the GetProfilePath call above, and its form of
    // the path is what stays stored.
    WriteSetting(L"BgPicFolder", folder.c_str());
    WriteProfilePath(m_section.c_str(), L"BgPicFolder", folder.c_str());
}

void CMPCommonCmdHandler::ChooseAlbumArt() {
    const std::wstring song = Globals().document->songPath;
    const std::wstring folder = SongFolder(song);
    // The picture is copied beside the song, so without an existing song folder there is nowhere
    // to put it and the command ends silently.
    if (folder.empty() || !IsDirectory(folder.c_str()))
        return;
    static const wchar_t kFilters[] = L"All Picture Files\0*.jpg;*.gif;*.bmp;*.png\0JPEG (*.jpg)\0*.jpg\0"
                                      L"Bitmap files (*.bmp)\0*.bmp\0PNG (*.png)\0*.png\0";
    std::wstring picture;
    if (!Dialogs().openFile(m_window, Tr(L"Browse album art picture file"), kFilters, picture))
        return;
    const std::wstring target =
        AlbumArtTarget(song, Globals().document->tags.album, GetFileExt(picture.c_str()));
    // Picking the picture that is already in place is skipped, since a file cannot be copied onto
    // itself. FALSE lets the copy replace an older picture of that name, and listeners are told
    // only after it succeeds.
    if (_wcsicmp(picture.c_str(), target.c_str()) != 0 && CopyFileW(picture.c_str(), target.c_str(), FALSE))
        DispatchEventOfType(ET_ALBUM_ART_CHANGED);
}

void CMPCommonCmdHandler::LoadEmbeddedLyrics() {
    CAppGlobals& globals = Globals();
    // Loading replaces the shown lyrics: unsaved edits are offered for saving first.
    if (!globals.app->QuerySaveLyrics())
        return;
    const std::wstring song = globals.document->songPath;
    std::wstring location;
    // 1 is the dialog's OK. An empty location means nothing was picked inside the song, so the
    // shown lyrics stay.
    if (Dialogs().loadEmbedded(m_window, song, location) != 1 || location.empty())
        return;
    const std::wstring key = globals.player->GetSongKey();
    const int result = globals.app->OpenLyricsForSong(key, location);
    if (result != 0)
        Message(TranslatedErrorText(result).c_str());
    else
        globals.localSearch->SetAssociation(key, location);
}

void CMPCommonCmdHandler::SaveEmbeddedLyrics() {
    // The kind of song file is checked before the lyrics, so a song that is not an MP3 gets the
    // message about embedding even when no lyrics are open.
    CTSData& document = *Globals().document;
    if (!IsMp3(document.songPath)) {
        Message(kNoEmbedding);
        return;
    }
    if (!document.HasLyrics()) {
        Message(kNoLyrics);
        return;
    }
    int encoding = PresetEncoding(document);
    std::wstring text;
    document.FormatText(text, kFileTypeTxt, false);
    // The encoding is asked for when the text goes beyond ASCII; otherwise the document's preset
    // is used without a question.
    if (HasNonAscii(text) && !Dialogs().selectEncoding(m_window, text, encoding))
        return;
    Dialogs().saveEmbedded(m_window, document.songPath, encoding);
}

void CMPCommonCmdHandler::RemoveEmbeddedLyrics() {
    const std::wstring song = Globals().document->songPath;
    if (IsMp3(song))
        Dialogs().removeEmbedded(m_window, song);
    else
        Message(kNoEmbedding);
}

void CMPCommonCmdHandler::ChooseColour(const wchar_t* key, uint32_t defaultColour) {
    uint32_t colour = defaultColour;
    // Section and event are fixed to the main display instead of using the members, so the colour
    // is changed there even when the command comes from the floating window.
    GetProfileColor(L"LyrDispaly", key, colour);
    ColorAlpha chosen(colour);
    if (!Dialogs().chooseColor(m_window, chosen))
        return;
    WriteProfileStringAndNotify(ET_MAIN_DISPLAY_SETTING_CHANGED, L"LyrDispaly", key,
                                ColorToText(chosen.color).c_str(), true);
}

// Answers whether the id is an encoding command at all. An unknown id yields an item with a
// negative cmdId and false; a user who declines the reload still gets true.
bool CMPCommonCmdHandler::ChangeEncoding(uint32_t id) {
    const EncodingMenuItem& item = FindEncodingMenuItemByCmd(int32_t(id));
    if (item.cmdId < 0)
        return false;
    CTSData& document = *Globals().document;
    // Reloading drops every edit: the text's, the tags' and the offset's.
    if (document.HasLyrics() && document.IsModified()) {
        const std::wstring question =
            Tr(L"Change character encoding must reload lyrics, and your modification will be lost.") + L"\n" +
            Tr(L"Do you want to continue?");
        if (Globals().app->MsgBox(question.c_str(), MB_ICONQUESTION | MB_YESNO) != IDYES)
            return true;
    }
    // Picking the encoding already in use does not reload. After a reload the text may differ
    // everywhere, so all lyrics listeners are told.
    if (int32_t(item.encoding) != document.tags.encodingIndex) {
        document.Reopen(true, int(item.encoding));
        DispatchEventOfType(ET_LYRICS_CHANGED);
    }
    return true;
}

bool CMPCommonCmdHandler::OnSkinCommand(uint32_t id) {
    CAppGlobals& globals = Globals();
    CPlayer& player = *globals.player;
    HWND window = Hwnd();
    // Editor commands are sent out as an event because this handler does not know which window
    // holds the editor.
    if (IsEditorCmd(id)) {
        globals.dispatcher->Dispatch(new CEventLyricsEditorCmd(id));
        return true;
    }
    switch (id) {
    case ID_MINIMIZE: ShowWindow(window, SW_MINIMIZE); return true;
    case ID_MAXIMIZE: ShowWindow(window, IsZoomed(window) ? SW_RESTORE : SW_MAXIMIZE); return true;
    // Posted, not sent: the window closes from the message loop after this command has returned,
    // and not underneath it.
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
    // Works as a switch between playing and paused; in any other state, such as stopped, it does
    // nothing.
    case ID_PAUSE:
        if (player.GetPlayState() == TS_PLAY_STATE_PLAYING)
            player.Pause();
        else if (player.GetPlayState() == TS_PLAY_STATE_PAUSED)
            player.Play();
        return true;
    case ID_STOP: player.Stop(); return true;
    case ID_PREVIOUS: player.Previous(); return true;
    case ID_NEXT: player.Next(); return true;
    // The target is cut to whole seconds: from 12700 back is 10700, cut to 10000, and forward is
    // 14700, cut to 14000. Near the start, going back is held at 0.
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
    case ID_SAVE_LRC: SaveLyrics(); return true;
    case ID_SAVE_LRC_AS:
        DispatchEventOfType(ET_LYRICS_SAVING);
        SaveLyricsAs(m_window, FileTypeOfTimingLevel(globals.document->timingLevel), false);
        return true;
    case ID_ADVANCED_SAVE_LYR:
        SaveLyricsAs(m_window, FileTypeOfTimingLevel(globals.document->timingLevel), true);
        return true;
    case ID_OPEN_LRC:
    case ID_SEARCH_LYRICS: OpenSearchDialog(); return true;
    case ID_UPLOAD_LYR: Dialogs().upload(m_window); return true;
    case ID_RATE_LYR: RateLyrics(); return true;
    case ID_EDIT_TAG: EditLyricsInfo(); return true;
    case ID_MENU_LYR_EDIT: ShowResourceMenu(IDR_LYRICS_MENUS, 2); return true;
    case ID_ALBUMART: ShowResourceMenu(IDR_ALBUM_ART_MENU, 0); return true;
    case ID_SAVE_LYR_IN_SONG_FILE: return OnMenuCommand(IDM_SAVE_EMBEDDED);
    case ID_EDIT_HELP: Dialogs().help(m_window, L"help.chm::/how-to-editlyrics.htm"); return true;
    case ID_HELP: {
        // The help topic follows what the user sees: the editing page while an editor control is
        // visible, otherwise the page on getting lyrics.
        const CUIObject* editor = m_window ? m_window->FindUIObjectByKind(L"LyricShowTextEdit") : nullptr;
        Dialogs().help(m_window, editor && editor->IsVisible() ? L"help.chm::/how-to-editlyrics.htm"
                                                               : L"help.chm::/getstarted.htm#downlyrics");
        return true;
    }
    case ID_DISPLAY_OPT:
        // The constructor's floating flag is not kept, so the change event stands in for it and
        // tells the preferences which window's settings to show.
        Dialogs().preferences(m_window, 5, m_changeEvent == ET_FLOATING_DISPLAY_SETTING_CHANGED);
        return true;
    case CMD_PREFERENCES:
        Dialogs().preferences(m_window, 4, m_changeEvent == ET_FLOATING_DISPLAY_SETTING_CHANGED);
        return true;
    case CMD_COPY_SONG_FILE_LYR:
        Dialogs().copySongFiles(m_window, globals.document->songPath, globals.document->location);
        return true;
    case ID_EXTERNAL_LYR_EDIT: EditWithExternalEditor(); return true;
    case CMD_TOGGLE_MP: ToggleMainWnd(); return true;
    // Reloading takes the same route as a change of song, so everything that follows a new song
    // happens again.
    case CMD_RELOAD_LYR: PostSongChangedEvent(); return true;
    case CMD_FLOATING_LYRICS: {
        // The window's existence decides the direction, not the stored setting, so the command
        // always reverses what is on screen even if the two disagree.
        const bool on = !globals.app->GetFloatingWnd();
        globals.profile->WriteInt(L"Tunestrand", L"FloatingLyr", on ? 1 : 0);
        globals.app->ShowFloatingWnd(on);
        return true;
    }
    }
    return false;
}

bool CMPCommonCmdHandler::OnMenuCommand(uint32_t id) {
    CAppGlobals& globals = Globals();
    switch (id) {
    case IDM_MINIMIZE_ALL:
        // A main window that has a parent or owner is left alone, though the command still counts
        // as handled.
        if (!GetParent(globals.app->GetMainWnd()->GetHwnd()))
            globals.app->GetMPSkinFactory().MinimizeAllWnds(false);
        return true;
    case IDM_LYRICS_AS_TEXT: {
        // The file has the same name each time, so a new export takes the place of the last. It is
        // opened only when saving answered 0, the success code.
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
        // The list follows the order of the ids: IDM_ALIGN_RIGHT minus IDM_ALIGN_LEFT is 2, which
        // picks "right".
        WriteSetting(L"LyrAlign", names[id - IDM_ALIGN_LEFT]);
        return true;
    }
    case IDM_HOME_PAGE: OpenWebLink(0); return true;
    case IDM_LINK_5: OpenWebLink(5); return true;
    case IDM_LINK_6: OpenWebLink(6); return true;
    case IDM_FEEDBACK: OpenWebLink(15, L"?subject=feedback"); return true;
    case IDM_LINK_13: OpenWebLink(13); return true;
    case IDM_SIGN_UP: OpenWebLink(12); return true;
    case IDM_USE_BG_IMAGE: {
        const bool on =
            IsTrueText(globals.profile->GetString(m_section.c_str(), L"UseBgImage", L"0").c_str());
        WriteProfileIntAndNotify(m_changeEvent, m_section.c_str(), L"UseBgImage", on ? 0 : 1, true);
        return true;
    }
    case IDM_BG_PIC_FOLDER: ChooseBgPicFolder(); return true;
    case IDM_ABOUT: Dialogs().about(m_window); return true;
    case IDM_LOGIN: Dialogs().login(m_window); return true;
    case IDM_LOAD_EMBEDDED: LoadEmbeddedLyrics(); return true;
    case IDM_SAVE_EMBEDDED: SaveEmbeddedLyrics(); return true;
    case IDM_REMOVE_EMBEDDED: RemoveEmbeddedLyrics(); return true;
    case IDM_ALBUM_ART: ChooseAlbumArt(); return true;
    case IDM_HUE:
    case IDM_HUE_FLOATING: Dialogs().hue(m_window); return true;
    case IDM_TAG_COLOUR: ChooseColour(L"TagColor", RGB(255, 128, 64)); return true;
    case IDM_FOCUS_LINE_COLOUR: ChooseColour(L"FocusLineBgColor", RGB(64, 71, 88)); return true;
    case IDM_SKIN_COLOURS: WriteSetting(L"ReloadSkinDefClrTheme", L"1"); return true;
    case IDM_KARAOKE: ToggleSetting(L"Karaoke"); return true;
    case IDM_DRAW_NORMAL:
    case IDM_DRAW_FADE_IN:
    case IDM_DRAW_FADE_OUT:
        // The id's distance from the first is 0, 1 or 2 and must match the numbering that
        // LyrDrawOptToText expects.
        WriteSetting(L"LyrDrawOpt", LyrDrawOptToText(int32_t(id - IDM_DRAW_NORMAL)));
        return true;
    case IDM_FLOATING_CLICK_THROUGH:
        // The floating window switches its own click-through state; without one there is nothing
        // to switch.
        if (CSkinWnd* floating = globals.app->GetFloatingWnd())
            floating->OnCommand(IDM_CLICK_THROUGH, 0);
        return true;
    }
    // A result of 0 means the id has no skin command, and it then falls through to the encodings.
    // A mapped id counts as handled whatever the command answers.
    if (const uint32_t command = MenuIdToCommandId(id)) {
        // Through the window, which answers the commands of its own too.
        if (m_window)
            m_window->OnSkinCommand(command);
        else
            OnSkinCommand(command);
        return true;
    }
    return ChangeEncoding(id);
}

bool CMPCommonCmdHandler::OnCtrlNotify(const IUIObjNotify& notification) {
    // Claims the seek bar's notifications without acting on them; the seek itself is done by the
    // ID_SEEK command.
    return notification.cmdId == ID_SEEK;
}

// The return value says whether the id is known here. For any other id, checked is left untouched,
// so the caller must not read it after false.
bool CMPCommonCmdHandler::GetCheckState(uint32_t id, bool& checked) {
    if (id == IDM_KARAOKE) {
        checked = Globals().profile->GetInt(m_section.c_str(), L"Karaoke", 0) != 0;
        return true;
    }
    if (id == IDM_FLOATING_LYRICS) {
        // Takes the check mark from the window itself, the same test CMD_FLOATING_LYRICS uses to
        // decide which way to switch.
        checked = Globals().app->GetFloatingWnd() != nullptr;
        return true;
    }
    return false;
}

bool CMPCommonCmdHandler::GetRadioState(uint32_t groupFirstId, uint32_t& checkedId) {
    CProfile& settings = *Globals().profile;
    // Asked with the group's first id or with any of its items.
    if (groupFirstId >= IDM_ALIGN_LEFT && groupFirstId <= IDM_ALIGN_RIGHT) {
        const int align =
            LyrAlignFromText(settings.GetString(m_section.c_str(), L"LyrAlign", L"center").c_str());
        // The reverse of the menu command: alignment 2 is added to 40135 and gives 40137, the
        // "right" item. With nothing stored, "center" is marked.
        checkedId = IDM_ALIGN_LEFT + uint32_t(align);
        return true;
    }
    if (groupFirstId >= IDM_DRAW_NORMAL && groupFirstId <= IDM_DRAW_FADE_OUT) {
        const int option =
            LyrDrawOptFromText(settings.GetString(m_section.c_str(), L"LyrDrawOpt", L"fadein").c_str());
        // Anything that is neither normal nor fade-in is shown as fade-out, so one item of the
        // group is always marked. With nothing stored, that is fade-in.
        checkedId = option == LDO_NORMAL   ? IDM_DRAW_NORMAL
                    : option == LDO_FADEIN ? IDM_DRAW_FADE_IN
                                           : IDM_DRAW_FADE_OUT;
        return true;
    }
    return false;
}
