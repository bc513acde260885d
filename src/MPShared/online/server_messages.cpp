/*
 * Converts the lyrics server's messages between XML elements and plain fields, and the names used
 * in them to numbers and back through tables. A Read copies attributes out of a parsed element;
 * the matching Write emits one element, leaving out many attributes that hold their default.
 * Return values tell whether the message was well formed, while a reply's own result field carries
 * the server's verdict, so callers need both. Search replies hold a list of entries that read and
 * write themselves in the same manner.
 */
#include "MPShared/online/server_messages.h"

#include "base/name_tables.h"
#include "base/result_codes.h"
#include "base/xml.h"
#include "base/xml_writer.h"

#include <charconv>
#include <climits>

// Cuts first and then replaces characters one for one, so the limit still holds at the end.
std::wstring ServerTextForUser(std::wstring_view text, size_t chars) {
    std::wstring shown(text.substr(0, chars));
    // Only a cut made here can split a pair, hence the size comparison. With chars 3, "ab"
    // followed by a surrogate pair is first cut to "ab" and a lone high surrogate, which is then
    // dropped.
    if (shown.size() < text.size() && !shown.empty() && shown.back() >= 0xD800 && shown.back() <= 0xDBFF)
        shown.pop_back();
    for (wchar_t& c : shown)
        if ((c < 0x20 && c != L'\r' && c != L'\n' && c != L'\t') || (c >= 0x7F && c <= 0x9F))
            c = L' ';
    return shown;
}

