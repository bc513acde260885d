/*
 * Compiles one small script into a fresh engine for each test, then checks which objects survive a
 * garbage collection. The scripts build linked nodes, throw, or hold temporaries while churning
 * out garbage. The tests then collect and look at the results through static calls, handles and
 * the object count. Survival is checked for statics, pins, literals, thrown objects and
 * half-evaluated expressions.
 */
#include "script_host.h"

namespace {

class CollectorTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(host.Build({R"(
class Node { Node next; int value; }
class Oops { int code; Oops(int c) { code = c; } }
class Main {
    static Node kept;
    static Node list(int n) {
        Node head = null;
        for (int i = 0; i < n; i++) { Node at = new Node(); at.value = i; at.next = head; head = at; }
        return head;
    }
    static int length(Node at) { int n = 0; while (at != null) { n++; at = at.next; } return n; }
    static void keepList(int n) { kept = list(n); }
    static int keptLength() { return length(kept); }
    static void churn(int n) { for (int i = 0; i < n; i++) { new Node(); } }
    static String made() { return "x" + "y"; }
    static String churned() { churn(1001); return "z"; }
    static int boom() { throw new Oops(42); }
    static int take(Node n) { return 1; }
    static void thrownSurvives() {
        churn(999);
        try { int v = boom() + take(new Node()); } catch (Oops e) { Sys.printInt(e.code); }
    }
    static void temporariesSurvive() { Sys.print(made() + churned()); }
}
)"}),
                  0)
            << host.sink.output;
        host.engine.Run();
        main = host.engine.GetClassIndex("Main");
        node = host.engine.GetClassIndex("Node");
    }

    size_t Objects() const { return host.engine.GetSizes().objects; }

    CScriptHost host;
    uint16_t main = 0;
    uint16_t node = 0;
};

TEST_F(CollectorTest, AMillionLinkedObjectsAreMarkedWithoutRecursion) {
    // The list hangs from the static field kept alone, so marking has to follow a million next
    // links from one root. A marker that called itself per link would go a million calls deep.
    host.engine.CallObjectMethod(main, 0, host.Slot("Main", "keepList", {kTypeInt}),
                                 JValue{1000000, kTypeInt});
    host.engine.CollectGarbage();
    EXPECT_EQ(host.CallStatic("Main", "keptLength"), 1000000);
    EXPECT_GE(Objects(), 1000000u);
    EXPECT_NE(host.sink.output.find("run Garbage Collect\n"), std::string::npos);
}

// The Oops has no variable until the catch binds it, and "xy" is held only by the pending + while
// churned() makes 1001 nodes.
TEST_F(CollectorTest, ThrownObjectsAndTemporariesAreRoots) {
    host.CallStatic("Main", "thrownSurvives");
    host.CallStatic("Main", "temporariesSurvive");
    EXPECT_EQ(host.output, Lines({"42", "xyz"})) << host.sink.output;
}

TEST_F(CollectorTest, PinsCountAndFreedHandlesAreReusedFirst) {
    const size_t empty = Objects();
    int32_t a = 0, b = 0, c = 0;
    host.engine.NewObject(node, a);
    host.engine.NewObject(node, b);
    host.engine.NewObject(node, c);
    // Pins are counted: two here, so c outlives the first unpin and a collection, and goes only
    // after the second.
    host.engine.PinObject(c);
    host.engine.PinObject(c);
    host.engine.CollectGarbage();
    EXPECT_EQ(host.engine.GetObject(a), nullptr);
    EXPECT_EQ(host.engine.GetObject(b), nullptr);
    ASSERT_NE(host.engine.GetObject(c), nullptr);
    int32_t reused = 0;
    host.engine.NewObject(node, reused);
    // Both a and b were freed, and the handle given out again is a's.
    EXPECT_EQ(reused, a);

    host.engine.UnpinObject(c);
    host.engine.UnpinObject(reused); // never pinned: ignored
    host.engine.CollectGarbage();
    EXPECT_NE(host.engine.GetObject(c), nullptr);
    host.engine.UnpinObject(c);
    host.engine.CollectGarbage();
    EXPECT_EQ(host.engine.GetObject(c), nullptr);
    // Nothing live above the literals: the table ends there again.
    EXPECT_EQ(Objects(), empty);
}

TEST_F(CollectorTest, LiteralsStaticsAndReachableFieldsStay) {
    host.engine.CallObjectMethod(main, 0, host.Slot("Main", "keepList", {kTypeInt}), JValue{3, kTypeInt});
    host.engine.CollectGarbage();
    EXPECT_EQ(host.CallStatic("Main", "keptLength"), 3);
    // The literals "x", "y" and "z" take handles 1 to 3.
    EXPECT_STREQ(host.engine.StringText(1), L"x");
    EXPECT_STREQ(host.engine.StringText(3), L"z");
}

} // namespace
