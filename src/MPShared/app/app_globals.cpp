#include "MPShared/app/app_globals.h"

#include "base/result_codes.h"

namespace {

CAppGlobals g_globals;

} // namespace

CAppGlobals::CAppGlobals() : taskbarCreatedMsg(RegisterWindowMessageW(L"TaskBarCreated")) {}

CAppGlobals& GetAppGlobals() {
    return g_globals;
}

std::wstring Tr(std::wstring_view english) {
    return TranslateText(english);
}

std::wstring TranslatedErrorText(int result) {
    // The text of a system code lives in the info object: read it while that lives.
    const CErrorInfo info(result);
    const wchar_t* text = info.GetErrorText();
    return Tr(text ? text : L"");
}
