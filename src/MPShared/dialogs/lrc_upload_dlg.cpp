/*
 * Lets the user pick lyrics files from a folder and sends them to the lyrics server. CLrcUploadDlg
 * lists the files, shows the tags of the selected one and, on upload, logs in if needed and takes
 * the selected rows one by one through UploadFile. That checks encoding, type, earlier uploads and
 * tags, then hands the sending to a CUploadWorkObj, which first writes the tags into the file and
 * then asks the server and uploads. Results go into a record store that feeds the status column;
 * lyrics the server already has are listed by CLrcUploadExistDlg.
 */
#include "MPShared/dialogs/lrc_upload_dlg.h"

#include "MPShared/dialogs/internet_error.h"
#include "MPShared/dialogs/login_dlg.h"
#include "MPShared/dialogs/res/net_tools_ids.h"
#include "MPShared/dialogs/sel_encoding_dlg.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/online/client_session.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/shell.h"
#include "base/strings.h"
#include "base/text_file.h"
#include "base/web_text.h"
#include "base/win32/common_dialogs.h"
#include "base/win32/waiting_dlg.h"
#include "base/win32/widget_localization.h"
#include "lyrics/formats/tag_header.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/lyrics_kinds.h"
#include "lyrics/lyrics_parser.h"

#include <algorithm>

namespace {

constexpr wchar_t kLastDirKey[] = L"LastLrcUploadDir";
constexpr wchar_t kWidthKey[] = L"LrcUploadDlg_width";
constexpr wchar_t kHeightKey[] = L"LrcUploadDlg_height";
constexpr wchar_t kColumnsName[] = L"LrcUploadDlg_Files";
constexpr wchar_t kExistWidthKey[] = L"LrcUploadExistDlg_width";
constexpr wchar_t kExistHeightKey[] = L"LrcUploadExistDlg_height";
constexpr wchar_t kExistColumnsName[] = L"LrcUploadExistDlg_Files";
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 240;
constexpr int kMonitorSlack = 15;
constexpr int kColFile = 0;
constexpr int kColStatus = 1;

std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[260] = {};
    ::GetDlgItemTextW(dialog, id, text, int(std::size(text)));
    return text;
}

bool HasLyricsExtension(const std::wstring& name) {
    return EndsWithNoCase(name, L".lrc") || EndsWithNoCase(name, L".txt");
}

// "C:\Lrc" becomes "C:\Lrc\", while a folder that already ends in either kind of slash is returned
// as it is. An empty folder stays empty, so a name appended to it does not turn into a path from
// the drive's root.
std::wstring WithSlash(std::wstring folder) {
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return folder;
}

CProfile* Profile() {
    return ProgramWide<CProfile>::Find();
}

// The window's size from the settings, no smaller than the least and no larger than the monitor.
void RestoreSize(HWND window, const wchar_t* widthKey, const wchar_t* heightKey, int minWidth,
                 int minHeight) {
    CProfile* profile = Profile();
    if (!profile)
        return;
    const std::wstring section = profile->GetDefaultSection();
    int width = profile->GetInt(section.c_str(), widthKey, 0);
    int height = profile->GetInt(section.c_str(), heightKey, 0);
    // A missing value reads as 0; unless both sizes are stored, the window keeps the size of its
    // template.
    if (width <= 0 || height <= 0)
        return;
    MONITORINFO monitor{sizeof monitor};
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const int screenWidth = monitor.rcWork.right - monitor.rcWork.left;
        const int screenHeight = monitor.rcWork.bottom - monitor.rcWork.top;
        // The slack lets a stored size exceed the work area slightly. On a work area 1920 wide,
        // 1930 is kept and 1940 becomes 1920.
        if (width > screenWidth + kMonitorSlack)
            width = screenWidth;
        if (height > screenHeight + kMonitorSlack)
            height = screenHeight;
    }
    // The minimum is applied last, so it wins over the monitor's limit on a very small screen.
    SetWindowPos(window, nullptr, 0, 0, std::max(width, minWidth), std::max(height, minHeight),
                 SWP_NOMOVE | SWP_NOZORDER);
}

