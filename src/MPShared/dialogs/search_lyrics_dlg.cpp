/*
 * Finds lyrics for the playing song on this machine and online, and lets the user attach,
 * download, edit, rename or delete them. One list view shows m_local first and m_online after it,
 * and a row number is turned back into an item by that order alone, so a change to either list
 * must reach the view as well. Typing refreshes the local half after a pause, while the Search
 * button runs a cancellable online query behind a waiting dialog. Fetched pages go into m_pages,
 * from which ShowPage serves them again without a new query. OK either queues a download or
 * associates a local item with the song.
 */
#include "MPShared/dialogs/search_lyrics_dlg.h"

#include "MPShared/dialogs/internet_error.h"
#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/host/host_events.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/host/player.h"
#include "MPShared/online/lyrics_download_mgr.h"
#include "MPShared/online/online_search.h"
#include "base/files.h"
#include "base/fmt_str.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/shell.h"
#include "base/web_text.h"
#include "base/win32/common_dialogs.h"
#include "base/win32/waiting_dlg.h"
#include "base/win32/widget_localization.h"
#include "lyrics/lyrics_kinds.h"
#include "lyrics/lyrics_location.h"
#include "lyrics/lyrics_parser.h"
#include "lyrics/search/local_search.h"
#include "skin/skin_wnd.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr UINT_PTR kTypingTimer = 1;
// Each notification from the edit boxes restarts the timer, so the wait counts from the last one.
constexpr UINT kTypingDelayMs = 1000;
constexpr wchar_t kPositionKey[] = L"SearchLyrDlgPos";
constexpr wchar_t kColumnsName[] = L"DlgSearchLyr";
constexpr int kMinWidth = 450;
constexpr int kMinHeight = 300;
constexpr int kRcNotFound = 13;
// The filter list ends with two nulls: the one written here and the literal's own.
constexpr wchar_t kLyricsOpenFilter[] = L"All supported files (*.lrc; *.txt; *.srt)\0*.lrc;*.txt;*.srt\0";

// Values are list column indexes and must keep the order in which OnInitDialog inserts the
// columns. kColUrl is 7, the index left after the seven fixed columns, and that column exists only
// when "ShowLink" is set.
enum Column { kColArtist, kColTitle, kColRating, kColDownloads, kColFrom, kColAlbum, kColFileName, kColUrl };

void Inform(HWND owner, const std::wstring& text) {
    if (IMPApp* app = IMPApp::Find())
        app->MsgBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    else
        MessageBoxW(owner, text.c_str(), L"", MB_OK | MB_ICONINFORMATION);
}

// Text beyond 259 characters is cut off, as the buffer also holds the terminator.
std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[260] = {};
    ::GetDlgItemTextW(dialog, id, text, int(std::size(text)));
    return text;
}

// Indexes into the icon strip: local file types, then the same for server results.
int FileTypeIcon(const std::wstring& fileName, bool online) {
    const int type = GetLyricsFileType(fileName.c_str());
    // A local .lrc file gets 2 and an online one 5; for .txt the pair is 1 and 4, for other types
    // 3 and 6.
    const int icon = type == kFileTypeLrc ? 2 : type == kFileTypeTxt ? 1 : 3;
    return online ? icon + 3 : icon;
}

int RowIcon(const LyricsItem& item, bool online) {
    // Online rows are judged by file name alone; their location is not examined as a place on this
    // machine.
    if (online)
        return FileTypeIcon(item.fileName, true);
    switch (GetLocationKind(item.location)) {
    case kLocationNone: return 0;
    case kLocationUslt: return 1;
    case kLocationSylt:
    case kLocationLyrics3v2:
    case kLocationLyricsFrame: return 2;
    default: return FileTypeIcon(item.fileName, false);
    }
}

// A rating of 4.5 from 12 voters reads "4.5/5 (12 Votes)", with the last word translated; zero or
// less means unrated and gives a dash.
std::wstring RatingText(const LyricsItem& item) {
    if (item.rating <= 0)
        return L"-";
    wchar_t text[64];
    FormatStr(text, std::size(text), L"%.1f/5 (%d %s)", double(item.rating), int(item.voteCount),
              TranslateText(L"Votes").c_str());
    return text;
}

