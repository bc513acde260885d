#pragma once

// The lyrics editor view: a lyric display that shows the document as editable text. Edits go back to
// the document half a second after the last change, and every other display hears of it; a change made
// elsewhere reloads the text.

#include <cstdint>

#include "MPShared/display/lyric_show_obj.h"
#include "MPShared/editor/dlg_find_replace.h"
#include "MPShared/editor/lyr_edit_handler.h"
#include "MPShared/editor/lyr_editor_text.h"
#include "skin/edit/skin_edit_board.h"

class CLyricShowTextEditObj : public CSkinEditBoard_t<CLyricShowObj, CLyrEditHandler>,
                              public IEditNotification,
                              public IFindReplaceNotify {
public:
    static constexpr uint32_t kCommitDelayMs = 500;
    // Toolbar (command id 11) buttons.
    enum : uint32_t { kToolbarId = 11, kBtnUndo = 46, kBtnRedo = 47, kBtnCut = 48, kBtnCopy = 49 };

    CLyricShowTextEditObj();
    ~CLyricShowTextEditObj() override;

    // CUIObject.
    void OnCreate() override;
    bool OnRButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void Draw(CRawGraph* canvas) override;
    void OnTimer(uint32_t timerId) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"LyricShowTextEdit"; }

    // CLyricShowObj.
    void DrawLyrics(CRawGraph* canvas, CRect* changed) override;
    void OnPositionChanged() override;
    void OnLyricsChanged() override { LoadText(); }
    void OnLyricsClosing() override { CommitText(); }
    void ApplySkinStyle(bool store) override;
    void OnEvent(IEvent* event) override;

    // The editor's host part.
    CRawGraph* GetGraphics() override;
    int GetLineHeight() override;
    // The background is the skin window's.
    const ColorAlpha* GetLineBgColor(int index) override;
    void ShowFindReplace(bool find) override;
    void FindNext() override;

    // IEditNotification.
    void OnEditStateChanged(int code, bool value) override { UpdateEditButtons(code, value); }
    void OnTextModified() override;
    void OnReturnKey(int) override {}

    // IFindReplaceNotify.
    void OnFindReplace(int code) override;

    // Commands of the editor; false when the id is not one.
    virtual bool OnEditCommand(uint32_t cmdId, uint32_t reserved);
    virtual void ShowContextMenu(int x, int y);

    // Stamps the play time into the current lines (26, 28).
    void Synchronize(bool moveDown);
    // The current lines' tags by 200 ms (31, 32).
    void ShiftCurrentLines(bool forward);

    void LoadText();
    // Parses edited text into the document; true when it did.
    bool CommitText();
    void WriteTagLines();
    void ApplyColors();
    void UpdateEditButtons(int code, bool value);
    // The commit timer fired.
    void OnCommitTimer();

    uint32_t GetCommitTimer() const { return m_commitTimer; }
    bool IsCommitting() const { return m_committing; }
    CDlgFindReplace& GetFindReplaceDlg() { return m_findReplace; }

private:
    void StopCommitTimer();
    void Jump();
    void RemoveCurrentTags();
    void ShiftRemaining(bool forward);
    void AutoFillTags();
    // The whole-text clean-ups (55-60).
    void CleanUp(uint32_t cmdId);
    // Removes the line, or empties it when it is the last one.
    void DeleteLine(int line);
    void NotFound(const std::wstring& text);

    CDlgFindReplace m_findReplace;
    CLyrEditorText m_text;
    uint32_t m_commitTimer = 0;
    bool m_committing = false;
    bool m_loading = false;
    ColorAlpha m_windowBg;
};
