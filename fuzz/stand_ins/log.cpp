// The log, the last-error text and the registry of result texts, which are Windows files and process
// state, keep nothing here.

#include "base/log.h"
#include "base/result_codes.h"

void LogWrite(int, const wchar_t*, int, const wchar_t*, ...) {}
void SetLastErrorText(const wchar_t*) {}

// Registered texts are only shown to users.
CErrorTextTable::CErrorTextTable(const CodeTextPair* table) : m_table(table) {}
CErrorTextTable::~CErrorTextTable() = default;

CErrorInfo::CErrorInfo(int32_t code) : m_code(code) {}
CSysErrorText::~CSysErrorText() = default;
const wchar_t* CErrorInfo::GetErrorText() const {
    return L"Error.";
}