// Keeps the trailing separator, so folder plus name gives the path back: "C:\Music\a.lrc" yields
// "C:\Music\". Without a separator the result is empty.
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

} // namespace

CSearchWorkObj::CSearchWorkObj(std::wstring artist, std::wstring title, int requestedPage)
    : page(requestedPage), m_artist(std::move(artist)), m_title(std::move(title)) {
    m_cancellable = true;
}

// The return value is also kept in result, which SearchCurrentPage reads once the waiting dialog
// has closed. Results and message are cleared first, so a second run does not mix with the first.
int CSearchWorkObj::DoWork() {
    results.Clear();
    message.clear();
    COnlineSearch* search = ProgramWide<COnlineSearch>::Find();
    if (!search) {
        result = RC_CONNECT_FAILED;
        return result;
    }
    // Every socket wait of this thread ends as soon as the user cancels.
    CSocketCancelScope cancel(&m_cancelled);
    result = search->Search(m_session, m_artist.c_str(), m_title.c_str(), results, message, page, pageCount);
    m_session.CloseSocket();
    return result;
}

CRenameDlg::CRenameDlg() : CBaseDialog(IDD_RENAME_LYRICS) {}

bool CRenameDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_localizer.ExcludeDlgItem(IDC_RENAME_EDIT);
    if (!title.empty())
        SetWindowText(title.c_str());
    if (!label.empty())
        SetDlgItemTextW(m_hwnd, IDC_FILE_NAME_LABEL, label.c_str());
    SetDlgItemTextW(m_hwnd, IDC_RENAME_EDIT, fileName.c_str());
    // 255 characters plus the terminator fill the buffer in OnOK exactly.
    SendDlgItemMessageW(m_hwnd, IDC_RENAME_EDIT, EM_LIMITTEXT, 255, 0);
    return true;
}

void CRenameDlg::OnOK() {
    wchar_t text[256] = {};
    ::GetDlgItemTextW(m_hwnd, IDC_RENAME_EDIT, text, int(std::size(text)));
    // An empty name keeps the dialog open, with fileName as it was.
    if (!*text)
        return;
    fileName = text;
    CBaseDialog::OnOK();
}

CDlgSearchLyrics::CDlgSearchLyrics() : CBaseDialog(IDD_SEARCH_LYRICS) {
    // The default way to queue a download; a caller can replace it, as it is a callable member.
    // Zero means queued, anything else is an error code that OnOK logs.
    queueDownload = [](const std::wstring& songKey, const std::wstring& url, const std::wstring& fileName) {
        CLyricsDownloadMgr* downloads = ProgramWide<CLyricsDownloadMgr>::Find();
        return downloads ? downloads->StartLyricsDownload(songKey, url, fileName) : RC_CONNECT_FAILED;
    };
}

