/*
 * Builds scripts, runs them and also calls their methods from the host, as an embedding program
 * would. A script's prints arrive in host.output and the messages of the compiler and interpreter
 * in host.sink.output, so a test can tell a silent stop from a reported one. Build only compiles,
 * while BuildAndRun also runs the entry point. Classes stay in the engine until Reset, so tests
 * that reuse a class name either reset or start with a new host.
 */
#include "script_host.h"

#include "sjvm/compiler/script_errors.h"

namespace {

TEST(InterpreterTest, RunsMainAndCallsIntoTheScript) {
    CScriptHost host;
    ASSERT_EQ(host.BuildAndRun({R"(
class Counter {
    int count;
    Counter(int start) { count = start; }
    int add(int n) { count += n; return count; }
}
class Main {
    static void main() { Sys.print("hello"); Sys.printInt(6 * 7); }
}
)"}),
              0)
        << host.sink.output;
    EXPECT_EQ(host.output, Lines({"hello", "42"}));

    const uint16_t counter = host.engine.GetClassIndex("Counter");
    int32_t handle = 0;
    // The constructor with its start argument is not run here: the first add of 5 returns 5, so
    // count began at 0.
    ASSERT_NE(host.engine.NewObject(counter, handle), nullptr);
    // The parameter types are part of the search, so an overload with other types would not be
    // found.
    const int32_t add = host.Slot("Counter", "add", {kTypeInt});
    EXPECT_EQ(host.engine.CallObjectMethod(0, handle, add, JValue{5, kTypeInt}), 5);
    // Class 0 above and the object's own class reach the same method. The result 8 is 5 + 3, so
    // the field kept its value between the two calls.
    EXPECT_EQ(host.engine.CallObjectMethod(counter, handle, add, JValue{3, kTypeInt}), 8);
    // An unknown name gives 0, so 0 cannot be taken for a found class.
    EXPECT_EQ(host.engine.GetClassIndex("Nothing"), 0);
    EXPECT_EQ(host.engine.GetClassName(counter), "Counter");
    EXPECT_EQ(host.engine.GetClassName(60000), "");
}

// What the language does where Java would differ or not compile.
TEST(InterpreterTest, LanguageRulesOfItsOwn) {
    CScriptHost host;
    // The value of odd shows that if and while test a boolean differently: the if takes its else
    // branch, yet the while loop keeps running until n is 3. The break there has no semicolon and
    // is accepted.
    ASSERT_EQ(host.BuildAndRun({R"(
class Main {
    static void main() {
        boolean odd = Sys.minusOne();
        if (odd) { Sys.print("then"); } else { Sys.print("else"); }
        int n = 0;
        while (odd) { n++; if (n == 3) { break } }
        Sys.printInt(n);
        if (false && Sys.touch()) { Sys.print("no"); }
        if (true || Sys.touch()) { Sys.print("or"); }
        String none = null;
        String a = "a";
        String built = a + "";
        if (none == null) { Sys.print("none is null"); }
        if (a == null) { Sys.print("a is null"); }
        if (a != null) { Sys.print("a is not null"); }
        if (built == a) { Sys.print("equal texts"); }
        if (none != a) { Sys.print("null differs"); }
        Sys.printInt(5 / 0);
        Sys.printInt(-2147483648 / -1);
        Sys.print("say \"hi\" \n");
        Sys.printInt(Sys.typeOf(null));
    }
}
)"}),
              0)
        << host.sink.output;
    // "touched" appears twice because && and || evaluate their right side even when the left side
    // has decided the result. Division by zero and -2147483648 / -1 both give 0 instead of an
    // error. Backslashes in a literal are kept as written, so \n prints as two characters.
    EXPECT_EQ(host.output, Lines({"else", "3", "touched", "touched", "or", "none is null", "a is not null",
                                  "equal texts", "null differs", "0", "0", "say \\\"hi\\\" \\n", "7"}));
}

TEST(InterpreterTest, StaticInitialiserRunsEvenWithoutEntryPoint) {
    CScriptHost host;
    // Neither main counts as an entry point: one is not static, the other has a parameter. The
    // initial value of seen is still evaluated, which prints "touched" although the run returns an
    // error.
    EXPECT_EQ(host.BuildAndRun({R"(
class A {
    static boolean seen = Sys.touch();
    void main() { Sys.print("not static"); }
    static void main(int x) { Sys.print("has a parameter"); }
}
)"}),
              SE_NO_ENTRY_POINT);
    EXPECT_EQ(host.output, "touched\n");
}

TEST(InterpreterTest, BuildsFilesThatNameClassesOfLaterFiles) {
    CScriptHost host;
    // Derived extends a class from the second file, and Main uses Helper from there too, so all
    // files must be declared before any body is compiled. The sum is 40 + 1 from value() and 2
    // from TWO.
    ASSERT_EQ(host.BuildAndRun({R"(
class Main { static void main() { Derived d = new Derived(); Sys.printInt(d.value() + Helper.TWO); } }
class Derived extends Base { int value() { return super.value() + 1; } }
)",
                                R"(
class Base { int value() { return 40; } }
class Helper { static int TWO = 2; }
)"}),
              0)
        << host.sink.output;
    EXPECT_EQ(host.output, "43\n");
}

TEST(InterpreterTest, BuildFailures) {
    CScriptHost host;
    const std::vector<std::wstring> missing = {host.PathOf(99)};
    EXPECT_EQ(host.engine.Build(missing), 35);
    EXPECT_NE(host.sink.output.find("Can't open file: "), std::string::npos);
    // A parse error in the second file fails the whole build, even though the first file is
    // correct.
    EXPECT_EQ(host.Build({"class A { }", "class B { int f( }"}), SE_PARSE_FILE);
    // Drops what the last build left, so that class A can be declared again.
    host.engine.Reset();
    EXPECT_EQ(host.Build({"class A { void f() { g(); } }"}), SE_UNDECLARED_METHOD);
    EXPECT_NE(Utf16ToUtf8(host.engine.ErrorText()).find("Line: 1"), std::string::npos);
    // The classes declared so far stay until a reset.
    EXPECT_EQ(host.Build({"class A { }"}), SE_REDEFINED_TYPE);
    host.engine.Reset();
    EXPECT_EQ(host.BuildAndRun({"class A { static void main() { } }"}), 0);
}

// The kinds of error that the compiler's own table leaves out, as a build reports them.
TEST(InterpreterTest, EachKindOfBuildErrorReportsItsCodeAndLine) {
    struct Case {
        const char* statement; // on line 4
        int32_t code;
    };
    // A self-reference such as int i = i+1 is already refused by the parser, so it reports
    // SE_PARSE_FILE and not an error about the name.
    const Case cases[] = {
        {"Nope x;", SE_UNDECLARED_TYPE},
        {"missing();", SE_UNDECLARED_METHOD},
        {"Box b = new Box(); b.nothing = 1;", SE_UNDECLARED_MEMBER},
        {"int i = 1; boolean b = i == true;", SE_OPERAND_MISMATCH},
        {"String s = \"a\"; s = s - s;", SE_OPERAND_INT},
        {"int i = 1; boolean b = i && true;", SE_OPERAND_BOOLEAN},
        {"int i = 1; (i + 1)++;", SE_NOT_A_VARIABLE},
        {"int i = \"text\";", SE_CANNOT_CONVERT},
        {"if (1) { }", SE_CONDITION_NOT_BOOLEAN},
        {"int i = Box;", SE_CLASS_NOT_VARIABLE},
        {"break", SE_BREAK_OUTSIDE_LOOP},
        {"int i = i+1;", SE_PARSE_FILE},
    };
    for (const Case& c : cases) {
        CScriptHost host;
        const std::string source =
            std::string("class Box { }\nclass Main {\nstatic void main() {\n") + c.statement + "\n}\n}\n";
        EXPECT_EQ(host.Build({source}), c.code) << c.statement << "\n" << host.sink.output;
        // The parser words the line differently from the compiler, so its case needs another text
        // to search for.
        const std::string line = c.code == SE_PARSE_FILE ? "on line: 4" : "Line: 4,";
        EXPECT_NE(host.sink.output.find(line), std::string::npos) << c.statement << "\n" << host.sink.output;
    }
}

// Mends: a pending exception outlives return, break and continue; the kinds of objects are checked at
// run time; a local that was never pushed is read as 0 and written nowhere.
TEST(InterpreterTest, ExceptionsAndKindsAreKept) {
    CScriptHost host;
    // Each catch in main prints only if the exception thrown in f survives the jump on its way
    // out: the return in g, the return inside the loop in h, and the continue in k once i is 1. In
    // neverPushed the declaration of y is under a false condition and does not run, so the 7 is
    // not stored and 0 is printed.
    ASSERT_EQ(host.BuildAndRun({R"(
class Oops { }
class Box { int v; }
class Shape { }
class Square extends Shape { }
class Circle extends Shape { }
class Main {
    static int f() { throw new Oops(); }
    static int g() { return f(); }
    static int h() { while (true) { return f(); } }
    static int k() { for (int i = 0; i < 3; i++) { if (i == 1) { f(); continue; } } return 1; }
    static String wrongReturn() { return new Box(); }
    static void castWrong() { Shape s = new Circle(); Square q = (Square) s; Sys.print("cast passed"); }
    static void nativeWrong() { String s = Sys.asString(new Box()); Sys.print("native passed"); }
    static void take(Box b) { Sys.print("took a box"); }
    static void neverPushed() { if (false) int y = 5; y = 7; Sys.printInt(y); }
    static void main() {
        try { g(); Sys.print("no"); } catch (Oops e) { Sys.print("return kept it"); }
        try { h(); Sys.print("no"); } catch (Oops e) { Sys.print("loop kept it"); }
        try { k(); Sys.print("no"); } catch (Oops e) { Sys.print("continue kept it"); }
        neverPushed();
    }
}
)"}),
              0)
        << host.sink.output;
    EXPECT_EQ(host.output, Lines({"return kept it", "loop kept it", "continue kept it", "0"}));

    struct Case {
        const char* method;
        const char* error;
    };
    const Case cases[] = {
        {"wrongReturn", "Can't convert from type 'Box' to 'String'."},
        {"castWrong", "Can't convert from type 'Circle' to 'Square'."},
        {"nativeWrong", "Can't convert from type 'Box' to 'String'."},
    };
    for (const Case& c : cases) {
        // The host is shared by the cases, so both outputs are emptied to make sure that the text
        // found belongs to this call.
        host.output.clear();
        host.sink.output.clear();
        host.CallStatic("Main", c.method);
        // The call ends at the failed check, before the print that follows it in castWrong and
        // nativeWrong.
        EXPECT_EQ(host.output, "") << c.method;
        EXPECT_NE(host.sink.output.find(c.error), std::string::npos) << c.method << ": " << host.sink.output;
    }

    // From the host: an object of the wrong kind, and a missing argument.
    const uint16_t main = host.engine.GetClassIndex("Main");
    // For a parameter of a class type, the class index serves as the type.
    const int32_t take = host.Slot("Main", "take", {host.engine.GetClassIndex("Box")});
    int32_t square = 0;
    host.engine.NewObject(host.engine.GetClassIndex("Square"), square);
    host.output.clear();
    host.sink.output.clear();
    // The argument is passed as a plain object, so only the check at run time can see that it is a
    // Square.
    host.engine.CallObjectMethod(main, 0, take, JValue{square, kTypeObject});
    // With the argument missing, take does not run, and the error is reported as an invalid method
    // index.
    host.engine.CallObjectMethod(main, 0, take);
    EXPECT_EQ(host.output, "");
    EXPECT_NE(host.sink.output.find("Can't convert from type 'Square' to 'Box'."), std::string::npos);
    EXPECT_NE(host.sink.output.find("Call Method: Invalid method index."), std::string::npos);
    // Handle 0 is null and passes as a Box, so the method runs.
    host.engine.CallObjectMethod(main, 0, take, JValue{0, kTypeObject});
    EXPECT_EQ(host.output, "took a box\n");
}

TEST(InterpreterTest, AfterAnUncaughtErrorTheNextCallRunsNormally) {
    CScriptHost host;
    ASSERT_EQ(host.Build({R"(
class Box { void f() { } }
class Main {
    static void fail() { Box b = null; b.f(); Sys.print("no"); }
    static int ok() { Sys.print("ok"); return 5; }
}
)"}),
              0);
    // The script has no main, and Run says so, but this does not count as a failed call.
    EXPECT_EQ(host.engine.Run(), SE_NO_ENTRY_POINT);
    EXPECT_FALSE(host.engine.CallFailed());
    // A failed call returns 0, which could also be a real result; CallFailed tells the two apart.
    EXPECT_EQ(host.CallStatic("Main", "fail"), 0);
    EXPECT_TRUE(host.engine.CallFailed());
    EXPECT_NE(host.sink.output.find("Run-time error on line 4: Call method of this is null."),
              std::string::npos)
        << host.sink.output;
    EXPECT_EQ(host.CallStatic("Main", "ok"), 5);
    // The failure flag describes the last call only; a call that succeeds clears it.
    EXPECT_FALSE(host.engine.CallFailed());
    EXPECT_EQ(host.output, "ok\n");
    // No values stay behind, although fail was left in the middle.
    EXPECT_EQ(host.engine.GetSizes().values, 0u);
    // A handle without object is no this; a class or slot that does not exist runs nothing.
    host.sink.output.clear();
    EXPECT_EQ(host.engine.CallObjectMethod(0, 12345, 0), 0);
    EXPECT_EQ(host.engine.CallObjectMethod(60000, 0, 0), 0);
    EXPECT_EQ(host.engine.CallObjectMethod(host.engine.GetClassIndex("Main"), 0, 999), 0);
    // The whole text is compared, so it also fixes the order and that nothing else is reported.
    // These errors arise before a script line runs, and they name no line.
    EXPECT_EQ(host.sink.output, "Run-time error: Call method of this is null.\n"
                                "Run-time error: CallMethod: Invalid class.\n"
                                "Run-time error: Call Method: Invalid method index.\n");
}

TEST(InterpreterTest, RunningOutOfMemoryEndsOnlyTheHostCall) {
    CScriptHost host;
    // The memory error strikes two calls deep, while inner and outer both hold a local and wait
    // for a result to add to it.
    ASSERT_EQ(host.Build({R"(
class Main {
    static int inner() { int a = 1; return Sys.outOfMemory() + a; }
    static int outer() { int b = 2; return inner() + b; }
    static int ok() { return 5; }
}
)"}),
              0);
    host.engine.Run();
    // Returns 0 and not b, so outer does not resume after inner has failed.
    EXPECT_EQ(host.CallStatic("Main", "outer"), 0);
    EXPECT_TRUE(host.engine.CallFailed());
    // The values of both unfinished methods are gone, so the next call starts from an empty state.
    EXPECT_EQ(host.engine.GetSizes().values, 0u);
    EXPECT_EQ(host.CallStatic("Main", "ok"), 5);
}

} // namespace
