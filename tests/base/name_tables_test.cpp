/*
 * Checks lookups in constant tables of names, codes and texts, each closed by an entry with a null
 * pointer. The same name table serves single lookups and the parsing of flag lists.
 */
#include "base/name_tables.h"

#include <gtest/gtest.h>

namespace {

// The names at 2 and 8 differ only in case, so a lookup that ignores case must settle on the
// first, 2.
const NameValuePair kNames[] = {{1, L"left"}, {2, L"RIGHT"}, {4, L"Top"}, {8, L"right"}, {0, nullptr}};
const NameValuePair kEmpty[] = {{0, nullptr}};

TEST(NameTables, ValueByNameIgnoresCaseAndTakesTheFirst) {
    EXPECT_EQ(LookupValueByName(kNames, L"LEFT", -1), 1);
    EXPECT_EQ(LookupValueByName(kNames, L"right", -1), 2);
    EXPECT_EQ(LookupValueByName(kNames, L"top", -1), 4);
    EXPECT_EQ(LookupValueByName(kNames, L"bottom", -1), -1);
    EXPECT_EQ(LookupValueByName(kNames, L"", -1), -1);
    EXPECT_EQ(LookupValueByName(kEmpty, L"left", 7), 7);
    EXPECT_EQ(LookupValueByName(nullptr, L"left", 7), 7);
}

TEST(NameTables, TextByCode) {
    const CodeTextPair codes[] = {{3, L"three"}, {0, L"zero"}, {3, L"again"}, {0, nullptr}};
    EXPECT_STREQ(LookupTextByCode(codes, 3, L"none"), L"three");
    // Code 0 is a valid entry: the null text ends the table, not the zero code.
    EXPECT_STREQ(LookupTextByCode(codes, 0, L"none"), L"zero");
    EXPECT_STREQ(LookupTextByCode(codes, 4, L"none"), L"none");
    const CodeTextPair empty[] = {{0, nullptr}};
    EXPECT_EQ(LookupTextByCode(empty, 0, nullptr), nullptr);
}

TEST(NameTables, FlagNamesAreOredTrimmedAndUnknownsIgnored) {
    EXPECT_EQ(ParseFlagNames(kNames, L"left | Top"), 5);
    // Empty pieces and the unknown name add nothing, so 2 | 1 gives 3.
    EXPECT_EQ(ParseFlagNames(kNames, L"  right|left|nothing||"), 3);
    EXPECT_EQ(ParseFlagNames(kNames, L"top"), 4);
    EXPECT_EQ(ParseFlagNames(kNames, L""), 0);
    EXPECT_EQ(ParseFlagNames(kNames, nullptr), 0);
}

} // namespace