namespace {

// The row with the null name ends the table, here and in the tables below; new rows go before it.
const NameValuePair kCommandNames[] = {
    {kCmdApply, L"apply"},
    {kCmdModifyAccount, L"modifyaccount"},
    {kCmdGetAccountInfo, L"getaccountinfo"},
    {kCmdLogin, L"login"},
    {kCmdLogout, L"logout"},
    {kCmdReturn, L"return"},
    {kCmdSearch, L"search"},
    {kCmdCanUpload, L"canupload"},
    {kCmdUpload, L"upload"},
    {kCmdDownloadBest, L"downloadbest"},
    {kCmdGetStatType, L"getstattype"},
    {kCmdStatQuery, L"statquery"},
    {kCmdBug, L"bug"},
    {0, nullptr},
};

const NameValuePair kFileTypeNames[] = {{kFileTypeLyrics, L"lyrics"}, {kFileTypeSong, L"song"}, {0, nullptr}};
const NameValuePair kLinkTypeNames[] = {{kLinkTypeUrl, L"URL"}, {kLinkTypeTsl, L"TSL"}, {0, nullptr}};
const NameValuePair kEditionNames[] = {{1, L"TE_ENGLISH"}, {2, L"TE_CHINESE"}, {0, nullptr}};

// Codes 1035 and 1060 to 1063 have no row, so ServerResultName gives "UNTRANSLATED" for them, and
// that name reads back as 1035.
const NameValuePair kResultNames[] = {
    {RC_SUCCEED, L"OK"},
    {RC_FAILED, L"FAILED"},
    {RC_BAD_XML_REQUEST, L"BAD_XML_REQUEST"},
    {RC_REDIRECT, L"REDIRECT"},
    {RC_EMAIL_EXIST, L"EMAIL_EXIST"},
    {RC_USER_EXIST, L"USER_EXIST"},
    {RC_UPLOAD_EXIST, L"UPLOAD_EXIST"},
    {RC_USER_NOT_FOUND, L"USER_NOT_FOUND"},
    {RC_BAD_USERPWD, L"BAD_USERPWD"},
    {RC_BAD_CLIENT_VER, L"BAD_CLIENT_VER"},
    {RC_OBSOLETE_CLIENT_VER, L"OBSOLETE_CLIENT_VER"},
    {RC_NOT_FOUND, L"NOT_FOUND"},
    {RC_ACCESS_DENIED, L"ACCESS_DENIED"},
    {RC_NOT_SUPPORT_CMD, L"NOT_SUPPORT_CMD"},
    {RC_CMD_NOT_MATCH, L"CMD_NOT_MATCH"},
    {RC_BAD_CMD_PARAM, L"BAD_CMD_PARAM"},
    {RC_UPLOAD_FILETYPE, L"UPLOAD_FILETYPE"},
    {RC_BAD_BASE64CONTENT, L"BAD_BASE64CONTENT"},
    {RC_BAD_FILE_CONTENT, L"BAD_FILE_CONTENT"},
    {0, nullptr},
};

const CodeTextPair kServerResultTexts[] = {
    {1035, L"Unknown Error."},
    {1036, L"Bad xml request."},
    {1038, L"Redirect to other server."},
    {1040, L"The email already exists."},
    {1041, L"The user already exists."},
    {1042, L"The uploaded lyrics already exist."},
    {1043, L"User name doesn't exist."},
    {1045, L"Wrong user name or password."},
    {1047, L"Invliad client version."},
    {1048, L"Obsoleted client. please download the latest version."},
    {1051, L"Access denied."},
    {1052, L"Not supported command."},
    {1053, L"Received return command not match."},
    {1054, L"Invalid message command parameter."},
    {1056, L"The file type can not be uploaded."},
    {1058, L"Incorrect base64 encoded content."},
    {1059, L"The file format is incorrect or contains spam information."},
    {1060, L"The username must contain at least 3 characters."},
    {1061, L"Unauthorized action."},
    {1062, L"Not signed in, please sign in."},
    {1063, L"The newly updated and old lyrics must have the same title and artist info."},
    {0, nullptr},
};
// Nothing here uses the object by name; its constructor receives the table when the globals are
// initialised.
const CErrorTextTable g_serverResultRegistration(kServerResultTexts);

// The first row with the value wins. Null leaves the fallback to the caller: an empty name for
// types, "UNTRANSLATED" for results, no attribute for editions.
const wchar_t* NameOf(const NameValuePair* table, int value) {
    for (; table->name; ++table)
        if (table->value == value)
            return table->name;
    return nullptr;
}

// As the standard decimal conversion: blanks, a sign, leading digits; 0 when there are none.
int ParseDecimal(const std::wstring& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t' || text[i] == L'\r' || text[i] == L'\n'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    long long value = 0;
    // Once the value passes INT_MAX, further digits are skipped over but not added, so it never
    // exceeds 21474836479 and cannot overflow. "99999999999" stops growing at 9999999999 and is
    // then clamped to 2147483647.
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        if (value <= INT_MAX)
            value = value * 10 + (text[i] - L'0');
    // The sign goes on before the clamp, so "-2147483648" comes through exactly.
    value = negative ? -value : value;
    return int(value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value);
}

// "%f" without the locale: blanks, then the longest number that reads.
float ParseFloat(const std::wstring& text) {
    std::string ascii;
    // Other characters become '?', which ends the number. Plain narrowing could turn one into a
    // digit: U+0134 would become '4'.
    for (wchar_t c : text.substr(0, 64))
        ascii += c < 0x80 ? char(c) : '?';
    size_t start = ascii.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return 0.0f;
    // std::from_chars accepts a minus sign but no plus.
    if (ascii[start] == '+')
        ++start;
    float value = 0.0f;
    // On failure from_chars leaves the value alone, so "abc" gives 0. It stops at the first
    // character that does not fit: "4.5 stars" gives 4.5, "4,5" gives 4.
    std::from_chars(ascii.data() + start, ascii.data() + ascii.size(), value);
    return value;
}

// One decimal with a point whatever the locale: 4.26 becomes "4.3". The largest float needs 39
// digits before the point, so the buffer is big enough.
std::wstring FormatRate(float rate) {
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, rate, std::chars_format::fixed, 1).ptr;
    return std::wstring(buffer, end);
}

const std::wstring& Text(const CXmlNode& element, const wchar_t* name) {
    return element.GetAttribute(name);
}

// An absent attribute gives `missing`, one without digits gives 0. For PageCount, read with 1 as
// `missing`, absence means 1 but "abc" means 0.
int Number(const CXmlNode& element, const wchar_t* name, int missing = 0) {
    const std::wstring* text = element.FindAttribute(name);
    return text ? ParseDecimal(*text) : missing;
}

// A required, known file type; 0 otherwise.
int ReadFileType(const CXmlNode& element) {
    const std::wstring* text = element.FindAttribute(L"filetype");
    return text ? FileTypeFromName(*text) : 0;
}

// Only an absent attribute is an error. A name that is not in the table puts 1035 in result and
// the read still succeeds.
int ReadResult(const CXmlNode& element, int32_t& result) {
    const std::wstring* text = element.FindAttribute(L"result");
    if (!text)
        return RC_BAD_CMD_PARAM;
    result = ServerResultFromName(*text);
    return RC_SUCCEED;
}