bool CDlgSearchLyrics::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    for (int id : {IDC_SEARCH_ARTIST, IDC_SEARCH_TITLE, IDC_SEARCH_RESULTS})
        m_localizer.ExcludeDlgItem(id);
    // The anchors are set up before the saved size is applied below, because MoveWindow sends
    // WM_SIZE and OnSize calls Relayout.
    m_layout.SetOwner(this);
    m_layout.AnchorRight(IDC_SEARCH_ARTIST, false);
    m_layout.AnchorRight(IDC_SEARCH_TITLE, false);
    m_layout.AnchorRight(IDC_SEARCH, true);
    m_layout.AnchorRightBottom(IDC_SEARCH_RESULTS, false, false);
    for (int id : {IDOK, IDC_SEARCH_MORE, IDCANCEL}) {
        m_layout.AnchorBottom(id, true);
        m_layout.AddCenteredCtrl(id, false);
    }
    m_layout.AnchorRightBottom(IDC_PREV_PAGE, true, true);
    m_layout.AnchorRightBottom(IDC_NEXT_PAGE, true, true);

    if (CPlayer* player = ProgramWide<CPlayer>::Find()) {
        m_songPath = player->GetSongPath();
        m_artist = player->GetArtist();
        m_title = player->GetTitle();
    }
    m_songKey = GetPlayingSongKey();

    CProfile* profile = ProgramWide<CProfile>::Find();
    int left, top, width, height;
    // The value is left, top, width, height, as OnDestroy writes it. Fewer than four numbers leave
    // the dialog where it is.
    if (profile && std::swscanf(profile->GetDefSectionString(kPositionKey, L"").c_str(), L"%d,%d,%d,%d",
                                &left, &top, &width, &height) == 4) {
        // A saved size below the minimum is raised to it: "100,80,200,200" gives a window from
        // (100,80) to (550,380).
        const RECT rect{left, top, left + std::max(width, kMinWidth), top + std::max(height, kMinHeight)};
        if (!CSkinWnd::IsRectOffScreen(rect))
            ::MoveWindow(m_hwnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
    // Filling the boxes can start the typing timer; OnTimer then finds the text equal to m_artist
    // and m_title and does nothing.
    SetDlgItemTextW(m_hwnd, IDC_SEARCH_ARTIST, m_artist.c_str());
    SetDlgItemTextW(m_hwnd, IDC_SEARCH_TITLE, m_title.c_str());

    m_list.AttachDlgItem(this, IDC_SEARCH_RESULTS);
    const struct {
        const wchar_t* title;
        int width;
    } columns[] = {{L"Artist", 130}, {L"Title", 160}, {L"Rating", 90},    {L"Downloads", 80},
                   {L"From", 150},   {L"Album", 150}, {L"File Name", 150}};
    int index = 0;
    for (const auto& column : columns)
        m_list.InsertColumn(index++, TranslateText(column.title).c_str(), LVCFMT_LEFT, column.width);
    if (profile && profile->GetInt(profile->GetDefaultSection().c_str(), L"ShowLink", 0) != 0)
        m_list.InsertColumn(index, L"URL", LVCFMT_LEFT, 200);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // Widths can be restored only once the columns exist, so this follows the last InsertColumn.
    m_list.LoadColumnWidths(kColumnsName);
    if (m_icons.Load(IDB_LYRICS_ROW_ICONS, 16, 0xFF00FF))
        m_list.SetImageList(m_icons.GetHandle(), LVSIL_SMALL);
    m_menu.Create(this, IDM_SEARCH_LYRICS_MORE);

    if (COnlineSearch* search = ProgramWide<COnlineSearch>::Find()) {
        int day = 0;
        search->GetCachedResults(&m_online, &day);
        // Drops cached results that could not be downloaded. Going from the end keeps the indexes
        // still to be visited valid after a removal: with three items n is 2, 1, 0.
        for (size_t n = m_online.GetCount(); n-- > 0;)
            if (!IsDownloadableLink(m_online.GetAt(n)->location))
                m_online.RemoveAt(n);
        m_online.SortByScore();
    }
    UpdatePageButtons();
    RefreshLocal();
    FillList();
    return true;
}

// With three local items, row 4 is m_online's item 1. A negative row gives null and leaves online
// untouched, so callers set it beforehand. The pointer refers into the list and must not be used
// after that list is cleared or the item removed.
LyricsItem* CDlgSearchLyrics::RowItem(int row, bool& online) {
    if (row < 0)
        return nullptr;
    online = size_t(row) >= m_local.GetCount();
    return online ? m_online.GetAt(size_t(row) - m_local.GetCount()) : m_local.GetAt(size_t(row));
}

LyricsItem* CDlgSearchLyrics::SelectedItem(bool& online, int* row) {
    const int selected = m_list.GetNextSelected(-1);
    if (row)
        *row = selected;
    return RowItem(selected, online);
}

bool CDlgSearchLyrics::IsLocalFile(const LyricsItem* item, bool online) const {
    // Whatever a server sends is never taken for a file of this machine.
    return item && !online && GetLocationKind(item->location) == kLocationFile &&
           !IsDownloadableLink(item->location);
}

// Rebuilds m_local for the current song, artist and title. The view is not touched, so FillList
// must follow before rows are used again.
void CDlgSearchLyrics::RefreshLocal() {
    m_local.Clear();
    const ULONGLONG start = GetTickCount64();
    CLyricsLocalSearch* local = ProgramWide<CLyricsLocalSearch>::Find();
    if (local) {
        local->SearchCandidates(m_songPath, m_artist + L" - " + m_title, m_local);
        std::wstring location;
        // The match for the song is raised to score 100, or added with it when the candidates lack
        // it. This is skipped when the user has chosen no lyrics for the song; the candidates are
        // still listed.
        if (local->FindLyricsForSong(m_songPath, m_artist, m_title, location) &&
            !local->IsAssociatedWithNone(m_songKey)) {
            if (LyricsItem* item = m_local.FindByLocation(location)) {
                item->score = 100;
            } else {
                LyricsItem found;
                found.location = location;
                found.score = 100;
                m_local.AddUnique(found);
            }
        }
    }
    m_local.SortByScore();
    // Must precede the loop, which derives artist and title from fileName; the entry added above
    // has only a location and a score.
    m_local.FillNamesFromLocations();
    for (size_t n = 0; n < m_local.GetCount(); ++n) {
        LyricsItem& item = *m_local.GetAt(n);
        if (item.artist.empty() && item.title.empty())
            GetArtistTitleFromFileName(item.artist, item.title, item.fileName);
    }
    // Up to 500 ms counts as fast. After a slower run OnTimer stops searching while the user
    // types, until the Search button measures again.
    m_fastLocalSearch = GetTickCount64() - start < 501;
}

void CDlgSearchLyrics::AddRow(const LyricsItem& item, bool online) {
    // Appending at the end keeps the rows in the order RowItem relies on.
    const int row = m_list.InsertItemImage(m_list.GetItemCount(), item.artist.c_str(), RowIcon(item, online));
    if (row < 0)
        return;
    std::wstring from = item.source;
    if (!online && GetLocationKind(item.location) == kLocationFile)
        from = FolderOf(item.location);
    const std::wstring downloads = online ? std::to_wstring(item.downloadCount) : std::wstring();
    m_list.SetItemText(row, kColTitle, item.title.c_str());
    m_list.SetItemText(row, kColRating, RatingText(item).c_str());
    m_list.SetItemText(row, kColDownloads, downloads.c_str());
    m_list.SetItemText(row, kColFrom, from.c_str());
    m_list.SetItemText(row, kColAlbum, item.album.c_str());
    m_list.SetItemText(row, kColFileName, item.fileName.c_str());
    m_list.SetItemText(row, kColUrl, item.location.c_str());
}

void CDlgSearchLyrics::FillList() {
    m_list.DeleteAllItems();
    for (const LyricsItem& item : m_local)
        AddRow(item, false);
    for (const LyricsItem& item : m_online)
        AddRow(item, true);
    CLyricsLocalSearch* local = ProgramWide<CLyricsLocalSearch>::Find();
    // No row is preselected when the user has chosen no lyrics for this song, so that OK does not
    // replace that choice unasked.
    if (!local || !local->IsAssociatedWithNone(m_songKey))
        SelectFirstRow();
}

void CDlgSearchLyrics::SelectFirstRow() {
    if (m_list.GetItemCount() > 0)
        m_list.SelectItem(0);
}

void CDlgSearchLyrics::Search() {
    // The searched pair is kept apart from m_artist and m_title, which OnTimer changes during
    // typing. Turning a page thus continues the query that was sent, not what stands in the boxes
    // now.
    m_artist = m_searchedArtist = ItemText(m_hwnd, IDC_SEARCH_ARTIST);
    m_title = m_searchedTitle = ItemText(m_hwnd, IDC_SEARCH_TITLE);
    // Pages held so far belong to the previous query.
    m_pages.Reset();
    SearchCurrentPage();
    RefreshLocal();
    FillList();
    SelectFirstRow();
}

void CDlgSearchLyrics::SearchCurrentPage() {
    // Cleared before the checks, so an empty query or a cancelled search leaves no online rows
    // from before.
    m_online.Clear();
    if (m_searchedArtist.empty() && m_searchedTitle.empty())
        return;
    const int requested = m_pages.GetPage();
    CSearchWorkObj work(m_searchedArtist, m_searchedTitle, requested);
    CWaitingDlg waiting;
    const int ended = waiting.RunModal(
        this, &work, TranslateText(L"Searching Lyrics").c_str(),
        TranslateText(L"$Product$ is searching lyrics now, it may take a few seconds.").c_str());
    if (ended != IDOK)
        return;
    if (!work.message.empty())
        Inform(m_hwnd, work.message);
    if (work.result == kRcNotFound) {
        Inform(m_hwnd,
               TranslateText(L"Sorry, no result returned. Please make sure you enter the correct artist "
                             L"name and title.") +
                   L"\r\n" +
                   TranslateText(L"If you have the lyrics, please upload it to our server to share it "
                                 L"with others."));
    } else if (work.result != 0) {
        ShowInternetError(this, work.result);
    }
    m_online = std::move(work.results);
    // Sorted before Accept, since ShowPage shows a page held in m_pages without sorting it.
    m_online.SortByScore();
    m_pages.Accept(requested, work.page, work.pageCount, m_online);
    UpdatePageButtons();
}

void CDlgSearchLyrics::ShowPage(int page) {
    // Comes first because SearchCurrentPage takes the page to request from m_pages.
    m_pages.SetPage(page);
    if (const CLyricsItemList* fetched = m_pages.Find(page))
        m_online = *fetched;
    else
        SearchCurrentPage();
    FillList();
    SelectFirstRow();
    UpdatePageButtons();
}

void CDlgSearchLyrics::UpdatePageButtons() {
    const int show = m_pages.GetPageCount() > 1 ? SW_SHOW : SW_HIDE;
    ::ShowWindow(GetDlgItem(m_hwnd, IDC_NEXT_PAGE), show);
    ::ShowWindow(GetDlgItem(m_hwnd, IDC_PREV_PAGE), show);
    ::EnableWindow(GetDlgItem(m_hwnd, IDC_NEXT_PAGE), m_pages.HasNext());
    ::EnableWindow(GetDlgItem(m_hwnd, IDC_PREV_PAGE), m_pages.HasPrev());
    PlacePageButtons();
}

// Stretches the list down to the page buttons, or over their place when they are hidden. The
// height is computed from the button and not from the list's old size, so repeated calls do not
// drift. With a list top of 100 and a button from 400 to 423, the height is 298 with several pages
// and 323 with one.
void CDlgSearchLyrics::PlacePageButtons() {
    HWND list = GetDlgItem(m_hwnd, IDC_SEARCH_RESULTS);
    RECT next, rect;
    if (!list || !::GetWindowRect(GetDlgItem(m_hwnd, IDC_NEXT_PAGE), &next) || !::GetWindowRect(list, &rect))
        return;
    // A RECT is passed as two points, turned from screen into client coordinates.
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&next), 2);
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&rect), 2);
    const int bottom = m_pages.GetPageCount() > 1 ? next.top - 2 : next.bottom;
    SetWindowPos(list, nullptr, 0, 0, rect.right - rect.left, bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER);
}

