/*
 * Lists the lyrics stored inside a song file and lets the user load, remove or save them, and runs
 * the queue of jobs that are still pending. The load, remove and save dialogs share a base whose
 * list shows a description and a locator per row; the locator is read back from the list to learn
 * what a row stands for. Removal goes through the queue object, while saving writes through the
 * document and queues a job only on failure. The batch dialog shows the queued jobs and processes
 * them on OK, staying open while some still fail.
 */
#include "MPShared/dialogs/embedded_lyrics_dlg.h"

#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/host/mp_app.h"
#include "base/files.h"
#include "base/fmt_str.h"
#include "base/paths.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/shell.h"
#include "base/win32/widget_localization.h"
#include "lyrics/embed/embedded_lyrics_queue.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/lyrics_kinds.h"
#include "lyrics/lyrics_location.h"
#include "lyrics/search/local_search.h"
#include "lyrics/search/song_key.h"

#include <commctrl.h>

#include <functional>

namespace {

// Each value is one bit, so kinds can be joined into a mask, and each must also equal what
// GetLocationKind returns for its locator, because CheckedKinds compares the two.
constexpr uint32_t kSylt = 8, kUslt = 16, kLyrics3v2 = 32, kNonstandard = 64;
constexpr size_t kMaxPath = 260;

std::wstring ResultText(int result) {
    const wchar_t* text = CErrorInfo(result).GetErrorText();
    return TranslateText(text ? text : L"");
}

void Inform(const std::wstring& text) {
    if (IMPApp* app = IMPApp::Find())
        app->MsgBox(text.c_str(), MB_ICONINFORMATION | MB_OK);
}

// Gives an empty string both when there is no search object and when the song has no association,
// so callers need only one test.
std::wstring Association(const std::wstring& song) {
    std::wstring location;
    CLyricsLocalSearch* search = ProgramWide<CLyricsLocalSearch>::Find();
    if (!search || !search->GetAssociation(MakeSongKey(song, L""), location))
        return L"";
    return location.substr(0, kMaxPath);
}

// The kinds of the checked rows; the removal also wants the languages of the frames.
uint32_t CheckedKinds(const CWidgetListCtrl& list,
                      const std::function<void(int kind, const std::wstring&)>& each) {
    uint32_t kinds = 0;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (!list.GetCheck(row))
            continue;
        std::wstring locator;
        list.GetItemTextStr(row, 1, locator);
        const int kind = GetLocationKind(locator);
        // A checked row of another kind is left out. Checked SYLT and Lyrics3v2 rows give 8 | 32 =
        // 40, and two SYLT rows still give 8, though the callback runs for both.
        if (kind == kSylt || kind == kUslt || kind == kLyrics3v2 || kind == kNonstandard) {
            kinds |= uint32_t(kind);
            if (each)
                each(kind, locator);
        }
    }
    return kinds;
}

} // namespace

// Names come in the order of the table, not of the bit values: 96 gives the nonstandard locator,
// then the Lyrics3v2 one. Unknown bits are ignored and 0 gives an empty text.
std::wstring EmbeddedKindsText(uint32_t kinds) {
    struct Place {
        uint32_t kind;
        std::wstring_view locator;
    };
    static constexpr Place places[] = {{kSylt, kSyltLocatorPrefix},
                                       {kUslt, kUsltLocatorPrefix},
                                       {kNonstandard, kNonstandardLocator},
                                       {kLyrics3v2, kLyrics3v2Locator}};
    std::wstring text;
    for (const Place& place : places) {
        if (!(kinds & place.kind))
            continue;
        if (!text.empty())
            text += L", ";
        text += place.locator;
    }
    return text;
}

CDlgEmbeddedLyricsBase::CDlgEmbeddedLyricsBase(uint16_t templateId, bool checkBoxes)
    : CBaseDialog(templateId), m_checkBoxes(checkBoxes) {}