// Stores the outer size of the window, the same measure that RestoreSize hands to SetWindowPos.
void StoreSize(HWND window, const wchar_t* widthKey, const wchar_t* heightKey) {
    RECT rect;
    CProfile* profile = Profile();
    if (!profile || !::GetWindowRect(window, &rect))
        return;
    profile->WriteDefSectionInt(widthKey, int(rect.right - rect.left));
    profile->WriteDefSectionInt(heightKey, int(rect.bottom - rect.top));
}

} // namespace

CUploadWorkObj::CUploadWorkObj() {
    m_cancellable = true;
}

// Changes the user's file on disk: the title, artist and album to be uploaded are written into it
// before it is sent. Without a chosen encoding the tag reader works on the file directly; with
// one, the bytes are decoded here first.
void CUploadWorkObj::WriteTags() const {
    CLyricsTagReader<wchar_t> tags;
    const bool plain = GetLyricsFileType(path.c_str()) == kFileTypeTxt;
    if (!encodingChosen) {
        if (plain)
            tags.WriteTextTagsToFile(path.c_str(), title.c_str(), artist.c_str(), album.c_str(), nullptr);
        else
            tags.WriteLrcTagsToFile(path.c_str(), title.c_str(), artist.c_str(), album.c_str(), nullptr,
                                    nullptr, nullptr);
        return;
    }
    // The chosen encoding is what the bytes are, not one to convert them to: read them with it, and the
    // writer gives them back unchanged with the tag.
    CTextBufA buffer;
    // An unreadable file is left alone, and DoWork goes on regardless, since this step returns no
    // result.
    if (!ReadFileToBuffer(path.c_str(), buffer))
        return;
    const std::wstring text = MultiByteToWideStr(buffer.View(), GetEncodingIdByNameW(encodingName.c_str()));
    // Builds UTF-16 little endian with its byte order mark, the low byte of each unit first:
    // U+00E9 becomes E9 00. The mark lets the tag writer recognise the text whatever the original
    // bytes were.
    std::string unicode = "\xFF\xFE";
    for (wchar_t unit : text)
        unicode += {char(unit & 0xFF), char(unit >> 8 & 0xFF)};
    buffer.AssignRange(unicode.data(), unicode.data() + unicode.size());
    const bool written =
        plain ? tags.WritePlainTagsToBuffer(buffer, false, title.c_str(), artist.c_str(), album.c_str(),
                                            encodingName.c_str())
              : tags.WriteLrcTagsToBuffer(buffer, false, title.c_str(), artist.c_str(), album.c_str(),
                                          nullptr, encodingName.c_str(), nullptr);
    // The file is overwritten only when the writer reports success, so a failed tag change leaves
    // the old content in place.
    if (written)
        WriteBufferToFile(path.c_str(), buffer.CStr(), buffer.Length());
}

// Uses two connections, one to ask whether the lyrics may be uploaded and one to send them. The
// outcome stays in result for the dialog, and serverFiles holds what the server named when the
// first question ended the work.
int CUploadWorkObj::DoWork() {
    // Must come first, because both requests below are given the path and so work with the tagged
    // file.
    WriteTags();
    CTSClientSession* session = ProgramWide<CTSClientSession>::Find();
    if (!session) {
        result = RC_CONNECT_FAILED;
        return result;
    }
    // Every socket wait of this thread ends as soon as the user cancels.
    CSocketCancelScope cancel(&m_cancelled);
    // The session as the login left it: initialising it again would put back the stored name.
    result = session->Connect();
    if (result != 0)
        return result;
    result =
        session->CanUpload(artist.c_str(), album.c_str(), title.c_str(), path.c_str(), true, serverFiles);
    session->CloseSocket();
    // RC_NOT_FOUND is the good answer here: the server has no such lyrics. Other codes end the
    // work, and RC_UPLOAD_EXIST does so with serverFiles still filled for the dialog.
    if (result != 0 && result != RC_NOT_FOUND)
        return result;
    // The upload goes ahead, so entries from the question must not remain as if they had stopped
    // it.
    serverFiles.clear();
    result = session->Connect();
    if (result == 0) {
        std::vector<TSFileInfo> ignored;
        result = session->Upload(artist.c_str(), album.c_str(), title.c_str(), comment.c_str(), L"", 0,
                                 path.c_str(), true, ignored);
        session->CloseSocket();
    }
    return result;
}

