#pragma once

// The compiler's result codes and the one-line message of a failed check. The texts are registered with
// the result-code registry while the library is loaded.

#include <cstdint>
#include <string>
#include <string_view>

enum ScriptError : int32_t {
    SE_UNDECLARED_IDENTIFIER = 3000,
    SE_UNDECLARED_TYPE = 3001,
    SE_UNDECLARED_METHOD = 3002,
    SE_UNDECLARED_VARIABLE = 3003,
    SE_UNDECLARED_MEMBER = 3004,
    SE_PARSE_FILE = 3005,
    SE_REDEFINED_IDENTIFIER = 3006,
    SE_OPERAND_MISMATCH = 3007,
    SE_OPERAND_INT_OR_STRING = 3008,
    SE_OPERAND_INT = 3009,
    SE_OPERAND_BOOLEAN = 3010,
    SE_NOT_A_VARIABLE = 3011, // "++" or "--" on something else; the table has no text for it
    SE_REDEFINED_TYPE = 3012,
    SE_REDEFINED_FIELD = 3013,
    SE_CANNOT_CONVERT = 3014,
    SE_UNEXPECTED = 3015,
    SE_BAD_RETURN_VALUE = 3016,
    SE_BAD_NEW_TYPE = 3017,
    SE_NOT_A_CLASS = 3018,
    SE_STATIC_CONTEXT = 3019,
    SE_CONDITION_NOT_BOOLEAN = 3020,
    SE_PARAMETER_COUNT = 3021,
    SE_CLASS_NOT_VARIABLE = 3022,
    SE_INCONSISTENT_HIERARCHY = 3023,
    SE_OVERRIDE_RETURN_TYPE = 3024,
    SE_DUPLICATE_METHOD = 3025,
    SE_SUPER_NOT_FIRST = 3026,
    SE_NO_SUCH_CONSTRUCTOR = 3027,
    SE_CONSTRUCTOR_RETURNS = 3028,
    SE_MISSING_RETURN_TYPE = 3029,
    SE_NO_THIS = 3030,
    SE_BREAK_OUTSIDE_LOOP = 3031,
    SE_NO_ENTRY_POINT = 3032,
};

// Error texts are cut to this many characters.
constexpr size_t kScriptErrorTextMax = 511;

// "%4d: Line: %d, %s: %s": the number of the failing check, the line, the code's registered text and the
// detail (the name concerned, a conversion text, or nothing). Names are ASCII.
std::wstring FormatScriptError(int check, int32_t line, int32_t code, std::string_view detail);

// The detail of SE_CANNOT_CONVERT.
std::string ConversionDetail(std::string_view fromType, std::string_view toType);