bool CDlgEmbeddedLyricsBase::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_list.AttachDlgItem(this, IDC_EMBEDDED_LIST);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | (m_checkBoxes ? LVS_EX_CHECKBOXES : 0));
    m_list.InsertColumn(0, TranslateText(L"Description").c_str(), LVCFMT_LEFT, 300);
    // This column is data as well as display: RowLocator and CheckedKinds read the locators back
    // from it, so its position and text must not be changed for looks.
    m_list.InsertColumn(1, TranslateText(L"Lyrics").c_str(), LVCFMT_LEFT, 145);
    m_resizer.SetOwner(this);
    m_resizer.AddAnchoredCtrl(IDC_EMBEDDED_LIST, true, true, false, false);
    for (int id : {IDOK, IDCANCEL}) {
        m_resizer.AnchorBottom(id, true);
        m_resizer.AddCenteredCtrl(id, false);
    }
    m_resizer.AnchorRightBottom(IDC_EMBEDDED_HELP, true, true);
    return true;
}

void CDlgEmbeddedLyricsBase::OnCommand(int id, int code) {
    if (id == IDC_EMBEDDED_HELP)
        ShowHelpTopic(m_hwnd, L"help.chm::/EmbeddedLyrics.htm");
    else
        CBaseDialog::OnCommand(id, code);
}

void CDlgEmbeddedLyricsBase::OnSize(int, int) {
    m_resizer.Relayout();
}

// Adds the items in score order and then empties the caller's list. Anything a caller still needs
// from the items, such as their scores, has to be taken out before this call.
void CDlgEmbeddedLyricsBase::FillRows(CLyricsItemList& items) {
    items.SortByScore();
    int row = 0;
    for (const LyricsItem& item : items) {
        m_list.InsertItem(row, item.fileName.c_str());
        m_list.SetItemText(row, 1, item.location.c_str());
        ++row;
    }
    items.Clear();
}

std::wstring CDlgEmbeddedLyricsBase::RowLocator(int row) const {
    std::wstring locator;
    m_list.GetItemTextStr(row, 1, locator);
    return locator;
}

void CDlgEmbeddedLyricsBase::ShowFailure(const wchar_t* message, int result) const {
    Inform(TranslateText(message) + L"\r\n" + m_songFile + L"\n\n" + ResultText(result));
}

CDlgEmbeddedLyricsLoad::CDlgEmbeddedLyricsLoad() : CDlgEmbeddedLyricsBase(IDD_EMBEDDED_LOAD, false) {}

INT_PTR CDlgEmbeddedLyricsLoad::DoModal(CBaseWnd* parent, const std::wstring& songFile) {
    m_songFile = songFile;
    // The dialog object may be shown again, so an earlier choice is cleared; after a cancel the
    // location is empty.
    m_location.clear();
    return CBaseDialog::DoModal(parent);
}

bool CDlgEmbeddedLyricsLoad::OnInitDialog() {
    CDlgEmbeddedLyricsBase::OnInitDialog();
    CLyricsItemList items;
    ListEmbeddedLyrics(m_songFile, items, false);
    const std::wstring associated = Association(m_songFile);
    if (!associated.empty()) {
        for (size_t i = 0; i < items.GetCount(); ++i) {
            // The score is raised before FillRows sorts, so that the lyrics associated with the
            // song can come ahead of the others and be the row preselected below.
            if (items.GetAt(i)->location == associated)
                items.GetAt(i)->score = 100;
        }
    }
    FillRows(items);
    if (m_list.GetItemCount() > 0)
        m_list.SelectItem(0);
    return true;
}

void CDlgEmbeddedLyricsLoad::OnOK() {
    const int row = m_list.GetNextSelected(-1);
    // With no row selected the dialog stays open.
    if (row < 0)
        return;
    m_location = RowLocator(row).substr(0, kMaxPath);
    CBaseDialog::OnOK();
}

int CDlgEmbeddedLyricsLoad::OnCtrlEvent(const WidgetEvent& event) {
    // A double click counts as OK. It goes through the same selection test, so one on the empty
    // part of the list closes nothing unless a row is selected.
    if (event.controlId == IDC_EMBEDDED_LIST && event.code == kWidgetDblClk)
        OnOK();
    return 0;
}

CDlgEmbeddedLyricsRemove::CDlgEmbeddedLyricsRemove() : CDlgEmbeddedLyricsBase(IDD_EMBEDDED_REMOVE, true) {}

INT_PTR CDlgEmbeddedLyricsRemove::DoModal(CBaseWnd* parent, const std::wstring& songFile) {
    m_songFile = songFile;
    return CBaseDialog::DoModal(parent);
}