void WriteIfAny(CXMLWriter& writer, const wchar_t* name, const std::wstring& value) {
    if (!value.empty())
        writer.WriteAttribute(name, value);
}

// Leaving out a zero loses nothing, because Number reads an absent attribute as 0 by default.
void WriteIfNonZero(CXMLWriter& writer, const wchar_t* name, int value) {
    if (value != 0)
        writer.WriteAttributeInt(name, value);
}

} // namespace

// 0 can stand for "unknown" because the command ids start at 1.
int CommandIdFromName(const std::wstring& name) {
    return LookupValueByName(kCommandNames, name.c_str(), 0);
}
int FileTypeFromName(const std::wstring& name) {
    return LookupValueByName(kFileTypeNames, name.c_str(), 0);
}
int LinkTypeFromName(const std::wstring& name) {
    return LookupValueByName(kLinkTypeNames, name.c_str(), 0);
}

const wchar_t* FileTypeName(int type) {
    const wchar_t* name = NameOf(kFileTypeNames, type);
    return name ? name : L"";
}

const wchar_t* LinkTypeName(int type) {
    const wchar_t* name = NameOf(kLinkTypeNames, type);
    return name ? name : L"";
}

// The fallback is an error code, so an unfamiliar name is not taken for success.
int32_t ServerResultFromName(const std::wstring& name) {
    return LookupValueByName(kResultNames, name.c_str(), RC_SERVER_UNKNOWN_ERROR);
}

const wchar_t* ServerResultName(int32_t code) {
    const wchar_t* name = NameOf(kResultNames, code);
    return name ? name : L"UNTRANSLATED";
}

// Accepts whatever the element holds: an absent user or password is not rejected here.
int TSMsgCmdLogin::Read(const CXmlNode& element) {
    protocolVersion = Text(element, L"protocolversion");
    user = Text(element, L"user");
    password = Text(element, L"password");
    client = Text(element, L"client");
    return RC_SUCCEED;
}

int TSMsgCmdLogin::Write(CXMLWriter& writer) const {
    writer.StartElement(L"login");
    writer.WriteAttribute(L"user", user);
    writer.WriteAttribute(L"password", password);
    writer.WriteAttribute(L"client", client);
    writer.WriteAttribute(L"protocolversion", protocolVersion);
    writer.EndElement();
    return RC_SUCCEED;
}

// When the result is absent, answeredCommand is already set but result and message keep their
// earlier values.
int TSMsgRetLogin::Read(const CXmlNode& element) {
    answeredCommand = Text(element, L"orgcmd");
    if (int rc = ReadResult(element, result))
        return rc;
    message = Text(element, L"message");
    return RC_SUCCEED;
}

int TSMsgRetLogin::Write(CXMLWriter& writer) const {
    writer.StartElement(L"return");
    writer.WriteAttribute(L"orgcmd", answeredCommand);
    writer.WriteAttribute(L"result", ServerResultName(result));
    // A fixed value, which Read does not take up.
    writer.WriteAttribute(L"sessionid", L"1");
    WriteIfAny(writer, L"message", message);
    writer.EndElement();
    return RC_SUCCEED;
}

int TSMsgCmdSearch::Read(const CXmlNode& element) {
    fileType = ReadFileType(element);
    if (!fileType)
        return RC_BAD_CMD_PARAM;
    artist = Text(element, L"artist");
    title = Text(element, L"title");
    protocolVersion = Text(element, L"ProtoVer");
    client = Text(element, L"client");
    clientEncoding = Text(element, L"ClientCharEncoding");
    requestPage = Number(element, L"RequestPage");
    // One of artist and title is enough. The other fields are filled even when this fails. The
    // casts give both branches one type.
    return artist.empty() && title.empty() ? int(RC_BAD_CMD_PARAM) : int(RC_SUCCEED);
}

int TSMsgCmdSearch::Write(CXMLWriter& writer) const {
    // An unknown type has an empty name. Testing it before StartElement keeps a refused message
    // from leaving an open element in the writer.
    if (!*FileTypeName(fileType))
        return RC_BAD_CMD_PARAM;
    writer.StartElement(L"search");
    writer.WriteAttribute(L"filetype", FileTypeName(fileType));
    writer.WriteAttribute(L"artist", artist);
    writer.WriteAttribute(L"title", title);
    WriteIfAny(writer, L"ProtoVer", protocolVersion);
    WriteIfAny(writer, L"client", client);
    WriteIfAny(writer, L"ClientCharEncoding", clientEncoding);
    WriteIfNonZero(writer, L"RequestPage", requestPage);
    writer.EndElement();
    return RC_SUCCEED;
}