CLrcUploadExistDlg::CLrcUploadExistDlg(const std::vector<TSFileInfo>& files)
    : CBaseDialog(IDD_LRC_UPLOAD_EXIST), m_files(files) {}

bool CLrcUploadExistDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_localizer.ExcludeDlgItem(IDC_UPLOAD_EXIST_LIST);
    m_layout.SetOwner(this);
    m_layout.AnchorRightBottom(IDC_UPLOAD_EXIST_LIST, false, false);
    m_layout.AnchorRightBottom(IDOK, true, true);
    // Comes after the anchors are registered: the resize arrives in OnSize, which lays the
    // controls out by them. The zero minimums let a stored size stand as it is.
    RestoreSize(m_hwnd, kExistWidthKey, kExistHeightKey, 0, 0);
    m_list.AttachDlgItem(this, IDC_UPLOAD_EXIST_LIST);
    const struct {
        const wchar_t* title;
        int width;
    } columns[] = {{L"File", 200}, {L"artist", 100}, {L"title", 100}, {L"album", 100}};
    int index = 0;
    for (const auto& column : columns)
        m_list.InsertColumn(index++, TranslateText(column.title).c_str(), LVCFMT_LEFT, column.width);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // The columns must exist before their stored widths are loaded; the widths given above serve
    // as defaults.
    m_list.LoadColumnWidths(kExistColumnsName);
    for (const TSFileInfo& file : m_files) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), file.fileName.c_str());
        m_list.SetItemText(row, 1, file.artist.c_str());
        m_list.SetItemText(row, 2, file.title.c_str());
        m_list.SetItemText(row, 3, file.album.c_str());
    }
    return true;
}

void CLrcUploadExistDlg::OnSize(int cx, int cy) {
    CBaseDialog::OnSize(cx, cy);
    m_layout.Relayout();
}

void CLrcUploadExistDlg::OnDestroy() {
    // Size and column widths are read while the window and its list still exist, before the base
    // class finishes the destruction.
    StoreSize(m_hwnd, kExistWidthKey, kExistHeightKey);
    m_list.SaveColumnWidths(kExistColumnsName);
    CBaseDialog::OnDestroy();
}

CLrcUploadDlg::CLrcUploadDlg() : CBaseDialog(IDD_LRC_UPLOAD) {}

// Square brackets delimit the tags of an LRC file, so a value containing one would break the tag.
// The fields are checked in the order artist, album, title and the first hit is reported: a title
// "Song [live]" fails with the title's message followed by "[".
bool CLrcUploadDlg::CheckTags(const std::wstring& artist, const std::wstring& album,
                              const std::wstring& title, std::wstring& message) {
    const struct {
        const std::wstring& value;
        const wchar_t* text;
    } fields[] = {
        {artist, L"The artist tag should not inculde : "},
        {album, L"The album tag should not inculde : "},
        {title, L"The title tag should not inculde : "},
    };
    for (const auto& field : fields)
        for (const wchar_t* forbidden : {L"[", L"]"})
            if (field.value.find(forbidden) != std::wstring::npos) {
                message = TranslateText(field.text) + forbidden;
                return false;
            }
    return true;
}

