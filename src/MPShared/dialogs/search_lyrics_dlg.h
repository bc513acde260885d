#pragma once

// Lets the user choose the playing song's lyrics by hand: local candidates (files, embedded lyrics)
// and the lyrics server's results, searched page by page behind the waiting dialog.

#include "MPShared/dialogs/search_pages.h"
#include "MPShared/online/client_session.h"
#include "base/win32/base_dialog.h"
#include "base/win32/widget_ctrls.h"
#include "base/win32/wnd_helper.h"
#include "base/win32/work_obj.h"
#include "lyrics/lyrics_item.h"

#include <functional>
#include <string>

// One page of the server search on its own session. Cancelling ends a stalled exchange at once.
class CSearchWorkObj : public CWorkObjBase {
public:
    CSearchWorkObj(std::wstring artist, std::wstring title, int requestedPage);
    ~CSearchWorkObj() override { Join(); }

    int DoWork() override;

    CLyricsItemList results;
    std::wstring message;
    // In: the page asked for; out: the page the server says it sent.
    int page;
    int pageCount = 1;
    int result = 0;

private:
    CTSClientSession m_session;
    std::wstring m_artist;
    std::wstring m_title;
};

class CRenameDlg : public CBaseDialog {
public:
    CRenameDlg();

    // Empty title or label keep the template's.
    std::wstring title;
    std::wstring label;
    std::wstring fileName;

    bool OnInitDialog() override;
    void OnOK() override;
};

// Queues a server result for download: 0 or a result code.
using LyricsDownloadQueue =
    std::function<int(const std::wstring& songKey, const std::wstring& url, const std::wstring& fileName)>;

class CDlgSearchLyrics : public CBaseDialog {
public:
    CDlgSearchLyrics();

    // The download manager's queue unless a test gives its own.
    LyricsDownloadQueue queueDownload;

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    int OnCtrlEvent(const WidgetEvent& event) override;
    void OnSize(int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    void OnOK() override;

private:
    // The entry of a row: a local candidate below their count, else an online result.
    LyricsItem* RowItem(int row, bool& online);
    LyricsItem* SelectedItem(bool& online, int* row = nullptr);
    bool IsLocalFile(const LyricsItem* item, bool online) const;

    void RefreshLocal();
    void FillList();
    void SelectFirstRow();
    void AddRow(const LyricsItem& item, bool online);
    void Search();
    void SearchCurrentPage();
    void ShowPage(int page);
    void UpdatePageButtons();
    void PlacePageButtons();
    void Associate(const std::wstring& location);

    void ShowMoreMenu();
    void EditExternally();
    void DeleteLyricsFile();
    void RenameLyricsFile();

    CTSWndHelper m_layout;
    CWidgetListCtrl m_list;
    CImgList m_icons;
    CDlgMenu m_menu;
    CLyricsItemList m_local;
    CLyricsItemList m_online;
    CSearchPages m_pages;
    std::wstring m_searchedArtist;
    std::wstring m_searchedTitle;
    std::wstring m_songKey;
    std::wstring m_songPath;
    std::wstring m_artist;
    std::wstring m_title;
    bool m_fastLocalSearch = true;
};
