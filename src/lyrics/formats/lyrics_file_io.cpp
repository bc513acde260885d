/*
 * Moves lyrics between files and memory and settles which encoding a written file really gets.
 * Failures come back as result codes, and reporting a failed read is a separate call left to the
 * reader.
 */
#include "lyrics/formats/lyrics_file_io.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/log.h"
#include "base/result_codes.h"
#include "base/text_buf.h"
#include "base/text_file.h"
#include "lyrics/lyrics_kinds.h"

#include <climits>

int ReadLyricsFile(const wchar_t* path, CTextBufA& bytes) {
    if (!FileExists(path))
        return RC_FILE_NOT_EXIST;
    return ReadFileToBuffer(path, bytes) ? RC_SUCCEED : RC_READ_FILE_FAILED;
}

void ReportOpenFailure(const wchar_t* path) {
    CSysErrorText error;
    if (error.GetText())
        SetLastErrorText(error.GetText());
    TS_LOG(kLogError, L"Open file: %s FAILED!", path);
}

bool CodePageHolds(std::wstring_view text, int encodingIndex) {
    // A character the code page lacks comes back from the round trip changed, so the comparison
    // fails.
    return MultiByteToWideStr(WideToMultiByteStr(text, encodingIndex), encodingIndex) == text;
}

int WriteLyricsText(const wchar_t* path, std::wstring_view text, int fileEncoding, int encodingIndex,
                    bool keepCharacters, int& written) {
    if (fileEncoding != kFileEncodingUtf16Le && fileEncoding != kFileEncodingUtf8)
        fileEncoding = kFileEncodingCodePage;
    if (fileEncoding == kFileEncodingCodePage && keepCharacters && !CodePageHolds(text, encodingIndex))
        fileEncoding = kFileEncodingUtf8;
    // The size test must come first, as the length is passed on as an int.
    if (text.size() > size_t(INT_MAX) ||
        !WriteTextFile(path, text.data(), int(text.size()), fileEncoding, encodingIndex))
        return RC_WRITE_FILE_FAILED;
    // Set on success only, so a failed write leaves the caller's value as it was.
    written = fileEncoding;
    return RC_SUCCEED;
}
