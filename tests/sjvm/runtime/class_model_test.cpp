/*
 * Tests the class table and the object manager directly, without compiling or running a script.
 * Classes are added by name, given a super class, fields and methods, and then linked, which
 * settles the slots that objects and calls use. The object test works on a linked table, since a
 * new object takes its values from its class and the super classes. Many expected slots and
 * handles depend on the exact order of the calls before them.
 */
#include "sjvm/runtime/class_model.h"

#include "sjvm/compiler/script_errors.h"
#include "sjvm/runtime/objects.h"

#include <gtest/gtest.h>

namespace {

// Registered but not called here, so its result does not matter.
int32_t Native(CSJVM&, std::span<const JValue>) {
    return 7;
}

// Returns a reference that callers keep while they add more classes, so the table must not move
// the classes it holds. A null super makes the class a root.
CClass& Add(CClassTable& table, const char* name, CClass* super = nullptr) {
    EXPECT_EQ(table.AddClass(name, -1, nullptr), 0) << name;
    CClass& c = *table.FindClass(name);
    c.SetSuper(super);
    return c;
}

TEST(ClassModelTest, BuiltInTypesHaveFixedIndexes) {
    CClassTable table;
    // The position in this list is the expected type index, so the order matters; index 0 has the
    // empty name.
    const char* names[] = {"", "void", "char", "boolean", "short", "int", "__jobject", "String"};
    for (uint16_t i = 0; i < kFirstUserType; ++i)
        EXPECT_EQ(table.FindClass(names[i])->Index(), i);
    EXPECT_EQ(table.AddClass("int", 1, nullptr), SE_REDEFINED_TYPE);
    EXPECT_EQ(table.GetClass(kFirstUserType), nullptr);
}

// Natives of a host class: an inherited signature keeps its slot, another return type is refused.
TEST(ClassModelTest, NativesTakeInheritedSlotsOrAreRefused) {
    CClassTable table;
    CClass& base = Add(table, "Wnd");
    base.AddDefaultConstructor();
    const uint16_t intParam[] = {kTypeInt, 0, kTypeString};
    // Slot 0 went to the default constructor, so the first native gets 1.
    EXPECT_EQ(base.RegisterNative(false, "move", Native, kTypeVoid, intParam), 1);
    EXPECT_EQ(base.FindMethod("move", std::span(intParam, 1))->params.size(), 1u); // the 0 ended the list
    CClass& derived = Add(table, "Button", &base);
    EXPECT_EQ(derived.RegisterNative(false, "move", Native, kTypeVoid, std::span(intParam, 1)), 1);
    // Same name and parameters as the inherited method but another return type gives -1. No slot
    // is used up, as the next registration still gets 2.
    EXPECT_EQ(derived.RegisterNative(false, "move", Native, kTypeInt, std::span(intParam, 1)), -1);
    EXPECT_EQ(derived.RegisterNative(false, "move", Native, kTypeInt), 2); // an overload
    EXPECT_EQ(derived.MethodTable()[0], base.MethodTable()[0]);
}

TEST(ClassModelTest, LinkingGivesSlotsAncestorsFirst) {
    CClassTable table;
    CClass& c = Add(table, "C"); // before its super classes
    CClass& b = Add(table, "B");
    CClass& a = Add(table, "A");
    b.SetSuper(&a);
    c.SetSuper(&b);
    EXPECT_EQ(a.AddField("x", kTypeInt, false, 0), 0);
    EXPECT_EQ(a.AddField("s", kTypeInt, true, 4), 0);
    EXPECT_EQ(c.AddField("y", kTypeString, false, 0), 0);
    // x is found in A, two levels up through B: a field cannot hide an inherited one.
    EXPECT_EQ(c.AddField("x", kTypeInt, false, 0), SE_REDEFINED_FIELD);
    auto m = std::make_unique<MethodInfo>();
    m->name = "m";
    m->returnType = kTypeInt;
    EXPECT_EQ(a.AddMethod(m), 0);
    auto dup = std::make_unique<MethodInfo>();
    dup->name = "m";
    EXPECT_EQ(a.AddMethod(dup), SE_DUPLICATE_METHOD);
    EXPECT_NE(dup, nullptr); // the caller keeps a refused record
    auto over = std::make_unique<MethodInfo>();
    over->name = "m";
    over->returnType = kTypeInt;
    EXPECT_EQ(c.AddMethod(over), 0);

    std::string message;
    ASSERT_EQ(table.Link(message), 0);
    // A's static s counts as well: x, s and y make 3, and y sits at 2 behind A's two.
    EXPECT_EQ(c.ValueCount(), 3);
    EXPECT_EQ(c.Fields()[0].slot, 2);
    EXPECT_EQ(a.Fields()[1].slot, 4); // static: its static index
    // Every class got a default constructor, and C's m took A's slot.
    ASSERT_NE(a.FindDefaultConstructor(), nullptr);
    EXPECT_EQ(c.MethodTable()[size_t(a.FindDefaultConstructor()->slot)], a.FindDefaultConstructor());
    EXPECT_EQ(c.FindMethod("m", {})->slot, a.FindMethod("m", {})->slot);
    EXPECT_EQ(c.MethodTable().size(), 4u); // m, A(), B(), C()
    EXPECT_TRUE(table.IsSubclassOf(c.Index(), a.Index()));
    EXPECT_FALSE(table.IsSubclassOf(a.Index(), a.Index()));
}

TEST(ClassModelTest, AnOverrideWithAnotherReturnTypeFailsTheLink) {
    CClassTable table;
    CClass& a = Add(table, "A");
    Add(table, "B", &a);
    auto m = std::make_unique<MethodInfo>();
    m->name = "m";
    a.AddMethod(m);
    auto over = std::make_unique<MethodInfo>();
    over->name = "m";
    over->returnType = kTypeInt;
    over->line = 9;
    table.FindClass("B")->AddMethod(over);
    std::string message;
    // The clash lies between two classes and is reported by Link; the message names the overriding
    // class and the line of its method.
    EXPECT_EQ(table.Link(message), SE_OVERRIDE_RETURN_TYPE);
    EXPECT_EQ(message, "At class: B, line: 9.");
}

// Counts the requests and frees nothing, so no handle is given back behind the test's back.
class CCounter final : public IGarbageCollector {
public:
    void CollectGarbage() override { ++runs; }
    int runs = 0;
};

TEST(ObjectMgrTest, HandlesFieldsAndCollections) {
    CClassTable table;
    CClass& a = Add(table, "A");
    CClass& b = Add(table, "B", &a);
    a.AddField("o", kTypeString, false, 0);
    b.AddField("n", kTypeInt, false, 0);
    std::string message;
    ASSERT_EQ(table.Link(message), 0);
    CCounter collector;
    CObjectMgr objects(table, &collector);
    const std::deque<std::wstring> literals = {L"x", L"y"};
    objects.AddStringConstants(literals);
    EXPECT_EQ(static_cast<CStrJObject*>(objects.GetObject(2))->Text(), literals[1].c_str());
    EXPECT_EQ(objects.GetObject(0), nullptr);
    EXPECT_EQ(objects.GetObject(-1), nullptr);

    const int32_t handle = objects.NewObject(b.Index());
    // Handle 0 is null and the two literals took 1 and 2.
    EXPECT_EQ(handle, 3);
    const CJObject* object = objects.GetObject(handle);
    ASSERT_EQ(object->values.size(), 2u);
    EXPECT_EQ(object->values[0].type, kTypeString);
    EXPECT_EQ(object->values[1].type, kTypeInt);
    EXPECT_EQ(objects.NewObject(999), 0);

    // The 1001st object since the last collection collects first; strings never count.
    for (int i = 0; i < 2000; ++i)
        objects.NewString(L"s");
    // Starts at 1 because the object of class B counts already: 1 + 999 makes 1000, one short of
    // the 1001st.
    for (uint32_t i = 1; i < CObjectMgr::kCollectEvery; ++i)
        objects.NewObject(a.Index());
    EXPECT_EQ(collector.runs, 0);
    objects.NewObject(a.Index());
    EXPECT_EQ(collector.runs, 1);

    objects.FreeHandles().push_back(5);
    EXPECT_EQ(objects.NewString(L"again"), 5); // freed handles come first
    objects.Clear();
    EXPECT_EQ(objects.Table().size(), 1u);
}

} // namespace
