// The editor's commands: stamping and shifting times, jumping the player, tags from the song, the edit
// commands and whole-text clean-ups.

#include <algorithm>

#include "MPShared/editor/lyric_show_text_edit.h"
#include "MPShared/host/player.h"
#include "base/program_wide.h"
#include "lyrics/lyrics_document.h"

namespace {

constexpr int32_t kShiftMs = 200;

bool IsBlank(wchar_t ch) {
    return ch == L' ' || ch == L'\t';
}

bool IsAsciiLower(wchar_t ch) {
    return ch >= L'a' && ch <= L'z';
}

bool IsAsciiUpper(wchar_t ch) {
    return ch >= L'A' && ch <= L'Z';
}

// Length of the line's leading time tag, 0 without one.
int TagLength(const std::wstring& text) {
    // Blanks in front of the tag count: "  [01:02.50]la" gives 12, so that replacing this length
    // from column 0 takes them too.
    std::wstring_view tag;
    return ExtractLeadingTimeTag(text, tag) ? int(tag.size()) : 0;
}

} // namespace

bool CLyricShowTextEditObj::OnEditCommand(uint32_t cmdId, uint32_t) {
    switch (cmdId) {
    case 25: Jump(); break;
    case 26: Synchronize(false); break;
    case 27: RemoveCurrentTags(); break;
    case 28: Synchronize(true); break;
    case 29: ShiftRemaining(true); break;
    case 30: ShiftRemaining(false); break;
    case 31: ShiftCurrentLines(true); break;
    case 32: ShiftCurrentLines(false); break;
    case 33: AutoFillTags(); break;
    case 46: Undo(); break;
    case 47: Redo(); break;
    case 48: Cut(); break;
    case 49: Copy(); break;
    case 50: Paste(); break;
    case 51: Delete(); break;
    case 52: ShowFindReplace(true); break;
    case 53: FindNext(); break;
    case 54: ShowFindReplace(false); break;
    case 55:
    case 56:
    case 57:
    case 58:
    case 59:
    case 60: CleanUp(cmdId); break;
    default: return false;
    }
    // True means the id is a known command, even when it changed nothing, as with a jump on a line
    // without a tag.
    return true;
}

void CLyricShowTextEditObj::Jump() {
    CPlayer* player = ProgramWide<CPlayer>::Find();
    std::wstring text;
    if (!player || !GetLineText(GetCaretLine(), text))
        return;
    std::wstring_view tag;
    if (!ExtractLeadingTimeTag(text, tag))
        return;
    // [01:02.50] is 62500 ms; with an offset of 500 the player goes to 62000. [00:00.20] would
    // give -300 and is raised to 0. The difference is taken in 64 bits so that it cannot overflow.
    const int32_t offset = GetDocument() ? GetDocument()->tags.offset : 0;
    player->Seek(std::max<int64_t>(int64_t(ParseTimeTagMs(tag)) - offset, 0));
}

void CLyricShowTextEditObj::Synchronize(bool moveDown) {
    CLyrEditHandler::Synchronize(GetPlayTime(), moveDown);
}

void CLyricShowTextEditObj::ShiftCurrentLines(bool forward) {
    // Selection and caret are kept before the edits and put back after, so the command can be
    // repeated on the same lines. The caret comes last, so that it has the final say over anything
    // SetSelection did to it.
    const bool selected = HasTextSelected();
    const int anchorLine = m_selAnchorLine, anchorCol = m_selAnchorCol, endLine = m_selEndLine,
              endCol = m_selEndCol;
    const int caretLine = GetCaretLine(), caretCol = GetCaretColumn();
    int first, last;
    GetCurrentLines(first, last);
    EditUndoBatch batch(this);
    ShiftTags(first, last, forward ? kShiftMs : -kShiftMs);
    if (selected)
        SetSelection(anchorLine, anchorCol, endLine, endCol);
    MoveCaretTo(caretLine, caretCol);
}

void CLyricShowTextEditObj::ShiftRemaining(bool forward) {
    const int caretLine = GetCaretLine(), caretCol = GetCaretColumn();
    EditUndoBatch batch(this);
    ShiftTags(caretLine, GetLineCount() - 1, forward ? kShiftMs : -kShiftMs);
    ClearSelection();
    MoveCaretTo(caretLine, caretCol);
}