bool CDlgEmbeddedLyricsRemove::OnInitDialog() {
    CDlgEmbeddedLyricsBase::OnInitDialog();
    CLyricsItemList items;
    ListEmbeddedLyrics(m_songFile, items, false);
    FillRows(items);
    return true;
}

// Collects the checked rows, forgets the song's association if it points at one of them, and
// passes the removal to the queue object. The dialog closes whether or not that succeeded; a
// failure is only reported.
void CDlgEmbeddedLyricsRemove::OnOK() {
    if (m_list.GetItemCount() == 0)
        return;
    const std::wstring associated = Association(m_songFile);
    bool unassociate = false;
    std::vector<std::string> sylt, uslt;
    const uint32_t kinds = CheckedKinds(m_list, [&](int kind, const std::wstring& locator) {
        // A song can hold several SYLT and USLT frames that differ by language, so the languages
        // go along with the kinds. The other two kinds are named by their bit alone.
        if (kind == kSylt || kind == kUslt) {
            std::string language = GetLocatorDescriptorA(locator).substr(0, kMaxPath);
            (kind == kSylt ? sylt : uslt).push_back(std::move(language));
        }
        if (!associated.empty() && locator == associated)
            unassociate = true;
    });
    // The flag can be true only if Association found the search object, which is why the pointer
    // is not tested here.
    if (unassociate)
        ProgramWide<CLyricsLocalSearch>::Find()->RemoveAssociation(MakeSongKey(m_songFile, L""));
    // The attribute has to go before the song is written, since a read-only file cannot be opened
    // for writing.
    ClearReadOnlyAttribute(m_songFile.c_str());
    CAutoProcessEmbeddedLyrics* queue = ProgramWide<CAutoProcessEmbeddedLyrics>::Find();
    // A missing queue is treated like a failed removal, so the user gets a message in that case
    // too.
    const int result = queue ? queue->AddRemoveItem(m_songFile, sylt, uslt, kinds) : RC_FAILED;
    if (result != 0)
        ShowFailure(L"Failed to remove embedded lyrics, $Product$ will auto try again later.", result);
    CBaseDialog::OnOK();
}

CDlgEmbeddedLyricsSave::CDlgEmbeddedLyricsSave() : CDlgEmbeddedLyricsBase(IDD_EMBEDDED_SAVE, true) {}

INT_PTR CDlgEmbeddedLyricsSave::DoModal(CBaseWnd* parent, const std::wstring& songFile, int encodingIndex) {
    m_songFile = songFile;
    m_encodingIndex = encodingIndex;
    return CBaseDialog::DoModal(parent);
}

bool CDlgEmbeddedLyricsSave::OnInitDialog() {
    CDlgEmbeddedLyricsBase::OnInitDialog();
    CLyricsItemList items;
    ListEmbeddedLyrics(m_songFile, items, false);
    // Adds rows for places where lyrics could be stored. The score of -1 marks a place that holds
    // none yet, and its row starts unchecked.
    items.AddEmbedTargets();
    // The flags are collected here because FillRows empties the items. They are matched to rows by
    // number, so this order has to be the one FillRows arrives at when it sorts again.
    items.SortByScore();
    std::vector<bool> existing;
    for (const LyricsItem& item : items)
        existing.push_back(item.score != -1);
    FillRows(items);
    for (int row = 0; row < int(existing.size()); ++row)
        m_list.SetCheck(row, existing[size_t(row)]);
    if (m_list.GetItemCount() > 0)
        m_list.SelectItem(0);
    return true;
}