void CDlgSearchLyrics::Associate(const std::wstring& location) {
    CLyricsLocalSearch* local = ProgramWide<CLyricsLocalSearch>::Find();
    // The event is posted only when the association was stored.
    if (local && local->SetAssociation(m_songKey, location))
        PostSongChangedEvent();
}

void CDlgSearchLyrics::OnOK() {
    bool online = false;
    const LyricsItem* item = SelectedItem(online);
    if (!item)
        return;
    // Tested before the local case, so a local entry that holds a link is downloaded rather than
    // associated. A failure to queue is only logged, and the dialog closes all the same.
    if (IsDownloadableLink(item->location)) {
        if (int rc = queueDownload(m_songKey, item->location, item->fileName)) {
            const CErrorInfo info(rc);
            const wchar_t* text = info.GetErrorText();
            TS_LOG(kLogError, L"FAILED to Add Task: %s, %s", text ? text : L"",
                   UrlDecodeUtf8Str(item->location).substr(0, 260).c_str());
        }
    } else if (!online) {
        Associate(item->location);
    } else {
        // Online rows are only ever downloaded.
        return;
    }
    CBaseDialog::OnOK();
}

void CDlgSearchLyrics::OnCommand(int id, int code) {
    switch (id) {
    case IDC_SEARCH_ARTIST:
    // The notification code is not checked, so a mere focus change also starts the timer; OnTimer
    // filters by comparing the text.
    case IDC_SEARCH_TITLE: ::SetTimer(m_hwnd, kTypingTimer, kTypingDelayMs, nullptr); return;
    case IDC_SEARCH: Search(); return;
    case IDC_NEXT_PAGE:
        if (m_pages.HasNext())
            ShowPage(m_pages.GetPage() + 1);
        return;
    case IDC_PREV_PAGE:
        if (m_pages.HasPrev())
            ShowPage(m_pages.GetPage() - 1);
        return;
    case IDC_SEARCH_MORE: ShowMoreMenu(); return;
    case IDC_BROWSE_LYRICS: {
        CFileOpenDlg dialog(TranslateText(L"Open Lyrics file").c_str(), L"", kLyricsOpenFilter, 1, false);
        if (dialog.DoModal(this) != 1)
            return;
        CLyricsLocalSearch* local = ProgramWide<CLyricsLocalSearch>::Find();
        // When the association cannot be stored, the dialog stays open.
        if (local && local->SetAssociation(m_songKey, dialog.GetFileName())) {
            PostSongChangedEvent();
            CBaseDialog::OnOK();
        }
        return;
    }
    case IDC_NO_SUITABLE_LYRICS:
        if (m_songKey.empty())
            return;
        // The base method is called directly, since this class's OnOK would act on the selected
        // row.
        CBaseDialog::OnOK();
        Associate(L"");
        return;
    case IDC_EDIT_EXTERNAL: EditExternally(); return;
    case IDC_DELETE_LYRICS: DeleteLyricsFile(); return;
    case IDC_RENAME_LYRICS: RenameLyricsFile(); return;
    case IDC_DONT_POP_UP:
        if (CProfile* profile = ProgramWide<CProfile>::Find())
            profile->WriteInt(L"Download", L"DownLrcUserSelect",
                              profile->GetInt(L"Download", L"DownLrcUserSelect", 0) == 0 ? 1 : 0);
        return;
    default: CBaseDialog::OnCommand(id, code);
    }
}

