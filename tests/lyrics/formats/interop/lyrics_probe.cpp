// A small command-line tool that lets a script compare our lyrics files with another program's.
//   lyrics_probe dump FILE OUT [INDEX]: the timed lines of FILE as UTF-8 "start TAB end TAB text" rows
//   lyrics_probe convert FILE OUT FILE-ENCODING [INDEX]: FILE read and written again as OUT
// FILE is read by its extension (".srt" as SRT, else as LRC) with the encoding INDEX forced when given;
// OUT is written by its extension. Exit code 0 on success.

#include "base/encoding.h"
#include "base/files.h"
#include "lyrics/formats/lrc.h"
#include "lyrics/formats/srt.h"
#include "lyrics/lyrics_document.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

int Load(CTSData& doc, const std::wstring& path, const wchar_t* index) {
    doc.Clear();
    doc.location = path;
    bool force = index != nullptr;
    if (force)
        CTSData::SetEncodingByIndex(doc.tags, int(std::wcstol(index, nullptr, 10)));
    int result = GetLyricsFileType(path.c_str()) == kFileTypeSrt ? CSrtParser(doc).Load(force)
                                                                 : CLrcParser(doc).Load(force);
    doc.DecodeEntities();
    doc.loaded = result == 0;
    return result;
}

int Dump(const CTSData& doc, const std::wstring& out) {
    std::wstring rows, text;
    for (const LyricsLine* line : doc.GetTimedLines()) {
        CTSData::GetLineText(line, text);
        rows += std::to_wstring(line->start) + L"\t" + std::to_wstring(line->end) + L"\t" + text + L"\n";
    }
    std::string bytes = WideToUtf8Str(rows);
    return WriteFileAtomically(out.c_str(), bytes.data(), bytes.size()) ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: lyrics_probe dump|convert FILE OUT [FILE-ENCODING] [INDEX]\n");
        return 2;
    }
    std::wstring command = argv[1], in = argv[2], out = argv[3];
    CTSData doc;
    if (command == L"dump") {
        if (int result = Load(doc, in, argc > 4 ? argv[4] : nullptr)) {
            std::fprintf(stderr, "loading failed: %d\n", result);
            return 1;
        }
        return Dump(doc, out);
    }
    if (command == L"convert" && argc > 4) {
        if (int result = Load(doc, in, argc > 5 ? argv[5] : nullptr)) {
            std::fprintf(stderr, "loading failed: %d\n", result);
            return 1;
        }
        auto writer = CreateLyricsParser(GetLyricsFileType(out.c_str()), doc);
        int result = writer ? writer->Save(out.c_str(), int(std::wcstol(argv[4], nullptr, 10))) : 21;
        if (result)
            std::fprintf(stderr, "saving failed: %d\n", result);
        return result ? 1 : 0;
    }
    std::fprintf(stderr, "unknown command %ls\n", command.c_str());
    return 2;
}
