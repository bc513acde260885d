/*
 * Routes editor clipboard text through one replaceable object, which is the system clipboard until
 * another is set.
 */
#include "skin/edit/edit_clipboard.h"

#include "base/sys_helpers.h"
#include "base/text_buf.h"

namespace {

class CSystemClipboard : public IEditClipboard {
public:
    bool SetText(const std::wstring& text) override { return SetClipboardText(text.c_str()); }
    // Failure leaves text empty, so a caller that ignores the result finds nothing to insert.
    bool GetText(std::wstring& text) override {
        CTextBufW buffer;
        if (!GetClipboardText(buffer)) {
            text.clear();
            return false;
        }
        text.assign(buffer.View());
        return true;
    }
};

CSystemClipboard g_systemClipboard;
IEditClipboard* g_clipboard = &g_systemClipboard;

} // namespace

IEditClipboard& GetEditClipboard() {
    return *g_clipboard;
}

// Ownership stays with the caller: the replaced object is only returned, not deleted.
IEditClipboard* SetEditClipboard(IEditClipboard* clipboard) {
    IEditClipboard* previous = g_clipboard;
    g_clipboard = clipboard ? clipboard : &g_systemClipboard;
    return previous;
}