int CDlgSearchLyrics::OnCtrlEvent(const WidgetEvent& event) {
    if (event.controlId == IDC_SEARCH_RESULTS && event.code == kWidgetDblClk)
        OnOK();
    return 0;
}

// Windows timers repeat, so the timer is stopped first to act once per pause. Unchanged text, or
// two empty boxes, leaves the list and its selection alone.
void CDlgSearchLyrics::OnTimer(UINT_PTR id) {
    if (id != kTypingTimer)
        return;
    ::KillTimer(m_hwnd, kTypingTimer);
    const std::wstring artist = ItemText(m_hwnd, IDC_SEARCH_ARTIST);
    const std::wstring title = ItemText(m_hwnd, IDC_SEARCH_TITLE);
    if ((artist == m_artist && title == m_title) || (artist.empty() && title.empty()))
        return;
    m_artist = artist;
    m_title = title;
    if (m_fastLocalSearch)
        RefreshLocal();
    FillList();
}

void CDlgSearchLyrics::OnSize(int cx, int cy) {
    CBaseDialog::OnSize(cx, cy);
    m_layout.Relayout();
    // Follows Relayout because it measures the button at its new place.
    PlacePageButtons();
}

void CDlgSearchLyrics::ShowMoreMenu() {
    HMENU menu = GetSubMenu(m_menu.GetHandle(), 0);
    if (!menu)
        return;
    bool online = false;
    const bool file = IsLocalFile(SelectedItem(online), online);
    for (int id : {IDC_EDIT_EXTERNAL, IDC_DELETE_LYRICS, IDC_RENAME_LYRICS})
        EnableMenuItem(menu, id, MF_BYCOMMAND | (file ? MF_ENABLED : MF_GRAYED));
    CProfile* profile = ProgramWide<CProfile>::Find();
    const bool popUp = profile && profile->GetInt(L"Download", L"DownLrcUserSelect", 0) != 0;
    // The item says the opposite of the setting: it is checked when DownLrcUserSelect is 0.
    CheckMenuItem(menu, IDC_DONT_POP_UP, MF_BYCOMMAND | (popUp ? MF_UNCHECKED : MF_CHECKED));
    RECT button;
    ::GetWindowRect(GetDlgItem(m_hwnd, IDC_SEARCH_MORE), &button);
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, button.left, button.bottom, 0, m_hwnd, nullptr);
}

