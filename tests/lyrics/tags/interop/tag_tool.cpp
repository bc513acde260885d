// Reads and edits the tags of a song from the command line, for the test that checks our tags against
// another reader and writer. Texts travel as hexadecimal UTF-8, so that no code page touches them.
//
//   tag_tool dump SONG              the frames, one JSON object a line, then what the tag lists as
//                                   lyrics and pictures
//   tag_tool edit [--create] SONG OPERATION...
//     field:N=TEXT      text field N (0 artist, 1 title, ...); an empty text removes it
//     comment=TEXT  url=TEXT  user:DESCRIPTION=TEXT  rmuser:DESCRIPTION  remove:ID  raw:ID=BYTES
//     sylt:LANGUAGE=ENCODING|DESCRIPTOR|TIME|TEXT|...   a TIME of "br" is a line break (no TEXT)
//     uslt:LANGUAGE=ENCODING|DESCRIPTOR|TEXT  apic=ENCODING|MIME|TYPE|DESCRIPTION|HEXDATA
//     rmsylt:LANGUAGE  rmuslt:LANGUAGE
// Both end with a line {"rc":N}; the exit code is 0 when N is. In the lyrics and picture operations
// "|" stands for the byte 1F, which separates the fields of TEXT.

#include "base/encoding.h"
#include "base/utf.h"
#include "lyrics/tags/id3v2/tag_frames.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Two lower-case digits a byte, so any text fits into a JSON string without escapes. The loop
// variable is unsigned because C3 taken as a signed char would give a negative index; here it
// becomes "c3".
std::string Hex(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        out.push_back("0123456789abcdef"[b >> 4]);
        out.push_back("0123456789abcdef"[b & 15]);
    }
    return out;
}
std::string Hex(const Bytes& bytes) {
    return Hex({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}
std::string HexText(const std::wstring& text) {
    return Hex(Utf16ToUtf8(text));
}
// 8-bit texts in the system code page.
std::string HexText(const ID3v2TextPair& text, int encoding) {
    return HexText(text.ToWide(encoding, kEncodingSystem));
}
// The counterpart of HexText for writing: both name the system code page for 8-bit texts, so a
// pair made here is read back through the same page.
ID3v2TextPair Pair(int encoding, const std::string& utf8) {
    return ID3v2TextPair::FromWide(encoding, Utf8ToUtf16(utf8), kEncodingSystem);
}

// Takes lower-case digits only. Any other character or an odd length gives false, and out may then
// hold the pairs read so far: "abc" leaves the byte AB. Empty input is valid and gives an empty
// result.
bool Unhex(std::wstring_view hex, std::string& out) {
    auto digit = [](wchar_t c) {
        return c >= L'0' && c <= L'9' ? c - L'0' : c >= L'a' && c <= L'f' ? c - L'a' + 10 : -1;
    };
    out.clear();
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out.push_back(char(high * 16 + low));
    }
    return hex.size() % 2 == 0;
}

// Each wide character is cut to a char, so this suits only ASCII names such as frame ids and
// languages.
std::string Ascii(std::wstring_view text) {
    return std::string(text.begin(), text.end());
}

// The exact code goes into the JSON line, because the exit code keeps only success or failure.
int Finish(int rc) {
    std::printf("{\"rc\":%d}\n", rc);
    return rc == 0 ? 0 : 1;
}

// Prints the id, index and raw data first and leaves the object open, so that a branch can add its
// decoded fields. When a parser refuses the frame, the branch adds nothing and the line is still
// closed as valid JSON. The three-letter ids are those of version 2.2.
void DumpFrame(const CID3v2Frame& frame) {
    std::string id = FrameIdText(frame.id);
    std::printf("{\"id\":\"%s\",\"index\":%d,\"opaque\":%s,\"data\":\"%s\"", id.c_str(), frame.index,
                frame.IsOpaque() ? "true" : "false", Hex(frame.data).c_str());
    // Must come before the test for a leading T below, which would read a user text as a plain
    // text frame.
    if (id == "TXXX" || id == "TXX") {
        ID3v2UserText text;
        if (CID3v2FrameParserTextUserDefined().Decode(frame, text) == 0)
            std::printf(",\"encoding\":%d,\"desc\":\"%s\",\"value\":\"%s\"", text.encoding,
                        HexText(text.description).c_str(), HexText(text.value).c_str());
    } else if (id == "COMM" || id == "COM") {
        ID3v2Comment comment;
        if (CID3v2FrameParserComment().Decode(frame, comment) == 0)
            std::printf(",\"encoding\":%d,\"lang\":\"%s\",\"desc\":\"%s\",\"text\":\"%s\"", comment.encoding,
                        Hex({comment.language, 3}).c_str(), HexText(comment.description).c_str(),
                        HexText(comment.text).c_str());
    } else if (id == "WXXX" || id == "WXX") {
        // Only the description goes through a text conversion; the URL is printed as its own
        // bytes.
        ID3v2UserUrl url;
        if (CID3v2FrameParserUserDefinedUrl().Decode(frame, url) == 0)
            std::printf(",\"desc\":\"%s\",\"url\":\"%s\"", HexText(url.description).c_str(),
                        Hex(url.url).c_str());
    } else if (id == "SYLT" || id == "SLT") {
        ID3v2SyltRecord sylt;
        if (CID3v2FrameParserSynLyrics().Decode(frame, sylt) == 0) {
            std::printf(
                ",\"encoding\":%d,\"lang\":\"%s\",\"ms\":%s,\"type\":%d,\"desc\":\"%s\",\"entries\":[",
                sylt.encoding, Hex(sylt.language).c_str(), sylt.milliseconds ? "true" : "false",
                sylt.contentType, HexText(sylt.descriptor, sylt.encoding).c_str());
            for (size_t i = 0; i < sylt.entries.size(); ++i) {
                const ID3v2SyltEntry& entry = sylt.entries[i];
                std::printf("%s[%u,%s,\"%s\"]", i ? "," : "", entry.time, entry.lineBreak ? "true" : "false",
                            HexText(entry.text, sylt.encoding).c_str());
            }
            std::printf("]");
        }
    } else if (id == "USLT" || id == "ULT") {
        ID3v2UsltRecord uslt;
        if (CID3v2FrameParserUnsynLyrics().Decode(frame, uslt) == 0)
            std::printf(",\"encoding\":%d,\"lang\":\"%s\",\"desc\":\"%s\",\"text\":\"%s\"", uslt.encoding,
                        Hex(uslt.language).c_str(), HexText(uslt.descriptor, uslt.encoding).c_str(),
                        HexText(uslt.text, uslt.encoding).c_str());
    } else if (id == "APIC" || id == "PIC") {
        ID3v2Picture picture;
        if (CID3v2FrameParserPic().Decode(frame, picture) == 0)
            std::printf(",\"encoding\":%d,\"mime\":\"%s\",\"type\":%d,\"desc\":\"%s\",\"picture\":\"%s\"",
                        picture.encoding, Hex(picture.mimeType).c_str(), picture.pictureType,
                        HexText(picture.description, picture.encoding).c_str(), Hex(picture.data).c_str());
    } else if (id[0] == 'T') {
        ID3v2TextInfo text;
        if (CID3v2FrameParserText().Decode(frame, text) == 0)
            std::printf(",\"encoding\":%d,\"text\":\"%s\"", text.encoding, HexText(text.text).c_str());
    }
    std::printf("}\n");
}

// The languages of the lyrics frames that the tag lists, its lyrics user text and its pictures' frames.
void DumpListing(CID3v2IF& tag) {
    ID3v2LyricsInfo info;
    ID3v2Pictures pictures;
    tag.GetLyrics(info);
    tag.GetPictures(pictures);
    // Generic, so that it takes both lists of records. "eng" and "deu" give "656e67","646575"; an
    // empty list leaves nothing between the brackets.
    auto languages = [](const auto& records) {
        std::string out;
        for (const auto& record : records)
            out += (out.empty() ? "\"" : ",\"") + Hex(record.language) + "\"";
        return out;
    };
    std::string pictureIndexes;
    for (const ID3v2Picture& picture : pictures.pictures)
        pictureIndexes += (pictureIndexes.empty() ? "" : ",") + std::to_string(picture.frameIndex);
    std::printf("{\"sylt\":[%s],\"uslt\":[%s],\"lyrics\":\"%s\",\"pictures\":[%s]}\n",
                languages(info.sylt).c_str(), languages(info.uslt).c_str(),
                HexText(info.nonStandard.value, info.nonStandard.encoding).c_str(), pictureIndexes.c_str());
}

int Dump(const wchar_t* path) {
    CID3v2IF tag;
    int rc = tag.Open(path, false, false);
    if (rc == 0) {
        std::printf("{\"version\":%d,\"size\":%llu}\n", tag.MajorVersion(),
                    (unsigned long long)tag.TagSize());
        for (const auto& frame : tag.Frames())
            DumpFrame(*frame);
        DumpListing(tag);
    }
    return Finish(rc);
}

std::vector<std::string> Split(const std::string& value) {
    // Starts with one field, so the result is never empty and the caller may read fields[0]
    // unchecked. Each separator adds a field, so two in a row give an empty text between them.
    std::vector<std::string> fields(1);
    for (char c : value) {
        if (c == '\x1F')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

bool ApplyLyricsOrPicture(CID3v2IF& tag, std::wstring_view verb, const std::string& language,
                          const std::vector<std::string>& fields) {
    int encoding = std::atoi(fields[0].c_str());
    if (verb == L"sylt" && fields.size() >= 2) {
        ID3v2LyricsInfo info;
        ID3v2SyltRecord& record = info.sylt.emplace_back();
        record.status = kFrameNew;
        record.encoding = encoding;
        record.language = language;
        record.descriptor = Pair(encoding, fields[1]);
        // A time takes its text along and moves on by two fields, a break by one. The fields 1000,
        // la, br, 2000, lo give (1000, "la"), a break and (2000, "lo"). A text that happens to be
        // "br" is consumed with its time and is no break; a last time without a text is dropped.
        for (size_t i = 2; i < fields.size(); ++i) {
            if (fields[i] == "br") {
                record.entries.push_back({0, true, {}});
                record.entryPerLine = false;
            } else if (i + 1 < fields.size()) {
                record.entries.push_back(
                    {uint32_t(std::atol(fields[i].c_str())), false, Pair(encoding, fields[i + 1])});
                ++i;
            }
        }
        return tag.SaveLyricsFrames(info) == 0;
    }
    if (verb == L"uslt" && fields.size() == 3) {
        ID3v2UsltRecord record;
        record.encoding = encoding;
        record.language = language;
        record.descriptor = Pair(encoding, fields[1]);
        record.text = Pair(encoding, fields[2]);
        return tag.SetUsltFrame(record) == 0;
    }
    // The picture is hexadecimal inside a value that was itself hexadecimal, so a byte 1F in the
    // image cannot be mistaken for a separator.
    std::string data;
    if (verb == L"apic" && fields.size() == 5 && Unhex(Utf8ToUtf16(fields[4]), data)) {
        ID3v2Picture picture;
        picture.encoding = encoding;
        picture.mimeType = fields[1];
        picture.pictureType = uint8_t(std::atoi(fields[2].c_str()));
        picture.description = Pair(encoding, fields[3]);
        picture.data.assign(data.begin(), data.end());
        // The frame joins the tag only after Encode succeeds; on failure it is freed here and the
        // tag gets no new frame.
        auto frame = std::make_unique<CID3v2Frame>(tag.VersionedId("PIC", "APIC"), Bytes());
        if (CID3v2FrameParserPic().Encode(picture, *frame))
            return false;
        tag.AddFrame(std::move(frame));
        return true;
    }
    return false;
}

// One operation on the open tag; false when it cannot be read.
bool Apply(CID3v2IF& tag, std::wstring_view op) {
    // A missing mark is npos, the largest value, so min ends the verb at whichever mark comes
    // first, or takes the whole operation. "user:6d6f6f64=63616c6d" splits into the verb user, the
    // name for "mood" and the value for "calm"; "rmuser:6d6f6f64" has a name only.
    size_t colon = op.find(L':'), equals = op.find(L'=');
    std::wstring_view verb = op.substr(0, std::min(colon, equals));
    std::wstring_view name = colon < equals ? op.substr(colon + 1, equals - colon - 1) : std::wstring_view();
    std::string value, key;
    // Without "=" the value stays empty, so a bare "comment" acts like "comment=".
    if (equals != std::wstring_view::npos && !Unhex(op.substr(equals + 1), value))
        return false;
    std::wstring text = Utf8ToUtf16(value);
    if (verb == L"field") {
        ID3v2TextFieldValues fields;
        // wcstol needs a terminated string, which a view need not be. The checks refuse an empty
        // number, trailing characters as in "1x" and numbers out of range before the index is
        // used.
        std::wstring digits(name);
        wchar_t* end = nullptr;
        long field = std::wcstol(digits.c_str(), &end, 10);
        if (digits.empty() || *end || field < 0 || field >= kTextFieldCount)
            return false;
        fields[size_t(field)] = text;
        return tag.SetTextFrames(fields, std::nullopt, std::nullopt) == 0;
    }
    if (verb == L"comment")
        return tag.SetTextFrames({}, text, std::nullopt) == 0;
    if (verb == L"url")
        return tag.SetTextFrames({}, std::nullopt, text) == 0;
    if (verb == L"user" || verb == L"rmuser") {
        // A description may hold any text, so the name is hexadecimal here, unlike the plain ids
        // and languages of other operations.
        if (!Unhex(name, key))
            return false;
        return verb == L"user" ? tag.SetUserTextFrame(Utf8ToUtf16(key), text) == 0
                               : tag.RemoveUserTextFrame(Utf8ToUtf16(key)) == 0;
    }
    if (verb == L"sylt" || verb == L"uslt" || verb == L"apic")
        return ApplyLyricsOrPicture(tag, verb, Ascii(name), Split(value));
    if (verb == L"rmsylt")
        return tag.RemoveSyltFrame(Ascii(name)) == 0;
    if (verb == L"rmuslt")
        return tag.RemoveUsltFrame(Ascii(name)) == 0;
    if (verb == L"remove")
        return tag.RemoveFrame(MakeFrameId(Ascii(name).c_str())) == 0;
    if (verb == L"raw") {
        // The bytes are stored undecoded, so a body that the parsers refuse can be put into a tag.
        tag.AddFrame(std::make_unique<CID3v2Frame>(MakeFrameId(Ascii(name).c_str()),
                                                   Bytes(value.begin(), value.end())));
        return true;
    }
    return false;
}

// Here argv starts behind the word "edit". Operations run in order on the open tag and stop at the
// first that fails, such as an rmuser that finds nothing. Commit is then not called, so the
// operations before it are not committed either.
int Edit(int argc, wchar_t** argv) {
    bool create = argc > 0 && std::wstring_view(argv[0]) == L"--create";
    if (create)
        ++argv, --argc;
    if (argc < 1)
        return Finish(1);
    CID3v2IF tag;
    int rc = tag.Open(argv[0], true, create);
    for (int i = 1; rc == 0 && i < argc; ++i) {
        if (!Apply(tag, argv[i]))
            rc = 1;
    }
    return Finish(rc ? rc : tag.Commit());
}

} // namespace

// Exit code 2 means a wrong call and comes without an rc line, unlike the 1 of a failed run.
int wmain(int argc, wchar_t** argv) {
    if (argc >= 3 && std::wstring_view(argv[1]) == L"dump")
        return Dump(argv[2]);
    if (argc >= 3 && std::wstring_view(argv[1]) == L"edit")
        return Edit(argc - 2, argv + 2);
    std::fprintf(stderr, "usage: tag_tool dump SONG | edit [--create] SONG OPERATION...\n");
    return 2;
}