void CDlgEmbeddedLyricsSave::OnOK() {
    CTSData* document = ProgramWide<CTSData>::Find();
    // Without rows, a document or lyrics there is nothing to write, and the dialog stays open.
    if (m_list.GetItemCount() == 0 || !document || !document->HasLyrics())
        return;
    ClearReadOnlyAttribute(m_songFile.c_str());
    const uint32_t kinds = CheckedKinds(m_list, {});
    if (kinds == 0)
        return;
    const int e = m_encodingIndex;
    // The save calls take the encoding choice in two forms. Index 1 gives 1, index 3 gives 2, and
    // any other index, such as 0 or 2, gives 0.
    const int c = e == 1 ? 1 : e == 3 ? 2 : 0;
    int result = 0;
    // The three ID3v2 kinds are written in a single call. Lyrics3v2 is a separate write and is
    // tried only if this one succeeded or was not needed.
    if (kinds & (kSylt | kUslt | kNonstandard))
        result = document->SaveToId3v2(c, kinds & kUslt, kinds & kSylt, kinds & kNonstandard, e);
    if (result == 0 && (kinds & kLyrics3v2))
        result = document->SaveToLyrics3v2(c, e);
    CAutoProcessEmbeddedLyrics* queue = ProgramWide<CAutoProcessEmbeddedLyrics>::Find();
    if (result == 0) {
        // A job left from an earlier failure is out of date once the save has worked; left in the
        // queue, it could be processed later over the new lyrics.
        if (queue)
            queue->RemoveItem(m_songFile);
    } else {
        if (queue) {
            // A document read from a lyrics file is written again from there; any other from its text.
            std::wstring location, text;
            if (document->locationKind == kLocationFile)
                location = document->location;
            else
                document->FormatText(text, kFileTypeLrc, true);
            // Only one of location and text is filled. All the checked kinds are queued, so if
            // ID3v2 succeeded and Lyrics3v2 failed, the retry covers both.
            queue->AddItem(m_songFile, location, text, kinds);
        }
        ShowFailure(L"Failed to Save embedded lyrics, $Product$ will auto try again later.", result);
    }
    CBaseDialog::OnOK();
}

// Only a reference to the queue is kept, so the queue has to outlive the dialog.
CDlgBatchProcessEmbeddedLyrics::CDlgBatchProcessEmbeddedLyrics(CAutoProcessEmbeddedLyrics& queue)
    : CBaseDialog(IDD_EMBEDDED_BATCH), m_queue(queue) {}

bool CDlgBatchProcessEmbeddedLyrics::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_list.AttachDlgItem(this, IDC_EMBEDDED_BATCH_LIST);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    struct Column {
        const wchar_t* title;
        int width;
    };
    // "Remove" needs more than 50 pixels; Result gives up what Action takes.
    static constexpr Column columns[] = {{L"Action", 64},
                                         {L"Song File", 150},
                                         {L"Result", 186},
                                         {L"Embedded Lyrics Type", 200},
                                         {L"Lyrics File", 200}};
    int at = 0;
    for (const Column& column : columns) {
        m_list.InsertColumn(at, TranslateText(column.title).c_str(), LVCFMT_LEFT, column.width);
        ++at;
    }
    // Rows are added in job order and carry no link to their job. OnOK finds a job's row by
    // counting through the same list, so the rows must not be sorted or removed. Column 2 stays
    // empty until a job has been processed.
    m_queue.WithJobs([&](CAutoProcessEmbeddedLyrics::JobList& jobs) {
        int row = 0;
        for (const EmbeddedLyricsJob& job : jobs) {
            m_list.InsertItem(row, TranslateText(job.remove ? L"Remove" : L"Add").c_str());
            m_list.SetItemText(row, 1, GetFileName(job.mediaPath.c_str()));
            m_list.SetItemText(row, 3, EmbeddedKindsText(job.kinds).c_str());
            m_list.SetItemText(row, 4, GetFileName(job.lyricsLocation.c_str()));
            ++row;
        }
    });
    return true;
}

// Processes the jobs not yet done and writes each outcome in its row. If the second of three jobs
// fails, the dialog stays open with its error shown, and the next OK tries that job alone because
// the others are marked done.
void CDlgBatchProcessEmbeddedLyrics::OnOK() {
    int failures = 0;
    m_queue.WithJobs([&](CAutoProcessEmbeddedLyrics::JobList& jobs) {
        int row = 0;
        for (EmbeddedLyricsJob& job : jobs) {
            if (!job.done) {
                const int result = m_queue.ProcessItem(job);
                if (result == 0) {
                    job.done = true;
                    m_list.SetItemText(row, 2, L"");
                } else {
                    ++failures;
                    m_list.SetItemText(row, 2, ResultText(result).c_str());
                }
            }
            // Counts finished jobs as well, or the results of later jobs would land in the wrong
            // rows.
            ++row;
        }
    });
    // An empty queue, or one whose jobs are all done, has no failures and closes at once.
    if (failures == 0) {
        CBaseDialog::OnOK();
        return;
    }
    wchar_t text[256];
    FormatStr(text, 256, TranslateText(L"%d Lyrics were failed to process.").c_str(), failures);
    Inform(text);
}
