/*
 * Pushes the engine to its limits: call depth, repeated rebuilding and program size. The depth
 * tests share one scenario that fills a DeepResult, once on the test's own thread and once on a
 * thread with a small stack, and the same checks judge both. The other tests reuse one engine
 * through Reset, to show that it does not grow and still works after a failed build.
 */
#include "script_host.h"

#include "sjvm/compiler/script_errors.h"

#include <windows.h>

namespace {

// Both recursions store their depth in Main.deepest before they go one level deeper, so after the
// error reached() tells how far they came. Main.slot must be set before again() runs, because
// again() passes it to Sys.call as the method to call back.
constexpr const char* kDeep = R"(
class Main {
    static int deepest;
    static int slot;
    static int down(int n) { deepest = n; return down(n + 1) + 1; }
    static void setSlot(int s) { slot = s; }
    static int reached() { return deepest; }
    static void main() { down(1); Sys.print("not after the error"); }
}
class Again {
    int level;
    int again() { level++; Main.deepest = level; return Sys.call(this, Main.slot); }
}
)";

struct DeepResult {
    // Stays -1 when the build fails, which makes the later check for 0 fail.
    int32_t run = -1;
    int32_t scriptDepth = 0;
    int32_t nativeDepth = 0;
    size_t stackPerReentry = 0;
    std::string output;
    std::string diagnostics;
};

// Endless recursion in the script, then endless recursion through a native that calls back.
DeepResult RunDeep() {
    DeepResult result;
    CScriptHost host;
    if (host.Build({kDeep}))
        return result;
    result.run = host.engine.Run();
    result.scriptDepth = host.CallStatic("Main", "reached");
    const uint16_t main = host.engine.GetClassIndex("Main");
    host.engine.CallObjectMethod(main, 0, host.Slot("Main", "setSlot", {kTypeInt}),
                                 JValue{host.Slot("Again", "again"), kTypeInt});
    int32_t again = 0;
    host.engine.NewObject(host.engine.GetClassIndex("Again"), again);
    host.engine.CallObjectMethod(0, again, host.Slot("Again", "again"));
    result.nativeDepth = host.CallStatic("Main", "reached");
    // The stack grows downward, so the first mark has the highest address. Three marks span two
    // gaps, hence the division by size - 1; with fewer than two marks the value stays 0.
    if (host.stackMarks.size() > 1)
        result.stackPerReentry =
            (host.stackMarks.front() - host.stackMarks.back()) / (host.stackMarks.size() - 1);
    result.output = host.output;
    result.diagnostics = host.sink.output;
    return result;
}

DWORD WINAPI RunDeepThread(void* out) {
    *static_cast<DeepResult*>(out) = RunDeep();
    return 0;
}

void ExpectDepthError(const DeepResult& result) {
    EXPECT_EQ(result.run, 0);
    EXPECT_EQ(result.scriptDepth, 5000);
    EXPECT_EQ(result.output, "");
    EXPECT_NE(result.diagnostics.find("Call Method: Call stack deep reached MAX_CALL_STACK_DEEP."),
              std::string::npos);
    // Through natives the machine stack runs out first: the same error, well before an overflow.
    EXPECT_GT(result.nativeDepth, 100);
    EXPECT_LE(result.nativeDepth, 5000);
    std::printf("depth through natives %d, machine stack per re-entry %zu bytes\n", result.nativeDepth,
                result.stackPerReentry);
}

TEST(LimitsTest, EndlessRecursionStopsAtTheDepthLimit) {
    ExpectDepthError(RunDeep());
}

TEST(LimitsTest, EndlessRecursionStopsOnAThreadOfOneMebibyte) {
    DeepResult result;
    // The flag makes 1 << 20 = 1048576 bytes the reserved size; without it the number would be the
    // initial commit size only.
    HANDLE thread =
        CreateThread(nullptr, 1 << 20, RunDeepThread, &result, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    ASSERT_TRUE(thread);
    // The thread writes into result in this stack frame, so it has to end before result is read or
    // goes out of scope.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    ExpectDepthError(result);
}

TEST(LimitsTest, RoundsOfBuildRunAndResetDoNotGrow) {
    CScriptHost host;
    const std::string script = R"(
class Item { String name; static int made = 0; Item(String n) { name = n + "!"; made++; } }
class Main {
    static void main() {
        static int runs = 0;
        runs++;
        for (int i = 0; i < 20; i++) { Item it = new Item("item"); }
        Sys.printInt(Item.made + runs);
    }
}
)";
    CSJVM::Sizes first, firstReset;
    for (int round = 0; round < 1000; ++round) {
        host.output.clear();
        ASSERT_EQ(host.BuildAndRun({script}), 0) << round << host.sink.output;
        // 20 items plus 1 run. Both statics start at 0 again after a rebuild; had they survived,
        // the second round would print 42.
        ASSERT_EQ(host.output, "21\n") << round;
        const CSJVM::Sizes built = host.engine.GetSizes();
        host.engine.Reset();
        const CSJVM::Sizes reset = host.engine.GetSizes();
        if (round == 0) {
            first = built;
            firstReset = reset;
            continue;
        }
        ASSERT_EQ(built.classes, first.classes) << round;
        ASSERT_EQ(built.objects, first.objects) << round;
        ASSERT_EQ(built.records, first.records) << round;
        ASSERT_EQ(built.literals, first.literals) << round;
        ASSERT_EQ(built.statics, first.statics) << round;
        ASSERT_EQ(reset.classes, firstReset.classes) << round;
        // Entry 0, which stands for null, remains in the object table.
        ASSERT_EQ(reset.objects, 1u) << round;
        ASSERT_EQ(reset.records, 0u) << round;
        ASSERT_EQ(reset.literals, 0u) << round;
    }
    // The system class stays, with its natives.
    EXPECT_EQ(host.engine.GetClassIndex("Sys"), host.sys);
}

TEST(LimitsTest, AScriptTooLargeForTheImageFailsTheBuild) {
    std::string body;
    for (int i = 0; i < 22000; ++i)
        body += "x = 1; ";
    CScriptHost host;
    EXPECT_EQ(host.Build({"class A { static void f() { int x; " + body + "} }"}), SE_UNEXPECTED);
    host.engine.Reset();
    EXPECT_EQ(host.BuildAndRun({"class A { static void main() { Sys.print(\"fits\"); } }"}), 0);
    EXPECT_EQ(host.output, "fits\n");
}

} // namespace