bool CLrcUploadDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    // These controls show folders, file names and text from the user, which must not be run
    // through the translation.
    for (int id : {IDC_UPLOAD_FOLDER, IDC_UPLOAD_FILES, IDC_UPLOAD_FILE_NAME, IDC_UPLOAD_ARTIST,
                   IDC_UPLOAD_TITLE, IDC_UPLOAD_ALBUM, IDC_UPLOAD_COMMENT})
        m_localizer.ExcludeDlgItem(id);
    m_layout.SetOwner(this);
    m_layout.AnchorRight(IDC_UPLOAD_FOLDER, false);
    m_layout.AnchorRight(IDC_UPLOAD_BROWSE, true);
    m_layout.AnchorRight(IDC_UPLOAD_REFRESH, true);
    m_layout.AnchorRightBottom(IDC_UPLOAD_FILES, false, false);
    for (int id :
         {IDC_UPLOAD_FILE_NAME, IDC_UPLOAD_ARTIST, IDC_UPLOAD_TITLE, IDC_UPLOAD_ALBUM, IDC_UPLOAD_COMMENT}) {
        m_layout.AnchorBottom(id, true);
        m_layout.AnchorRight(id, false);
    }
    // The labels of the fields keep their place beside them.
    for (HWND child = GetWindow(m_hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect;
        ::GetWindowRect(child, &rect);
        // Converts both corners from screen to client coordinates, so the child and the list can
        // be compared.
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&rect), 2);
        RECT list;
        ::GetWindowRect(GetDlgItem(m_hwnd, IDC_UPLOAD_FILES), &list);
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&list), 2);
        // Static labels carry the id -1, and the comment's label has an id of its own. Of these,
        // the ones below the list are anchored; a label above it, such as the folder's, keeps its
        // place.
        if (GetDlgCtrlID(child) == -1 || GetDlgCtrlID(child) == IDC_UPLOAD_COMMENT_LABEL)
            if (rect.top > list.bottom)
                m_layout.AddAnchoredWnd(child, false, true, true, true);
    }
    for (int id : {IDC_UPLOAD_HELP})
        m_layout.AnchorBottom(id, true);
    for (int id : {IDC_UPLOAD_EDIT, IDC_UPLOAD, IDCANCEL})
        m_layout.AnchorRightBottom(id, true, true);
    // Runs after all anchors are set, so that the first resize already moves the controls.
    RestoreSize(m_hwnd, kWidthKey, kHeightKey, kMinWidth, kMinHeight);

    m_list.AttachDlgItem(this, IDC_UPLOAD_FILES);
    m_list.InsertColumn(kColFile, TranslateText(L"File").c_str(), LVCFMT_LEFT, 200);
    m_list.InsertColumn(kColStatus, TranslateText(L"Status").c_str(), LVCFMT_LEFT, 250);
    m_list.LoadColumnWidths(kColumnsName);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // Opened before a list can be filled, because FillFileList looks up a status for each file;
    // OnDestroy closes it.
    m_records.Open();

    if (CProfile* profile = Profile())
        m_folder = profile->GetDefSectionString(kLastDirKey, L"");
    const CTSData* document = ProgramWide<CTSData>::Find();
    if (document && !document->location.empty() &&
        GetFileAttributesW(document->location.c_str()) != INVALID_FILE_ATTRIBUTES &&
        (GetFileAttributesW(document->location.c_str()) & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        const size_t slash = document->location.find_last_of(L"\\/");
        // "D:\Lrc\a.lrc" has its last slash at 6, which gives the folder "D:\Lrc\" and the name
        // "a.lrc". Without a slash the folder is empty and, as npos + 1 wraps to 0, the whole
        // location is the name.
        m_folder = document->location.substr(0, slash == std::wstring::npos ? 0 : slash + 1);
        // The list starts with this one file. The rest of the folder appears after Refresh or
        // Browse.
        const int row = m_list.InsertItem(0, document->location.substr(slash + 1).c_str());
        m_list.SelectItem(row);
    }
    SetDlgItemTextW(m_hwnd, IDC_UPLOAD_FOLDER, m_folder.c_str());
    // Called directly so that the upload button is also set correctly when no row has been
    // selected.
    OnSelectionChanged();
    return true;
}

void CLrcUploadDlg::OnDestroy() {
    StoreSize(m_hwnd, kWidthKey, kHeightKey);
    m_list.SaveColumnWidths(kColumnsName);
    m_records.Close();
    CBaseDialog::OnDestroy();
}

void CLrcUploadDlg::OnSize(int cx, int cy) {
    CBaseDialog::OnSize(cx, cy);
    m_layout.Relayout();
}

