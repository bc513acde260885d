// The lyrics formats' file side: the targets hand the readers bytes and text, never files.

#include "base/result_codes.h"
#include "lyrics/formats/lyrics_file_io.h"

int ReadLyricsFile(const wchar_t*, CTextBufA&) {
    return RC_READ_FILE_FAILED;
}
void ReportOpenFailure(const wchar_t*) {}
int WriteLyricsText(const wchar_t*, std::wstring_view, int fileEncoding, int, bool, int& written) {
    written = fileEncoding;
    return RC_WRITE_FILE_FAILED;
}
