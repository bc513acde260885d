// From the bytes of an LRC or text file to wide text: the mark, the encoding tag, the UTF-16 test, or
// the encoding the user forced.

#include "lyrics/formats/lrc.h"

#include "base/encoding.h"
#include "base/text_buf.h"
#include "base/text_file.h"
#include "base/utf.h"
#include "lyrics/formats/lyrics_file_io.h"
#include "lyrics/formats/tag_header.h"
#include "lyrics/formats/utf16_probe.h"
#include "lyrics/lyrics_document.h"

int CLrcParser::Load(bool forceEncoding) {
    CTextBufA bytes;
    if (int result = ReadLyricsFile(m_document.location.c_str(), bytes))
        return result;
    return LoadFromMemory(forceEncoding, bytes.View(), true, false);
}

int CLrcParser::LoadFromMemory(bool force, std::string_view bytes, bool clamp, bool wide) {
    LyricsTags& tags = m_document.tags;
    int mark = DetectBom(bytes.data(), bytes.size());
    if (!force) {
        CLyricsTagReader<wchar_t> reader;
        reader.ReadEncoding(bytes, wide);
        if (!reader.GetEncodingName().empty())
            CTSData::SetEncodingByName(tags, reader.GetEncodingName());
        if (mark != kBomUtf16Le && bytes.size() >= 10 &&
            bytes.substr(0, 4).find('\0') != std::string_view::npos && LooksLikeUtf16Text(bytes))
            wide = true;
    }
    std::wstring text;
    if ((mark == kBomUtf16Le && !force) || wide || (force && tags.encodingIndex == kEncodingUtf16Le)) {
        Utf16BytesToUnits(bytes.substr(mark == kBomUtf16Le ? 2 : 0), false, text);
        m_fileEncoding = kFileEncodingUtf16Le;
    } else {
        if (mark == kBomUtf8 && (!force || tags.encodingIndex == kEncodingUtf8)) {
            bytes.remove_prefix(3);
            CTSData::SetEncodingByName(tags, L"utf-8");
            m_fileEncoding = kFileEncodingUtf8;
        } else {
            m_fileEncoding =
                force && tags.encodingIndex == kEncodingUtf8 ? kFileEncodingUtf8 : kFileEncodingCodePage;
        }
        text = MultiByteToWideStr(bytes, tags.encodingIndex);
        if (text.empty() && !bytes.empty())
            text = MultiByteToWideStr(bytes, kEncodingSystem);
    }
    return LoadFromText(text, force, clamp);
}
