// The lyrics server's XML messages read from any document: every message class reads the root element
// and gives 0 or 1054; what one reads it writes, and that reads and writes again to the same bytes. The
// server's texts as shown to the user keep their bounds.

#include "MPShared/online/server_messages.h"
#include "base/xml.h"
#include "base/xml_writer.h"
#include "check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string WriteMessage(const CXMLMsgCmd& message) {
    CXMLWriter writer;
    if (message.Write(writer) != 0)
        return {};
    return std::string(writer.Output().View());
}

template <class Message>
void RoundTrip(const CXmlNode& root) {
    Message message;
    int rc = message.Read(root);
    Check(rc == 0 || rc == RC_BAD_CMD_PARAM);
    if (rc != 0)
        return;
    const std::string once = WriteMessage(message);
    if (once.empty())
        return;
    CXmlDoc doc;
    Check(doc.LoadBuffer(once.data(), once.size()) && doc.Root());
    Message again;
    Check(again.Read(*doc.Root()) == 0);
    Check(WriteMessage(again) == once);
}

void CheckShown(const std::wstring& text) {
    const std::wstring shown = ServerTextForUser(text, 16);
    Check(shown.size() <= 16);
    for (wchar_t c : shown)
        Check(c >= 0x20 || c == L'\r' || c == L'\n' || c == L'\t');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    CXmlDoc doc;
    if (!doc.LoadBuffer(data + 1, size - 1, data[0] & 1) || !doc.Root())
        return 0;
    const CXmlNode& root = *doc.Root();
    RoundTrip<TSMsgCmdLogin>(root);
    RoundTrip<TSMsgCmdSearch>(root);
    RoundTrip<TSMsgCmdCanUpload>(root);
    RoundTrip<TSMsgCmdUpload>(root);
    RoundTrip<TSMsgRetLogin>(root);
    RoundTrip<TSMsgRetSearch>(root);
    CommandIdFromName(root.name);
    CheckShown(root.value);
    for (const XmlAttribute& attribute : root.attributes)
        CheckShown(attribute.value);
    return 0;
}
