// The formats by file type.

#include "lyrics/lyrics_parser.h"

#include "base/paths.h"
#include "lyrics/formats/lrc.h"
#include "lyrics/formats/plain_text.h"
#include "lyrics/formats/snc.h"
#include "lyrics/formats/srt.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/text_scan.h"

// Judged by the name alone, without opening the file; a null path or an unlisted extension gives
// kFileTypeNone.
int GetLyricsFileType(const wchar_t* path) {
    static constexpr struct {
        std::string_view extension;
        int type;
    } kTypes[] = {
        {".lrc", kFileTypeLrc}, {".txt", kFileTypeTxt}, {".snc", kFileTypeSnc}, {".srt", kFileTypeSrt}};
    if (!path)
        return kFileTypeNone;
    std::wstring_view extension(GetFileExt(path));
    // StartsWithNoCase tests only a prefix, so the equal sizes are what keep ".lrcx" from passing
    // as ".lrc".
    for (const auto& t : kTypes)
        if (extension.size() == t.extension.size() &&
            lyrics_text::StartsWithNoCase(extension, 0, t.extension))
            return t.type;
    return kFileTypeNone;
}

// The text, SRT and SNC parsers keep a reference to document, which must outlive them. Callers
// must expect null for other types, kFileTypeNone included.
std::unique_ptr<CLyricsParser> CreateLyricsParser(int fileType, CTSData& document) {
    switch (fileType) {
    case kFileTypeLrc: return std::make_unique<CLrcParser>(document);
    case kFileTypeTxt: return std::make_unique<CTextFileParser>(document);
    case kFileTypeSrt: return std::make_unique<CSrtParser>(document);
    case kFileTypeSnc: return std::make_unique<CSncParser>(document);
    default: return nullptr;
    }
}
