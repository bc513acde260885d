#pragma once

// The dialogs that show the lyrics stored inside a song file's tags: load one, remove some, save the
// open lyrics into chosen places, and, at exit, retry the tag writes that are still pending.

#include "base/win32/base_dialog.h"
#include "base/win32/widget_ctrls.h"
#include "base/win32/wnd_helper.h"
#include "lyrics/lyrics_item.h"

#include <string>

class CAutoProcessEmbeddedLyrics;

// The list of the load, remove and save dialogs: description and locator, best match first.
class CDlgEmbeddedLyricsBase : public CBaseDialog {
public:
    CDlgEmbeddedLyricsBase(uint16_t templateId, bool checkBoxes);

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnSize(int cx, int cy) override;

protected:
    // Sorts the items, fills the rows and frees the items.
    void FillRows(CLyricsItemList& items);
    std::wstring RowLocator(int row) const;
    // "%s\r\n%s\n\n%s": the translated message, the song and the result's text.
    void ShowFailure(const wchar_t* message, int result) const;

    std::wstring m_songFile;
    CWidgetListCtrl m_list;

private:
    CTSWndHelper m_resizer;
    bool m_checkBoxes;
};

class CDlgEmbeddedLyricsLoad : public CDlgEmbeddedLyricsBase {
public:
    CDlgEmbeddedLyricsLoad();
    INT_PTR DoModal(CBaseWnd* parent, const std::wstring& songFile);
    // After IDOK: the chosen "song://" locator.
    const std::wstring& GetLocation() const { return m_location; }

    bool OnInitDialog() override;
    void OnOK() override;
    int OnCtrlEvent(const WidgetEvent& event) override;

private:
    std::wstring m_location;
};

class CDlgEmbeddedLyricsRemove : public CDlgEmbeddedLyricsBase {
public:
    CDlgEmbeddedLyricsRemove();
    INT_PTR DoModal(CBaseWnd* parent, const std::wstring& songFile);

    bool OnInitDialog() override;
    void OnOK() override;
};

class CDlgEmbeddedLyricsSave : public CDlgEmbeddedLyricsBase {
public:
    CDlgEmbeddedLyricsSave();
    // encodingIndex: the text encoding chosen for the tag.
    INT_PTR DoModal(CBaseWnd* parent, const std::wstring& songFile, int encodingIndex);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    int m_encodingIndex = 0;
};

// The jobs that the queue could not carry out, each retried by "Process All".
class CDlgBatchProcessEmbeddedLyrics : public CBaseDialog {
public:
    explicit CDlgBatchProcessEmbeddedLyrics(CAutoProcessEmbeddedLyrics& queue);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    CAutoProcessEmbeddedLyrics& m_queue;
    CWidgetListCtrl m_list;
};

// The locators of the kinds, joined by ", ": SYLT, USLT, non-standard frame, Lyrics3v2.
std::wstring EmbeddedKindsText(uint32_t kinds);
