#include "sjvm/compiler/script_errors.h"

#include "base/result_codes.h"

namespace {

const CodeTextPair kScriptErrorTexts[] = {
    {3000, L"undeclared identifier"},
    {3001, L"undeclared class or type"},
    {3002, L"undeclared class member method"},
    {3003, L"undeclared variable"},
    {3004, L"undeclared member variable"},
    {3005, L"Parse script file"},
    {3006, L"redefinition of identifier"},
    {3007, L"operand type not match"},
    {3008, L"operand type should be int or string"},
    {3009, L"operand type should be int"},
    {3010, L"operand type should be boolean"},
    {3012, L"redefinition of type"},
    {3013, L"redefinition of class method"},
    {3014, L"Can't convert value to another"},
    {3015, L"Got unexpected error"},
    {3016, L"Method return value is incorrect."},
    {3017, L"New type is incorrect."},
    {3018, L"Not a class type, it hasn't member variable or method, or can NOT be extended."},
    {3019, L"Static method of class, can NOT call NONE static member."},
    {3020, L"Logical condition is required in (if, while, etc)"},
    {3021, L"Class method parameter count is incorrect."},
    {3022, L"It's class type, not a variable."},
    {3023, L"The hierarchy of class is inconsistent."},
    {3024, L"Override method must have same return value type."},
    {3025, L"Duplicated member method."},
    {3026, L"Constructor must be the first statement in a constructor."},
    {3027, L"The constructor object is undefined."},
    {3028, L"The constructor should NOT have return value."},
    {3029, L"Return type for the method is missing."},
    {3030, L"Can NOT use super in a static method."},
    {3031, L"Break/continue statement must be in a loop."},
    {3032, L"Can NOT find the entry point."},
    {0, nullptr},
};
const CErrorTextTable g_scriptErrorRegistration(kScriptErrorTexts);

void AppendNarrow(std::wstring& out, std::string_view text) {
    for (const char c : text)
        out += wchar_t(static_cast<unsigned char>(c));
}

} // namespace

std::wstring FormatScriptError(int check, int32_t line, int32_t code, std::string_view detail) {
    std::wstring text = std::to_wstring(check);
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), L' ');
    text += L": Line: " + std::to_wstring(line) + L", ";
    text += CErrorInfo(code).GetErrorText();
    text += L": ";
    AppendNarrow(text, detail);
    if (text.size() > kScriptErrorTextMax)
        text.resize(kScriptErrorTextMax);
    return text;
}

std::string ConversionDetail(std::string_view fromType, std::string_view toType) {
    return "Can't convert from type '" + std::string(fromType) + "' to '" + std::string(toType) + "'.";
}
