// The tag header on files: read whole, rewritten in memory, replaced atomically.

#include "lyrics/formats/tag_header.h"

#include "base/files.h"
#include "base/text_file.h"

namespace {

// Runs the whole change in memory: the file is written only after rewrite has returned true, so a
// failed read or a refused rewrite leaves the file at path untouched.
template <class Rewrite>
bool RewriteFile(const wchar_t* path, Rewrite rewrite) {
    CTextBufA buffer;
    if (!ReadFileToBuffer(path, buffer) || !rewrite(buffer))
        return false;
    return WriteBufferToFile(path, buffer.CStr(), buffer.Length());
}

} // namespace

template <class Char>
bool CLyricsTagReader<Char>::WriteLrcTagsToFile(const wchar_t* path, const wchar_t* title,
                                                const wchar_t* artist, const wchar_t* album,
                                                const wchar_t* offsetText, const wchar_t* encodingName,
                                                const wchar_t* by) requires std::is_same_v<Char, wchar_t> {
    // The wide argument is false because a file has nobody to vouch for its form: UTF-16 text is
    // then recognised by its mark alone.
    return RewriteFile(path, [&](CTextBufA& buffer) {
        return WriteLrcTagsToBuffer(buffer, false, title, artist, album, offsetText, encodingName, by);
    });
}

template <class Char>
bool CLyricsTagReader<Char>::WriteTextTagsToFile(
    const wchar_t* path, const wchar_t* title, const wchar_t* artist, const wchar_t* album,
    const wchar_t* encodingName) requires std::is_same_v<Char, wchar_t> {
    return RewriteFile(path, [&](CTextBufA& buffer) {
        return WritePlainTagsToBuffer(buffer, false, title, artist, album, encodingName);
    });
}

// The member bodies are visible only in this source file, so they are instantiated here for other
// sources to link against. There is no char version, as the requires clause admits wchar_t alone.
template bool CLyricsTagReader<wchar_t>::WriteLrcTagsToFile(const wchar_t*, const wchar_t*, const wchar_t*,
                                                            const wchar_t*, const wchar_t*, const wchar_t*,
                                                            const wchar_t*);
template bool CLyricsTagReader<wchar_t>::WriteTextTagsToFile(const wchar_t*, const wchar_t*, const wchar_t*,
                                                             const wchar_t*, const wchar_t*);

bool LyricsFileHasKeyTag(const wchar_t* path) {
    CTextBufA buffer;
    if (!ReadFileToBuffer(path, buffer))
        return false;
    std::wstring key;
    CLyricsTagReader<wchar_t> reader;
    // The four null targets are not wanted, so the reader fills nothing but key. An empty "[key:]"
    // leaves it empty and counts as no tag.
    reader.SetTagTargets(nullptr, nullptr, nullptr, nullptr, &key);
    reader.Read(buffer.View(), false, false, 0);
    return !key.empty();
}
