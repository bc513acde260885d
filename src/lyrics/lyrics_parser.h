#pragma once

// The interface every lyrics file format implements. A parser is made for one load or save and holds
// the document it reads into or writes from. No windows.h.

#include <memory>

class CTSData;

class CLyricsParser {
public:
    virtual ~CLyricsParser() = default;
    // Writes the document; 0 or a result code (37 when writing failed).
    virtual int Save(const wchar_t* path, int fileEncoding) = 0;
    // Reads the file named by the document's location into the document; 0 or a result code.
    virtual int Load(bool forceEncoding) = 0;
    virtual int GetTimingLevel() const = 0;
    // The text form the load found, or the one the last save wrote (LyricsFileEncoding).
    virtual int GetFileEncoding() const = 0;
};

// By the extension after the last '.', case ignored: ".lrc" 4, ".txt" 2, ".snc" 8, ".srt" 1, else 0.
int GetLyricsFileType(const wchar_t* path);
// The parser of a file type (LRC, plain text, SRT or SNC); null for any other.
std::unique_ptr<CLyricsParser> CreateLyricsParser(int fileType, CTSData& document);
