#pragma once

// What the lyrics editor knows of a line's text: leading time tags such as [01:02.50], tag lines in the
// plain form ("Artist: ...") and the bracket form ("[ar:...]"), and the colouring that follows from
// them. The text functions take views and include no windows.h.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/color_alpha.h"
#include "skin/edit/edit_handler.h"

// Kinds of editor lines: 0 plain, 1-6 tag lines by LyricsTagKey, 7 timed.
enum LyrEditLineKind : int32_t { kLyrLinePlain = 0, kLyrLineTimed = 7 };

// Styles of the editor's cells.
enum LyrEditStyle : uint8_t {
    kLyrStyleBg = 0,
    kLyrStyleSelBg = 2,
    kLyrStyleSelText = 3,
    kLyrStyleCaretLineBg = 4,
    kLyrStyleLyric = 6,
    kLyrStyleTag = 7,
    kLyrStyleText = 8,
};

struct LyrEditLine : EditLine {
    int32_t start = 0;
    int32_t end = 0;
    int32_t kind = kLyrLinePlain;
};

// The leading time tag, leading blanks included; false when the text does not begin with one.
bool ExtractLeadingTimeTag(std::wstring_view text, std::wstring_view& tag);
// Milliseconds of a tag text ("[mm:ss.ff]", fields optional, blanks allowed).
int32_t ParseTimeTagMs(std::wstring_view tag);
// "[mm:ss.hh]"; times below 0 are written as 0.
void FormatTimeTag(int32_t ms, wchar_t out[32]);
std::wstring FormatTimeTag(int32_t ms);

// A plain tag line: its kind, where the value starts and the value without surrounding spaces.
bool ParseTagLine(std::wstring_view text, int32_t& kind, int32_t& valuePos, std::wstring& value);
// A bracket tag line: its kind, the index of the key's colon, of the "]" and the value between them.
bool ParseBracketTagLine(std::wstring_view text, int32_t& kind, int32_t& colonPos, int32_t& closePos,
                         std::wstring& value);
// The plain key of a kind ("Title:"), null for none.
const wchar_t* GetPlainTagKey(int32_t kind);

// Styles 8 and 3 = text, 6 = lyric, 7 = tag, 2 and 4 = background.
void SetLyrSyntaxColors(CEditHandler* editor, const ColorAlpha& text, const ColorAlpha& lyric,
                        const ColorAlpha& tag, const ColorAlpha& background);

class CLyrEditHandler;

class CLyrEditSyntaxParser : public IEditSyntaxParser {
public:
    void Init(CEditHandler* editor) override;
    void ParseLine(int line) override;

private:
    CLyrEditHandler* m_editor = nullptr;
};