void CLrcUploadDlg::OnCommand(int id, int code) {
    switch (id) {
    case IDC_UPLOAD_BROWSE: {
        CFolderDialog dialog;
        dialog.SetInitialFolder(Profile() ? Profile()->GetDefSectionString(kLastDirKey, L"").c_str() : L"");
        if (!dialog.DoModal(this))
            return;
        m_folder = dialog.GetFolderPath();
        SetDlgItemTextW(m_hwnd, IDC_UPLOAD_FOLDER, m_folder.c_str());
        if (CProfile* profile = Profile())
            profile->WriteDefSectionString(kLastDirKey, m_folder.c_str());
        // Picking a folder fills the list at once; a cancelled folder dialog has returned above
        // with folder and list unchanged.
        FillFileList();
        return;
    }
    case IDC_UPLOAD_REFRESH: FillFileList(); return;
    case IDC_UPLOAD: UploadSelected(); return;
    case IDC_UPLOAD_EDIT: {
        // With several rows selected, the first one is opened.
        const int row = m_list.GetNextSelected(-1);
        std::wstring name;
        if (row < 0 || m_list.GetItemTextStr(row, kColFile, name) <= 0)
            return;
        std::wstring notepad;
        // Notepad is the default when the settings name no editor.
        GetNotepadPath(notepad);
        const std::wstring editor = GetProfilePath(L"Tunestrand", L"LyricsEditor", notepad.c_str());
        ShellOpenWithParams(m_hwnd, editor.c_str(), (WithSlash(m_folder) + name).c_str());
        return;
    }
    case IDC_UPLOAD_HELP: ShowHelpTopic(m_hwnd, L"help.chm::/upload.htm"); return;
    default: CBaseDialog::OnCommand(id, code);
    }
}

int CLrcUploadDlg::OnCtrlEvent(const WidgetEvent& event) {
    if (event.controlId == IDC_UPLOAD_FILES && event.code == kWidgetItemChanged)
        OnSelectionChanged();
    return 0;
}