void CLyricShowTextEditObj::RemoveCurrentTags() {
    int first, last;
    GetCurrentLines(first, last);
    EditUndoBatch batch(this);
    std::wstring text;
    // Takes one tag from the front of each line; the text after it, and lines without a tag, stay.
    for (int l = std::max(first, 0); l <= last && l < GetLineCount(); ++l) {
        GetLineText(l, text);
        if (const int length = TagLength(text))
            ReplaceInLine(l, 0, length, L"");
    }
}

void CLyricShowTextEditObj::AutoFillTags() {
    CPlayer* player = ProgramWide<CPlayer>::Find();
    CTSData* document = GetDocument();
    if (!player || !document)
        return;
    // The document is filled first because WriteTagLines takes its values from there.
    document->tags.title = player->GetTitle();
    document->tags.artist = player->GetArtist();
    document->tags.album = player->GetAlbum();
    WriteTagLines();
}

void CLyricShowTextEditObj::DeleteLine(int line) {
    if (line + 1 >= GetLineCount()) {
        SelectInLine(line, 0, GetLineLength(line));
        if (HasTextSelected())
            DeleteSelection();
        ClearSelection();
        return;
    }
    SetSelection(line, 0, line + 1, 0);
    DeleteSelection();
}

void CLyricShowTextEditObj::CleanUp(uint32_t cmdId) {
    EditUndoBatch batch(this);
    ClearSelection();
    std::wstring text;
    const int count = GetLineCount();
    // 55 and 57 change text within lines only, so the line count holds and they run forwards. 57
    // turns "  [00:01.00]  Hi  " into "[00:01.00]Hi".
    if (cmdId == 55 || cmdId == 57) {
        for (int l = 0; l < GetLineCount(); ++l) {
            GetLineText(l, text);
            if (cmdId == 55) {
                if (const int length = TagLength(text))
                    ReplaceInLine(l, 0, length, L"");
                continue;
            }
            auto blanksFrom = [&](size_t from) {
                size_t end = from;
                while (end < text.size() && IsBlank(text[end]))
                    ++end;
                return int(end - from);
            };
            if (const int lead = blanksFrom(0))
                ReplaceInLine(l, 0, lead, L"");
            // A replacement shifts the columns, so the text is read again before the next part is
            // measured.
            GetLineText(l, text);
            if (const int tag = TagLength(text)) {
                if (const int after = blanksFrom(size_t(tag)))
                    ReplaceInLine(l, tag, after, L"");
            }
            GetLineText(l, text);
            size_t end = text.size();
            while (end > 0 && IsBlank(text[end - 1]))
                --end;
            if (end < text.size())
                ReplaceInLine(l, int(end), int(text.size() - end), L"");
        }
    } else {
        // Runs from the end because DeleteLine moves up only the lines already visited; going
        // forwards would skip the line after each deleted one.
        for (int l = count - 1; l >= 0; --l) {
            GetLineText(l, text);
            const LyrEditLine* line = GetLine(l);
            const int32_t kind = line ? line->kind : kLyrLinePlain;
            if (cmdId == 56) {
                // An empty line counts as blank too, since all_of is true for no characters.
                if (std::all_of(text.begin(), text.end(), IsBlank))
                    DeleteLine(l);
            } else if (cmdId == 58) {
                if (kind == kLyrLinePlain && !TagLength(text))
                    DeleteLine(l);
            } else if (kind == kLyrLinePlain || kind == kLyrLineTimed) {
                const size_t tag = size_t(TagLength(text));
                if (cmdId == 59) {
                    // 59 raises only the first letter after the tag and blanks: "[00:01.00] hello"
                    // becomes "[00:01.00] Hello", while a digit or a non-ASCII letter there stays.
                    size_t at = tag;
                    while (at < text.size() && IsBlank(text[at]))
                        ++at;
                    if (at < text.size() && IsAsciiLower(text[at]))
                        ReplaceInLine(l, int(at), 1, std::wstring(1, wchar_t(text[at] - L'a' + L'A')));
                } else {
                    std::wstring lowered = text;
                    for (size_t i = tag; i < lowered.size(); ++i) {
                        if (IsAsciiUpper(lowered[i]))
                            lowered[i] = wchar_t(lowered[i] - L'A' + L'a');
                    }
                    // A line already in lower case is not rewritten and so makes no edit.
                    if (lowered != text)
                        ReplaceInLine(l, 0, int(text.size()), lowered);
                }
            }
        }
    }
    ClearSelection();
}
