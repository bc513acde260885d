#pragma once

// The lyrics server's XML messages: one command element from the client, one "return" element back.
// Every message reads and writes both ways, so the same classes serve the server side. Reading takes
// a tree that the XML reader made from the server's bytes; the texts in it are outside input.
// No windows.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CXmlNode;
class CXMLWriter;

enum ServerResultCode : int32_t {
    RC_SERVER_UNKNOWN_ERROR = 1035,
    RC_BAD_XML_REQUEST = 1036,
    RC_REDIRECT = 1038,
    RC_EMAIL_EXIST = 1040,
    RC_USER_EXIST = 1041,
    RC_UPLOAD_EXIST = 1042,
    RC_USER_NOT_FOUND = 1043,
    RC_BAD_USERPWD = 1045,
    RC_BAD_CLIENT_VER = 1047,
    RC_OBSOLETE_CLIENT_VER = 1048,
    RC_ACCESS_DENIED = 1051,
    RC_NOT_SUPPORT_CMD = 1052,
    RC_CMD_NOT_MATCH = 1053,
    RC_BAD_CMD_PARAM = 1054,
    RC_UPLOAD_FILETYPE = 1056,
    RC_BAD_BASE64CONTENT = 1058,
    RC_BAD_FILE_CONTENT = 1059,
    RC_USERNAME_TOO_SHORT = 1060,
    RC_UNAUTHORIZED_ACTION = 1061,
    RC_NOT_SIGNED_IN = 1062,
    RC_UPDATE_TITLE_MISMATCH = 1063,
};

enum ServerCommandId : int32_t {
    kCmdApply = 1,
    kCmdModifyAccount = 2,
    kCmdGetAccountInfo = 3,
    kCmdLogin = 4,
    kCmdLogout = 5,
    kCmdSearch = 6,
    kCmdCanUpload = 8,
    kCmdUpload = 9,
    kCmdDownloadBest = 10,
    kCmdGetStatType = 11,
    kCmdStatQuery = 12,
    kCmdBug = 15,
    kCmdReturn = 16,
};

constexpr int kFileTypeLyrics = 7;
constexpr int kFileTypeSong = 16;
constexpr int kLinkTypeUrl = 1;
constexpr int kLinkTypeTsl = 2;

// Lookups ignore letter case; unknown names give 0, unknown values an empty name.
int CommandIdFromName(const std::wstring& name);
int FileTypeFromName(const std::wstring& name);
const wchar_t* FileTypeName(int type);
int LinkTypeFromName(const std::wstring& name);
const wchar_t* LinkTypeName(int type);
// A name missing from the table reads as 1035; a code without a name writes "UNTRANSLATED".
int32_t ServerResultFromName(const std::wstring& name);
const wchar_t* ServerResultName(int32_t code);

// The longest text of a server that the user is shown or the log keeps.
constexpr size_t kMaxServerTextChars = 1024;
// A server's text as it may be shown or logged: at most `chars` characters (never half a surrogate
// pair), control characters other than line breaks and tabs as spaces.
std::wstring ServerTextForUser(std::wstring_view text, size_t chars = kMaxServerTextChars);

class CXMLMsgCmd {
public:
    virtual ~CXMLMsgCmd() = default;
    // 0, or 1054 for a missing required attribute, an unknown file type or an empty key field.
    virtual int Read(const CXmlNode& element) = 0;
    // 0, or 1054 (an unknown file type) with nothing of the element written.
    virtual int Write(CXMLWriter& writer) const = 0;
};

class TSMsgCmdLogin : public CXMLMsgCmd {
public:
    int Read(const CXmlNode& element) override;
    int Write(CXMLWriter& writer) const override;

    std::wstring protocolVersion;
    std::wstring user;
    std::wstring password;
    std::wstring client;
};

class TSMsgCmdSearch : public CXMLMsgCmd {
public:
    int Read(const CXmlNode& element) override;
    int Write(CXMLWriter& writer) const override;

    int fileType = 0;
    std::wstring artist;
    std::wstring title;
    std::wstring protocolVersion;
    std::wstring client;
    std::wstring clientEncoding;
    int requestPage = 0;
};

class TSMsgCmdCanUpload : public CXMLMsgCmd {
public:
    int Read(const CXmlNode& element) override;
    int Write(CXMLWriter& writer) const override;

    std::wstring userName;
    int fileType = 0;
    std::wstring artist;
    std::wstring album;
    std::wstring title;
    int timeLength = 0;
    std::wstring fileName;
    std::wstring md5;
    std::wstring clientEncoding;
};

class TSMsgCmdUpload : public CXMLMsgCmd {
public:
    int Read(const CXmlNode& element) override;
    int Write(CXMLWriter& writer) const override;

    std::wstring userName;
    int fileType = 0;
    std::wstring artist;
    std::wstring album;
    std::wstring title;
    std::wstring comment;
    std::wstring fileName;
    int timeLength = 0;
    std::wstring md5;
    std::wstring fileDataBase64;
    // Read only; never written.
    std::wstring fileData;
    std::wstring encoding;
    std::wstring clientEncoding;
};

// What every reply has: the command it answers ("orgcmd") and the server's result.
class TSRetMsg : public CXMLMsgCmd {
public:
    std::wstring answeredCommand;
    int32_t result = 0;
};

class TSMsgRetLogin : public TSRetMsg {
public:
    int Read(const CXmlNode& element) override;
    int Write(CXMLWriter& writer) const override;

    std::wstring message;
};

// One search result of the server.
class TSFileInfo {
public:
    virtual ~TSFileInfo() = default;
    virtual int Read(const CXmlNode& element);
    virtual int Write(CXMLWriter& writer) const;

    int fileType = 0;
    std::wstring artist;
    std::wstring title;
    std::wstring album;
    std::wstring comment;
    // The server's name of the file: outside input, never a path of ours.
    std::wstring fileName;
    std::wstring uploader;
    std::wstring encoding;
    int linkType = 0;
    std::wstring link;
    int matchValue = 0;
    int timeLength = 0;
    float rate = 0.0f;
    int rateCount = 0;
    int downloads = 0;
};

// Also the reply to can-upload and upload.
class TSMsgRetSearch : public TSRetMsg {
public:
    int Read(const CXmlNode& element) override;
    int Write(CXMLWriter& writer) const override;

    int fileType = 0;
    std::wstring artist;
    std::wstring title;
    std::wstring message;
    int edition = 0; // 1 English, 2 Chinese
    int pageCount = 1;
    int currentPage = 0;
    std::vector<TSFileInfo> results;
};