// The result is stored before the file type is checked, so a reply without a known file type
// returns RC_BAD_CMD_PARAM with the server's verdict already in result.
int TSMsgRetSearch::Read(const CXmlNode& element) {
    answeredCommand = Text(element, L"orgcmd");
    if (int rc = ReadResult(element, result))
        return rc;
    fileType = ReadFileType(element);
    if (!fileType)
        return RC_BAD_CMD_PARAM;
    artist = Text(element, L"artist");
    title = Text(element, L"title");
    message = Text(element, L"msg");
    // An unknown edition becomes 0, which Write then leaves out.
    edition = LookupValueByName(kEditionNames, Text(element, L"TSEdition").c_str(), 0);
    pageCount = Number(element, L"PageCount", 1);
    currentPage = Number(element, L"CurPage");
    // Keeps a reused object from adding to its earlier list. The early returns above come before
    // this and leave the old entries in place.
    results.clear();
    // Each child element becomes an entry whatever its name, so positions match the server's
    // order.
    for (const auto& child : element.children) {
        // A result that does not read stays in the list with its empty fields.
        results.emplace_back().Read(*child);
    }
    return RC_SUCCEED;
}

int TSMsgRetSearch::Write(CXMLWriter& writer) const {
    if (!*FileTypeName(fileType))
        return RC_BAD_CMD_PARAM;
    writer.StartElement(L"return");
    writer.WriteAttribute(L"orgcmd", answeredCommand);
    writer.WriteAttribute(L"result", ServerResultName(result));
    writer.WriteAttribute(L"filetype", FileTypeName(fileType));
    writer.WriteAttribute(L"artist", artist);
    writer.WriteAttribute(L"title", title);
    WriteIfAny(writer, L"msg", message);
    if (const wchar_t* name = NameOf(kEditionNames, edition))
        writer.WriteAttribute(L"TSEdition", name);
    // Pairs with the default of 1 in Read: a single page needs no attribute.
    if (pageCount != 1)
        writer.WriteAttributeInt(L"PageCount", pageCount);
    WriteIfNonZero(writer, L"CurPage", currentPage);
    // An entry with an unknown file type writes nothing and its code is not passed on: three
    // entries with one such come out as two children, and the reply still succeeds.
    for (const TSFileInfo& info : results)
        info.Write(writer);
    writer.EndElement();
    return RC_SUCCEED;
}

// The type is checked before the other fields are touched, so in a fresh entry a failed read
// leaves them at their defaults.
int TSFileInfo::Read(const CXmlNode& element) {
    fileType = ReadFileType(element);
    if (!fileType)
        return RC_BAD_CMD_PARAM;
    artist = Text(element, L"artist");
    title = Text(element, L"title");
    album = Text(element, L"album");
    comment = Text(element, L"comment");
    fileName = Text(element, L"filename");
    uploader = Text(element, L"uploader");
    encoding = Text(element, L"encoding");
    // An unknown link type becomes 0 while the link itself is kept; writing the entry then gives a
    // link without a linkType.
    linkType = LinkTypeFromName(Text(element, L"linkType"));
    link = Text(element, L"link");
    matchValue = Number(element, L"matchvalue");
    timeLength = Number(element, L"timelength");
    const std::wstring* rateText = element.FindAttribute(L"rate");
    rate = rateText ? ParseFloat(*rateText) : 0.0f;
    rateCount = Number(element, L"ratecount");
    downloads = Number(element, L"downloads");
    return RC_SUCCEED;
}

int TSFileInfo::Write(CXMLWriter& writer) const {
    if (!*FileTypeName(fileType))
        return RC_BAD_CMD_PARAM;
    writer.StartElement(L"fileinfo");
    writer.WriteAttribute(L"filetype", FileTypeName(fileType));
    WriteIfAny(writer, L"artist", artist);
    WriteIfAny(writer, L"title", title);
    WriteIfAny(writer, L"album", album);
    WriteIfAny(writer, L"comment", comment);
    WriteIfAny(writer, L"filename", fileName);
    WriteIfAny(writer, L"uploader", uploader);
    if (linkType != 0)
        writer.WriteAttribute(L"linkType", LinkTypeName(linkType));
    WriteIfAny(writer, L"link", link);
    WriteIfNonZero(writer, L"matchvalue", matchValue);
    WriteIfNonZero(writer, L"timelength", timeLength);
    WriteIfAny(writer, L"encoding", encoding);
    // Only an exact zero is left out. A rate of 0.04 is written as "0.0", and rates that are read
    // back have one decimal at most.
    if (rate != 0.0f)
        writer.WriteAttribute(L"rate", FormatRate(rate));
    WriteIfNonZero(writer, L"ratecount", rateCount);
    WriteIfNonZero(writer, L"downloads", downloads);
    writer.EndElement();
    return RC_SUCCEED;
}

