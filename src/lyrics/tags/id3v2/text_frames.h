#pragma once

// Codecs of the text-bearing frames: text information (T***), user text (TXXX), comment (COMM) and
// user URL (WXXX). Decoding gives 72 for a body that is malformed or opaque (compressed, encrypted);
// encoding replaces the frame's body with a plain one.

#include "lyrics/tags/id3v2/frame_parser.h"

struct ID3v2TextInfo {
    int encoding = kId3TextLatin;
    std::wstring text;
};

struct ID3v2UserText {
    int encoding = kId3TextLatin;
    std::wstring description;
    std::wstring value;
};

// A user text whose 8-bit texts stay as stored, for the lyrics frame that is read in the code page the
// user chooses.
struct ID3v2UserTextPair {
    int encoding = kId3TextLatin;
    ID3v2TextPair description;
    ID3v2TextPair value;
};

struct ID3v2Comment {
    int encoding = kId3TextLatin;
    char language[3] = {0, 0, 0};
    std::wstring description;
    std::wstring text;
};

struct ID3v2UserUrl {
    int encoding = kId3TextLatin;
    std::wstring description;
    // 8-bit, whatever the encoding.
    std::string url;
};

// Encoding, then the text (the first of a v2.4 list of values).
class CID3v2FrameParserText : public CID3v2FrameParserBase {
public:
    virtual int Decode(const CID3v2Frame& frame, ID3v2TextInfo& record);
    virtual int Encode(const ID3v2TextInfo& record, CID3v2Frame& frame);
};

// Encoding, description, value; bodies under 3 bytes, or whose description has no terminator, are
// malformed.
class CID3v2FrameParserTextUserDefined : public CID3v2FrameParserBase {
public:
    virtual int Decode(const CID3v2Frame& frame, ID3v2UserText& record);
    virtual int Encode(const ID3v2UserText& record, CID3v2Frame& frame);
    int Decode(const CID3v2Frame& frame, ID3v2UserTextPair& record);
    int Encode(const ID3v2UserTextPair& record, CID3v2Frame& frame);
};

// Encoding, 3 language bytes, description, text; bodies under 6 bytes, or without text, are malformed.
class CID3v2FrameParserComment : public CID3v2FrameParserBase {
public:
    virtual int Decode(const CID3v2Frame& frame, ID3v2Comment& record);
    virtual int Encode(const ID3v2Comment& record, CID3v2Frame& frame);
};

// Encoding, description, then the URL as 8-bit text; malformed without a URL.
class CID3v2FrameParserUserDefinedUrl : public CID3v2FrameParserBase {
public:
    virtual int Decode(const CID3v2Frame& frame, ID3v2UserUrl& record);
    virtual int Encode(const ID3v2UserUrl& record, CID3v2Frame& frame);
};
