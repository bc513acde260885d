#pragma once

// The text engine of the lyrics editor: the skin editor with lyrics knowledge. Every line is coloured
// by its syntax and knows its time; painting follows playback (sung, singing, to come); the keyboard
// steps time-tag digits and removes whole tags; it searches, writes tag lines and stamps times.

#include <cstdint>
#include <string>
#include <string_view>

#include "MPShared/editor/lyr_edit_syntax.h"
#include "skin/edit/edit_handler.h"

// Groups the edits of one command into one undo step, and brings the view up to date at its end.
class EditUndoBatch {
public:
    explicit EditUndoBatch(CEditHandler* editor);
    ~EditUndoBatch();
    EditUndoBatch(const EditUndoBatch&) = delete;
    EditUndoBatch& operator=(const EditUndoBatch&) = delete;

private:
    CEditHandler* m_editor;
    CEditCaretSnapshot m_snapshot;
};

class CLyrEditHandler : public CEditHandler {
public:
    enum : uint32_t { kFindDown = 1, kFindMatchCase = 2 };

    CLyrEditHandler();
    ~CLyrEditHandler() override;

    void Delete() override;
    std::unique_ptr<EditLine> CreateLine() override;
    void InitContextMenu() override {}
    int GetHomeColumn() override;
    void OnKeyDown(uint32_t key, uint32_t flags) override;
    virtual void ShowFindReplace(bool /*find*/) {}
    virtual void FindNext() {}
    // The lyrics play time; the document's unless a host knows better.
    virtual int32_t GetPlayTime();

    const LyrEditLine* GetLine(int index) const;
    LyrEditLine* GetLyrLine(int index);

    bool Find(std::wstring_view text, uint32_t flags);
    // Every occurrence from the top, as one undo step; the number replaced. Each search starts after
    // the last replacement, so it ends whatever the texts are; an empty search text replaces nothing.
    int ReplaceAll(std::wstring_view find, std::wstring_view replacement, uint32_t flags);
    void SetTagValue(int32_t kind, std::wstring_view value);
    void ScrollForSync(int step);
    // Stamps now into the current lines (a range keeps its spacing); moveDown goes to the next line.
    void Synchronize(int32_t now, bool moveDown);
    // Moves the tags of lines first..last by delta ms; a tag stops at 0.
    void ShiftTags(int first, int last, int32_t delta);
    // The current lines: a non-empty selection's lines, else the caret line.
    void GetCurrentLines(int& first, int& last) const;
    bool HasTextSelected() const;

    void DrawText(CRawGraph* canvas, const CRect& rect);
    void DrawChanges(CRawGraph* canvas, CRect& rect);
    void DrawTimedText(CRawGraph* canvas, const CRect& rect);
    void DrawPlayingLine(CRawGraph* canvas, int line, int x, int right, int y);

    int GetPlayingLine() const { return m_playingLine; }
    int GetPlayingProgress() const { return m_playingProgress; }

protected:
    // Cells of the line to paint as sung at now, after the tag part, which ends at tagEnd.
    int Progress(const LyrEditLine& line, int32_t now, int* tagEnd) const;
    // Replaces columns 0..length of the line with text.
    void ReplaceInLine(int line, int column, int length, std::wstring_view text);
    bool StepTagField(bool down);
    CRect TextArea();
    // Calls visit(line, y) for the lines on screen, from the first visible one while they fit.
    template <class Visit>
    void ForVisibleLines(const CRect& area, Visit&& visit);
    // The first line on screen that plays at now (start < now <= end, start < end), or -1.
    int FindPlayingLine(const CRect& area, int32_t now);
    int LineLook(int index, int32_t now, int playingLine) const;
    void DrawTimedLine(CRawGraph* canvas, int index, const CRect& area, int y, int look);

    CLyrEditSyntaxParser m_syntax;
    int32_t m_lastTopLine = -1;
    int32_t m_playingLine = -1;
    int32_t m_playingProgress = -1;
    // The play time of the last paint.
    int32_t m_paintedTime = 0;
};