void CLrcUploadDlg::FillFileList() {
    m_list.DeleteAllItems();
    // An empty folder must stop here: the search pattern would otherwise be a bare "*.*" and list
    // the current directory.
    if (m_folder.empty())
        return;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((WithSlash(m_folder) + L"*.*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = data.cFileName;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !HasLyricsExtension(name))
            continue;
        // Rows are inserted at the top, so this row number is valid only until the next insertion
        // and the status is set right away.
        const int row = m_list.InsertItem(0, name.c_str());
        LrcUploadRecord record;
        if (row >= 0 && m_records.Find(name, record))
            m_list.SetItemText(row, kColStatus,
                               TranslateText(CLrcUploadDB::GetStateText(record.state)).c_str());
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

// Shows the first selected row in the fields and lets the upload button follow the selection. When
// nothing is selected the fields keep their last content.
void CLrcUploadDlg::OnSelectionChanged() {
    const int row = m_list.GetNextSelected(-1);
    ::EnableWindow(GetDlgItem(m_hwnd, IDC_UPLOAD), row >= 0);
    std::wstring name;
    if (row < 0 || m_list.GetItemTextStr(row, kColFile, name) <= 0)
        return;
    std::wstring title, artist, album;
    CLyricsTagReader<wchar_t> tags;
    tags.SetTagTargets(&title, &artist, &album, nullptr, nullptr);
    CTextBufA bytes;
    ReadFileToBuffer((WithSlash(m_folder) + name).c_str(), bytes);
    tags.Read(bytes.View(), false, false, 0);
    // The name without its extension is what artist and title can be derived from.
    std::wstring stem = name;
    StripMediaExtension(stem);
    GetArtistTitleFromFileName(artist, title, stem);
    SetDlgItemTextW(m_hwnd, IDC_UPLOAD_ALBUM, album.c_str());
    SetDlgItemTextW(m_hwnd, IDC_UPLOAD_TITLE, title.c_str());
    SetDlgItemTextW(m_hwnd, IDC_UPLOAD_ARTIST, artist.c_str());
    SetDlgItemTextW(m_hwnd, IDC_UPLOAD_FILE_NAME, name.c_str());
}

void CLrcUploadDlg::SetStatus(int row, const std::wstring& text) {
    m_list.SetItemText(row, kColStatus, text.c_str());
}

void CLrcUploadDlg::Inform(const std::wstring& text) {
    if (IMPApp* app = IMPApp::Find())
        app->MsgBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    else
        ::MessageBoxW(m_hwnd, text.c_str(), L"", MB_OK | MB_ICONINFORMATION);
}

// Asks for a login once, before the first file. Leaving that dialog with its ignore button counts
// as going on; without a session the work itself reports the failed connection.
void CLrcUploadDlg::UploadSelected() {
    CTSClientSession* session = ProgramWide<CTSClientSession>::Find();
    if (session && !session->loggedIn && CLoginDlg().DoModal(this) != IDOK)
        return;
    // More than one selected row makes a batch: the outcome of a file then goes to its status
    // column instead of a message box, so one file does not stop the rest.
    const bool batch = m_list.GetSelectedCount() > 1;
    // Each search continues after the given row. That works because uploading changes the text of
    // rows but neither adds nor removes any.
    for (int row = m_list.GetNextSelected(-1); row >= 0; row = m_list.GetNextSelected(row)) {
        std::wstring name;
        if (m_list.GetItemTextStr(row, kColFile, name) > 0)
            UploadFile(name, row, batch);
    }
}

// Goes through the checks in order, and a check that fails returns before anything is sent or the
// file is changed. The file itself is first modified by the work object.
void CLrcUploadDlg::UploadFile(const std::wstring& fileName, int row, bool batch) {
    const std::wstring path = WithSlash(m_folder) + fileName;
    CTextBufA buffer;
    if (!ReadFileToBuffer(path.c_str(), buffer))
        return;
    const std::string bytes(buffer.View());

    CUploadWorkObj work;
    // The byte order marks of UTF-8, UTF-16 little endian and UTF-16 big endian. A marked file
    // states its encoding and pure ASCII reads the same in the usual ones, so neither needs a
    // question.
    const bool marked = bytes.rfind("\xEF\xBB\xBF", 0) == 0 || bytes.rfind("\xFF\xFE", 0) == 0 ||
                        bytes.rfind("\xFE\xFF", 0) == 0;
    if (!marked && !IsAsciiA(bytes)) {
        CLyricsTagReader<wchar_t> reader;
        reader.ReadEncoding(bytes, false);
        const std::wstring tagName = reader.GetEncodingName();
        // A single upload asks even when the file names an encoding, with that one preselected. A
        // batch asks only for files that name none.
        if (tagName.empty() || !batch) {
            CDlgSelEncoding dialog;
            // An absent or unknown tag preselects nothing: OK then waits for the user's choice.
            const int tagged = tagName.empty() ? 0 : GetEncodingIdByNameW(tagName.c_str());
            dialog.encoding = tagged == kEncodingSystem ? -1 : tagged;
            dialog.rawText = bytes;
            dialog.decodeRaw = true;
            dialog.caption = L"Please select an encoding for the lyrics";
            if (dialog.DoModal(this) != IDOK)
                return;
            // The name the document writes into tags (several rows have no short name).
            const char* chosen = GetEncodingInfo(dialog.encoding).webName;
            work.encodingName = chosen ? MultiByteToWideStr(chosen, kEncodingUtf8) : L"";
            work.encodingChosen = true;
        } else {
            // The name comes from the file's own tag and not from the user, so encodingChosen is
            // not set and WriteTags does not decode the bytes itself.
            work.encodingName = tagName;
        }
    }
    const int type = GetLyricsFileType(path.c_str());
    if (type != kFileTypeLrc && type != kFileTypeTxt)
        return;

    if (batch) {
        // Each file of a batch is sent with its own tags, the fields stand for the one shown.
        std::wstring title, artist, album;
        CLyricsTagReader<wchar_t> tags;
        tags.SetTagTargets(&title, &artist, &album, nullptr, nullptr);
        tags.Read(bytes, false, false, 0);
        // The file name helps out when both tags are missing. A file with a title alone is sent
        // with an empty artist.
        if (artist.empty() && title.empty()) {
            std::wstring stem = fileName;
            StripMediaExtension(stem);
            GetArtistTitleFromFileName(artist, title, stem);
        }
        work.artist = artist;
        work.title = title;
        work.album = album;
    } else {
        work.artist = ItemText(m_hwnd, IDC_UPLOAD_ARTIST);
        work.album = ItemText(m_hwnd, IDC_UPLOAD_ALBUM);
        work.title = ItemText(m_hwnd, IDC_UPLOAD_TITLE);
    }
    work.comment = ItemText(m_hwnd, IDC_UPLOAD_COMMENT);
    work.path = path;

    LrcUploadRecord record;
    // Records are looked up by file name without the folder, so a file of the same name elsewhere
    // counts as uploaded too. A failed upload is tried again without a question.
    if (m_records.Find(fileName, record) && record.state != kUploadFailed) {
        const std::wstring exists = TranslateText(L"The lyrics already exist.");
        // A batch skips files that are already recorded, whereas a single upload lets the user
        // decide.
        if (batch) {
            SetStatus(row, exists);
            return;
        }
        const std::wstring question = exists + L"\r\n" + TranslateText(L"Do you want to continue uploading?");
        IMPApp* app = IMPApp::Find();
        const int answer = app ? app->MsgBox(question.c_str(), MB_YESNO | MB_ICONQUESTION)
                               : ::MessageBoxW(m_hwnd, question.c_str(), L"", MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES)
            return;
    }
    // An LRC file with a key tag is refused before its tags are touched. The status is set in
    // either mode, the message box appears for a single file.
    if (type == kFileTypeLrc && LyricsFileHasKeyTag(path.c_str())) {
        const wchar_t* refused = L"Sorry, the encrypted lyrics is unacceptable";
        if (!batch)
            Inform(refused);
        SetStatus(row, refused);
        return;
    }
    std::wstring message;
    // Needed for a batch as well, where the values come from the files or their names and not from
    // the fields.
    if (!CheckTags(work.artist, work.album, work.title, message)) {
        if (!batch)
            Inform(message);
        SetStatus(row, message);
        return;
    }

    CWaitingDlg waiting;
    // A cancelled upload returns here: no record is saved and the row keeps its former status.
    if (waiting.RunModal(
            this, &work, TranslateText(L"Uploading Lyrics").c_str(),
            TranslateText(L"$Product$ is uploading lyrics now, it may take a few seconds.").c_str()) != IDOK)
        return;
    record.fileName = fileName;
    // 0 is recorded as succeeded, RC_UPLOAD_EXIST as existed and other codes as failed. Only the
    // last state is retried freely next time.
    record.state = work.result == 0                 ? kUploadSucceeded
                   : work.result == RC_UPLOAD_EXIST ? kUploadExisted
                                                    : kUploadFailed;
    m_records.Save(record);
    // A failure shows the text of its code, which says more than the general state text that
    // FillFileList shows for it later.
    if (record.state == kUploadFailed) {
        const CErrorInfo info(work.result);
        const wchar_t* text = info.GetErrorText();
        SetStatus(row, TranslateText(text ? text : L""));
    } else {
        SetStatus(row, TranslateText(CLrcUploadDB::GetStateText(record.state)));
    }
    if (batch)
        return;
    // Tested before the general failure, because this code is not 0 either and would otherwise
    // open the internet error help.
    if (work.result == RC_UPLOAD_EXIST)
        CLrcUploadExistDlg(work.serverFiles).DoModal(this);
    else if (work.result != 0)
        ShowInternetError(this, work.result);
    else
        Inform(TranslateText(L"The lyrics was uploaded successfully. Thank you for your contribution."));
}

void ShowLrcUpload(CBaseWnd* owner) {
    CLrcUploadDlg().DoModal(owner);
}