void CDlgSearchLyrics::EditExternally() {
    bool online = false;
    const LyricsItem* item = SelectedItem(online);
    if (!IsLocalFile(item, online))
        return;
    std::wstring notepad;
    GetNotepadPath(notepad);
    const std::wstring editor = GetProfilePath(L"Tunestrand", L"LyricsEditor", notepad.c_str());
    ShellOpenWithParams(m_hwnd, editor.c_str(), item->location.c_str());
}

void CDlgSearchLyrics::DeleteLyricsFile() {
    bool online = false;
    int row = -1;
    const LyricsItem* item = SelectedItem(online, &row);
    if (!IsLocalFile(item, online))
        return;
    DeleteToRecycleBin(item->location.c_str(), m_hwnd);
    // The file's absence, not the call's result, decides, so a file that is still there keeps its
    // row.
    if (FileExists(item->location.c_str()))
        return;
    // Local rows come first, so the row number is also the index in m_local. Both are removed
    // together to keep RowItem right.
    m_local.RemoveAt(size_t(row));
    m_list.DeleteItem(row);
}

void CDlgSearchLyrics::RenameLyricsFile() {
    bool online = false;
    int row = -1;
    LyricsItem* item = SelectedItem(online, &row);
    if (!IsLocalFile(item, online))
        return;
    const std::wstring oldPath = item->location;
    const std::wstring folder = FolderOf(oldPath);
    const std::wstring name = oldPath.substr(folder.size());
    const size_t dot = name.find_last_of(L'.');
    // Only the part before the last dot is offered for editing: "song.lrc" shows "song" and keeps
    // ".lrc". Typing "new.txt" therefore gives "new.txt.lrc".
    const std::wstring extension = dot == std::wstring::npos ? std::wstring() : name.substr(dot);
    CRenameDlg rename;
    rename.fileName = name.substr(0, name.size() - extension.size());
    if (rename.DoModal(this) != IDOK)
        return;
    const std::wstring newPath = folder + rename.fileName + extension;
    // MoveFileW fails when the target exists, so another file is not overwritten; the item and its
    // row change only after success.
    if (!MoveFileW(oldPath.c_str(), newPath.c_str())) {
        Inform(m_hwnd, TranslateText(L"Rename File FAILED."));
        return;
    }
    item->location = newPath;
    item->fileName = rename.fileName + extension;
    m_list.SetItemText(row, kColFileName, item->fileName.c_str());
}

void CDlgSearchLyrics::OnDestroy() {
    ::KillTimer(m_hwnd, kTypingTimer);
    RECT rect;
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (profile && ::GetWindowRect(m_hwnd, &rect)) {
        wchar_t text[64];
        FormatStr(text, std::size(text), L"%d,%d,%d,%d", int(rect.left), int(rect.top),
                  int(rect.right - rect.left), int(rect.bottom - rect.top));
        profile->WriteDefSectionString(kPositionKey, text);
    }
    // Child windows still exist while the parent handles WM_DESTROY, so the widths can be read
    // here.
    m_list.SaveColumnWidths(kColumnsName);
    m_menu.Destroy();
    CBaseDialog::OnDestroy();
}