int TSMsgCmdCanUpload::Read(const CXmlNode& element) {
    userName = Text(element, L"username");
    fileType = ReadFileType(element);
    if (!fileType)
        return RC_BAD_CMD_PARAM;
    artist = Text(element, L"artist");
    album = Text(element, L"album");
    title = Text(element, L"title");
    timeLength = Number(element, L"timelength");
    fileName = Text(element, L"filename");
    md5 = Text(element, L"md5");
    clientEncoding = Text(element, L"ClientCharEncoding");
    // The md5 is required along with an artist or a title: a title and an md5 pass, an artist and
    // a title without an md5 do not.
    return (artist.empty() && title.empty()) || md5.empty() ? int(RC_BAD_CMD_PARAM) : int(RC_SUCCEED);
}

// Checks the file type alone. A message without an md5 is written all the same, though Read on the
// other side refuses it, so the caller fills the key fields first.
int TSMsgCmdCanUpload::Write(CXMLWriter& writer) const {
    if (!*FileTypeName(fileType))
        return RC_BAD_CMD_PARAM;
    writer.StartElement(L"canupload");
    writer.WriteAttribute(L"username", userName);
    writer.WriteAttribute(L"filetype", FileTypeName(fileType));
    writer.WriteAttribute(L"artist", artist);
    writer.WriteAttribute(L"album", album);
    writer.WriteAttribute(L"title", title);
    // Written even when 0, unlike in the upload message.
    writer.WriteAttributeInt(L"timelength", timeLength);
    writer.WriteAttribute(L"filename", fileName);
    writer.WriteAttribute(L"md5", md5);
    WriteIfAny(writer, L"ClientCharEncoding", clientEncoding);
    writer.EndElement();
    return RC_SUCCEED;
}

int TSMsgCmdUpload::Read(const CXmlNode& element) {
    userName = Text(element, L"username");
    fileType = ReadFileType(element);
    if (!fileType)
        return RC_BAD_CMD_PARAM;
    artist = Text(element, L"artist");
    album = Text(element, L"album");
    title = Text(element, L"title");
    comment = Text(element, L"comment");
    fileName = Text(element, L"filename");
    timeLength = Number(element, L"timelength");
    md5 = Text(element, L"md5");
    // Both forms of the contents are taken as they come; nothing is decoded here or compared with
    // the md5.
    fileDataBase64 = Text(element, L"FileDataB64");
    fileData = Text(element, L"FileData");
    encoding = Text(element, L"encoding");
    clientEncoding = Text(element, L"ClientCharEncoding");
    return (artist.empty() && title.empty()) || md5.empty() ? int(RC_BAD_CMD_PARAM) : int(RC_SUCCEED);
}

int TSMsgCmdUpload::Write(CXMLWriter& writer) const {
    if (!*FileTypeName(fileType))
        return RC_BAD_CMD_PARAM;
    writer.StartElement(L"upload");
    writer.WriteAttribute(L"username", userName);
    writer.WriteAttribute(L"filetype", FileTypeName(fileType));
    writer.WriteAttribute(L"artist", artist);
    writer.WriteAttribute(L"album", album);
    writer.WriteAttribute(L"title", title);
    WriteIfAny(writer, L"comment", comment);
    WriteIfAny(writer, L"encoding", encoding);
    // A zero or negative length is left out and reads back as 0.
    if (timeLength > 0)
        writer.WriteAttributeInt(L"timelength", timeLength);
    writer.WriteAttribute(L"filename", fileName);
    writer.WriteAttribute(L"md5", md5);
    // Written even when empty. The plain fileData is not sent, so a caller must fill
    // fileDataBase64 for the contents to go out.
    writer.WriteAttribute(L"FileDataB64", fileDataBase64);
    WriteIfAny(writer, L"ClientCharEncoding", clientEncoding);
    writer.EndElement();
    return RC_SUCCEED;
}
