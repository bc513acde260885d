#include "script_host.h"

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
    ASSERT_NE(host.engine.NewObject(counter, handle), nullptr);
    const CClass* c = host.engine.Classes().GetClass(counter);
    const int32_t add = c->FindMethod("add", std::vector<uint16_t>{kTypeInt})->slot;
    EXPECT_EQ(host.engine.CallObjectMethod(0, handle, add, JValue{5, kTypeInt}), 5);
    EXPECT_EQ(host.engine.CallObjectMethod(counter, handle, add, JValue{3, kTypeInt}), 8);
}

} // namespace
