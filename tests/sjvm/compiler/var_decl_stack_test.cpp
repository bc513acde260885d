/*
 * Checks how names of locals get frame indexes through nested scopes, when a lookup stops at a
 * class, how static variables share an index, and how error messages are laid out. No script is
 * compiled: the tests push a class scope, a method scope and then blocks by hand, and declare
 * names into the innermost one. Frame indexes are given back when a scope closes, while static
 * indexes last until Reset.
 */
#include "sjvm/compiler/var_decl_stack.h"

#include "sjvm/compiler/script_errors.h"

#include <gtest/gtest.h>

namespace {

const auto kNoFields = [](const CClass*) { return false; };
// The pointers lead to unrelated objects and serve only as distinct addresses to compare. Neither
// may be dereferenced, so a field callback must not look into its argument.
const auto* const kClass = reinterpret_cast<const CClass*>(&kNoFields);
const auto* const kMethod = reinterpret_cast<const MethodInfo*>(&kClass);

// Every name gets type 5. The index starts at 0xFFFF so that a failed declaration does not look
// like a low frame index.
uint16_t Declare(CVarDeclStack& stack, const char* name, bool isStatic = false) {
    uint16_t index = 0xFFFF;
    EXPECT_EQ(stack.Declare(name, 5, isStatic, index), 0) << name;
    return index;
}

// this, then the parameters; blocks continue the numbering and give it back when they close.
TEST(VarDeclStackTest, FrameIndexesContinueIntoBlocksAndAreReused) {
    CVarDeclStack stack;
    stack.PushClassScope(kClass);
    stack.PushMethodScope(kMethod, 1);
    EXPECT_EQ(Declare(stack, "this"), 0);
    EXPECT_EQ(Declare(stack, "a"), 1);
    stack.PushBlockScope();
    EXPECT_EQ(Declare(stack, "b"), 2);
    stack.PushBlockScope();
    EXPECT_EQ(Declare(stack, "a"), 3); // hides the parameter
    EXPECT_EQ(stack.Lookup("a", kNoFields)->index, 3);
    stack.PopScope();
    stack.PopScope();
    stack.PushBlockScope();
    // Both blocks are closed, which frees indexes 2 and 3; the next block starts at 2 again, after
    // this and the parameter.
    EXPECT_EQ(Declare(stack, "c"), 2);
    EXPECT_EQ(stack.Lookup("a", kNoFields)->index, 1);
    EXPECT_EQ(stack.Lookup("b", kNoFields), nullptr);
    EXPECT_EQ(stack.CurrentClass(), kClass);
    EXPECT_EQ(stack.CurrentMethod(), kMethod);

    uint16_t index = 0;
    // Hiding a name from an outer scope is allowed, as with a above, but a second c in the same
    // block is an error.
    EXPECT_EQ(stack.Declare("c", 5, false, index), SE_REDEFINED_IDENTIFIER);
    stack.Clear();
    // Clear has removed every scope, so there is nothing to declare into.
    EXPECT_EQ(stack.Declare("x", 5, false, index), SE_UNEXPECTED);
}

TEST(VarDeclStackTest, AClassScopeAsksForItsFieldsAndEndsTheWalk) {
    CVarDeclStack stack;
    stack.PushClassScope(kClass);
    stack.PushMethodScope(kMethod, 1);
    int asked = 0;
    // Counts only the questions asked for kClass, so a call with another owner would leave the
    // count too low.
    const auto hasField = [&](const CClass* owner) {
        asked += owner == kClass;
        return true;
    };
    // Null here means that no local has the name. The callback said yes, so the name is a field
    // and the walk ends at the class.
    EXPECT_EQ(stack.Lookup("f", hasField), nullptr);
    EXPECT_EQ(asked, 1);
    Declare(stack, "f");
    EXPECT_NE(stack.Lookup("f", hasField), nullptr);
    // The local f is found in the method scope, before the walk reaches the class, so the callback
    // is not asked again.
    EXPECT_EQ(asked, 1);
}

// Two static locals of one name at one depth of one method share a variable; keys repeat after a reset.
TEST(VarDeclStackTest, StaticKeysShareByOwnerDepthAndName) {
    CVarDeclStack stack;
    EXPECT_EQ(stack.StaticIndex(StaticOwner::Class, 8, 0, "s", 5), 0);
    stack.PushClassScope(kClass);
    stack.PushMethodScope(kMethod, 8);
    stack.PushBlockScope();
    const uint16_t first = Declare(stack, "s", true);
    EXPECT_EQ(first, 1);
    stack.PopScope();
    stack.PushBlockScope();
    EXPECT_EQ(Declare(stack, "s", true), first);
    EXPECT_EQ(Declare(stack, "local"), 1); // a static local counts like any other
    stack.PushBlockScope();
    // One block deeper is another key, so this s is a new variable even though the method and name
    // are the same.
    EXPECT_EQ(Declare(stack, "s", true), 2);
    EXPECT_EQ(stack.StaticIndex(StaticOwner::Method, 9, 3, "s", 3), 3);
    // One type per variable, in order of index: the shared s adds no second entry, so five
    // requests leave four types.
    EXPECT_EQ(stack.StaticTypes(), (std::vector<uint16_t>{5, 5, 5, 3}));
    stack.Reset();
    EXPECT_EQ(stack.Depth(), 0u);
    // The same request gave 3 before the reset; numbering starts over at 0.
    EXPECT_EQ(stack.StaticIndex(StaticOwner::Method, 9, 3, "s", 3), 0);
}

TEST(ScriptErrorsTest, MessagesNameTheCheckLineTextAndDetail) {
    EXPECT_EQ(FormatScriptError(7, 12, SE_UNDECLARED_TYPE, "Foo"),
              L"   7: Line: 12, undeclared class or type: Foo");
    EXPECT_EQ(FormatScriptError(31, 3, SE_CANNOT_CONVERT, ConversionDetail("int", "char")),
              L"  31: Line: 3, Can't convert value to another: Can't convert from type 'int' to 'char'.");
    // The check number is padded to four places, but a longer one is kept whole. A code without a
    // text of its own still gives a complete message, here with an empty detail.
    EXPECT_EQ(FormatScriptError(12345, 1, SE_NOT_A_VARIABLE, ""),
              L"12345: Line: 1, Not translated error code.: ");
    // The limit holds for the whole message, so a long detail is cut.
    EXPECT_EQ(FormatScriptError(1, 1, SE_UNDECLARED_MEMBER, std::string(600, 'x')).size(),
              kScriptErrorTextMax);
}

} // namespace
