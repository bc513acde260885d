#include "sjvm/compiler/script_compiler.h"

#include "base/utf.h"
#include "sjvm/compiler/parser.h"
#include "sjvm/compiler/script_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CQuiet final : public ISjvmDiagnostics {
public:
    void Write(int32_t, int32_t, std::string_view text) override { output += text; }
    std::string output;
};

// Numbers every body it is given; fails once the numbers would pass a limit.
class CCountingBuilder final : public IStatementBuilder {
public:
    int32_t BuildBody(CScriptCompiler& compiler, const Node* body, uint16_t& first) override {
        if (built >= limit)
            return compiler.ReportError(900, body->line, SE_UNEXPECTED, "image full");
        first = uint16_t(++built);
        return 0;
    }
    size_t built = 0;
    size_t limit = 0xFFFF;
};

struct Build {
    int32_t code = -1;
    int32_t line = 0;
    std::string text;
};

class ScriptCompilerTest : public testing::Test {
protected:
    Build Compile(const std::vector<std::string>& files) {
        std::vector<ClassNode*>& roots = m_roots;
        roots.clear();
        for (const std::string& source : files) {
            ClassNode* root = nullptr;
            EXPECT_EQ(ParseScript(source, m_arena, m_out, root), kScriptParsed) << source << m_out.output;
            roots.push_back(root);
        }
        Build result;
        result.code = m_compiler.Compile(roots, m_builder);
        result.line = m_compiler.ErrorLine();
        result.text = Utf16ToUtf8(m_compiler.ErrorText());
        return result;
    }
    Build Compile(const std::string& source) { return Compile(std::vector<std::string>{source}); }

    // The method of that name in the first file's first class.
    const MethodNode* Method(std::string_view name) const {
        for (const Node* m = m_roots.front()->members; m; m = m->next)
            if (m->kind == NodeKind::Method && static_cast<const MethodNode*>(m)->name == name)
                return static_cast<const MethodNode*>(m);
        return nullptr;
    }

    std::vector<ClassNode*> m_roots;
    CClassTable m_classes;
    CBatchMem m_arena;
    CQuiet m_out;
    CScriptCompiler m_compiler{m_classes, m_arena, m_out};
    CCountingBuilder m_builder;
};

bool IsSuperCall(const Node* node) {
    return node && node->kind == NodeKind::Expression &&
           static_cast<const ExprNode*>(node)->op == ExprKind::Call &&
           static_cast<const CallExpr*>(node)->name == "super";
}

int32_t SlotOf(const Node* statement) {
    return static_cast<const VarDeclNode*>(statement)->declarators->slot;
}

// The class M's static main holds the statements; A, B extends A and C extends B are at hand.
std::string InMain(const std::string& statements) {
    return "class A { int f; A() {} int m() { return 1; } }\n"
           "class B extends A { }\n"
           "class C extends B { }\n"
           "class M {\n"
           "static void main() {\n" +
           statements + "\n}\n}\n";
}

TEST_F(ScriptCompilerTest, EachKindOfErrorReportsItsCodeAndLine) {
    struct Case {
        const char* source;
        int32_t code;
        int32_t line;
        const char* detail; // found in the error text
    };
    const Case cases[] = {
        {"class A { }\nclass A { }", SE_REDEFINED_TYPE, 2, "redefinition of type: A"},
        {"class A extends int { }", SE_NOT_A_CLASS, 1, ": int"},
        {"class A extends Nothing { }", SE_NOT_A_CLASS, 1, ": Nothing"},
        {"class A extends B { }\nclass B extends A { }", SE_INCONSISTENT_HIERARCHY, 2, ""},
        {"class A extends A { }", SE_INCONSISTENT_HIERARCHY, 1, ""},
        {"class A { int x;\n int x; }", SE_REDEFINED_FIELD, 2, ": x"},
        {"class A { int x; }\nclass B extends A {\n int x; }", SE_REDEFINED_FIELD, 3, ": x"},
        {"class A { Nope x; }", SE_UNDECLARED_TYPE, 1, ": Nope"},
        {"class A { void A() { } }", SE_CONSTRUCTOR_RETURNS, 1, ""},
        {"class A {\n m() { } }", SE_MISSING_RETURN_TYPE, 2, ""},
        {"class A { void m(int a) { }\n void m(int b) { } }", SE_DUPLICATE_METHOD, 2, ": m"},
        {"class A { void m(int a, int a) { } }", SE_REDEFINED_IDENTIFIER, 1, ": a"},
        {"class A { int m() { return 1; } }\nclass B extends A {\n void m() { } }", SE_OVERRIDE_RETURN_TYPE,
         0, "At class: B, line: 3."},
        {"class A { A(int x) { } }\nclass B extends A {\n B() { int y; } }", SE_SUPER_NOT_FIRST, 3, ": B"},
        {"class A { }\nclass B extends A { B() { int y;\n super(); } }", SE_SUPER_NOT_FIRST, 3, ": super"},
        {"class A { A() { super(1); } }", SE_NO_SUCH_CONSTRUCTOR, 1, ": super"},
        {"class A { A(int x) { } }\nclass B extends A { B() { super(true); } }", SE_NO_SUCH_CONSTRUCTOR, 2,
         ""},
        {"class A { int f; static void m() {\n f = 1; } }", SE_STATIC_CONTEXT, 2,
         "undeclared member variable: f"},
        {"class A { void g() { } static void m() {\n g(); } }", SE_NO_THIS, 2,
         "undeclared member variable: this"},
        {"class A { void m(int a) {\n int a; } }", SE_REDEFINED_IDENTIFIER, 2, ": a"},
    };
    for (const Case& c : cases) {
        Build build = Compile(c.source);
        EXPECT_EQ(build.code, c.code) << c.source << "\n" << build.text;
        EXPECT_EQ(build.line, c.line) << c.source << "\n" << build.text;
        EXPECT_NE(build.text.find(c.detail), std::string::npos) << c.source << "\n" << build.text;
        m_classes.RemoveClassesFrom(kFirstUserType);
        m_compiler.Reset();
    }
}

TEST_F(ScriptCompilerTest, TypingRulesOfStatementsAndExpressions) {
    struct Case {
        const char* statements;
        int32_t code; // 0: compiles
    };
    const Case cases[] = {
        // Assignability: exact, upward, null and __jobject; no numeric conversions.
        {"int x = x;", 0},
        {"char c = 1;", SE_CANNOT_CONVERT},
        {"String s = null; A a = null; A b = new C();", 0},
        {"C c = new A();", SE_CANNOT_CONVERT},
        {"__jobject o = new A(); A a = o;", 0},
        {"A a = new A(); a.f = true;", SE_CANNOT_CONVERT},
        // Casts: only up or down a class chain, never to the same class.
        {"A a = new C(); C c = (C) a; A b = (A) c;", 0},
        {"A a = new A(); A b = (A) a;", SE_CANNOT_CONVERT},
        {"String s = \"x\"; A a = (A) s;", SE_CANNOT_CONVERT},
        {"A a = (Nope) b;", SE_UNDECLARED_TYPE},
        // Operators.
        {"boolean a = true; boolean b = false; boolean c = a < b; boolean d = a + b;", 0},
        {"int x = 1 + \"x\";", SE_OPERAND_MISMATCH},
        {"String s = \"x\" + 1;", SE_OPERAND_MISMATCH},
        {"String s = \"x\" - \"y\";", SE_OPERAND_INT},
        {"String s = \"x\"; s += \"y\";", SE_OPERAND_INT},
        {"String s = \"x\" + \"y\"; boolean e = s == null;", 0},
        {"A a = new C(); C c = new C(); boolean e = a == c;", 0},
        {"A a = new C(); C c = new C(); boolean e = c == a;", SE_OPERAND_MISMATCH},
        {"boolean b = true && 1;", SE_OPERAND_MISMATCH},
        {"boolean b = 1 && true;", SE_OPERAND_BOOLEAN},
        {"int x = 0; x++; x--; x += 2;", 0},
        {"A a = new A(); a.m()++;", SE_NOT_A_VARIABLE},
        {"A a = new A(); int x = a + 1;", SE_OPERAND_INT},
        // Statements.
        {"if (1) { }", SE_CONDITION_NOT_BOOLEAN},
        {"while (true) { if (true) break; continue; }", 0},
        {"for (int i = 0; i < 3; i++) { }", 0},
        {"for (int i = 0; i; i++) { }", SE_CONDITION_NOT_BOOLEAN},
        {"break", SE_BREAK_OUTSIDE_LOOP},
        {"return 5;", 0},
        {"{ int y; } { int y; } int y;", 0},
        {"try { } catch (A e) { int e; }", 0}, // the block is a scope of its own
        // Names.
        {"int x = A;", SE_CLASS_NOT_VARIABLE},
        {"int x = nothing;", SE_UNDECLARED_TYPE},
        {"int x = A.f;", SE_STATIC_CONTEXT},
        {"A a = new A(); int x = a.g;", SE_UNDECLARED_MEMBER},
        // Calls pick the first method in slot order whose parameters accept the arguments.
        {"A a = new A(); int x = a.m();", 0},
        {"A a = new A(); int x = a.m(1);", SE_UNDECLARED_METHOD},
        {"A a = new A(1);", SE_UNDECLARED_METHOD},
        {"int x = A.m();", SE_STATIC_CONTEXT},
    };
    for (const Case& c : cases) {
        Build build = Compile(InMain(c.statements));
        EXPECT_EQ(build.code, c.code) << c.statements << "\n" << build.text;
        m_classes.RemoveClassesFrom(kFirstUserType);
        m_compiler.Reset();
    }
}

TEST_F(ScriptCompilerTest, OverloadsResolveInSlotOrderAndOverridesKeepTheirSlot) {
    ASSERT_EQ(Compile("class A { int f; int g(A a) { return 1; } boolean g(B b) { return true; }\n"
                      "  static int s() { return 2; } void v() { } }\n"
                      "class B extends A { void v() { super.v(); A.v(); v(); } }\n"
                      "class M { static void main() { B b = new B(); b.g(b); b.g(null); int x = A.s(); } }")
                  .code,
              0);
    const CClass* a = m_classes.FindClass("A");
    const CClass* b = m_classes.FindClass("B");
    // B's table: A's methods first, v overridden in place.
    ASSERT_EQ(b->MethodTable().size(), a->MethodTable().size() + 1); // B's own constructor is new
    EXPECT_EQ(b->FindMethod("v", {})->slot, a->FindMethod("v", {})->slot);
    const uint16_t argB[] = {b->Index()};
    // Both overloads accept a B; the first in slot order wins.
    EXPECT_EQ(m_compiler.FindCallableMethod(b, "g", argB)->returnType, kTypeInt);
    const uint16_t argNull[] = {kTypeObject};
    EXPECT_EQ(m_compiler.FindCallableMethod(b, "g", argNull)->returnType, kTypeInt);
    EXPECT_EQ(m_compiler.FindCallableMethod(b, "g", {}), nullptr);
}

TEST_F(ScriptCompilerTest, SubclassesAndLaterFilesMayComeFirst) {
    // C before B before A, and a file that names a class of a later file.
    const Build build = Compile(std::vector<std::string>{
        "class C extends B { C() { super(2); } int h() { return g() + f; } }\n"
        "class M { static void main() { C c = new C(); Z z = new Z(); int x = c.h() + z.k; } }",
        "class B extends A { B(int x) { } int g() { return 1; } }\n"
        "class A { int f = 3; }",
        "class Z extends A { int k; }",
    });
    ASSERT_EQ(build.code, 0) << build.text;
    const CClass* a = m_classes.FindClass("A");
    const CClass* c = m_classes.FindClass("C");
    const CClass* z = m_classes.FindClass("Z");
    EXPECT_TRUE(m_classes.IsSubclassOf(c->Index(), a->Index()));
    // A's default constructor came before its subclasses took its table.
    EXPECT_EQ(c->MethodTable().front(), a->FindDefaultConstructor());
    EXPECT_EQ(z->ValueCount(), 2);
    EXPECT_EQ(z->Fields()[0].slot, 1);
    // A field that hides one of a super class declared later is still refused.
    m_classes.RemoveClassesFrom(kFirstUserType);
    m_compiler.Reset();
    EXPECT_EQ(Compile("class B extends A { int f; }\nclass A { int f; }").code, SE_REDEFINED_FIELD);
}

// The constructor runs super(), then the field initialisers, then its own statements.
TEST_F(ScriptCompilerTest, ConstructorsGetTheirPrologue) {
    ASSERT_EQ(
        Compile("class A { A() { } }\n"
                "class B extends A { int x = 1; static int s = 2; B() { x = 3; } B(int y) { super(); } }\n"
                "class E { }\n")
            .code,
        0);
    const CClass* b = m_classes.FindClass("B");
    for (const auto& method : b->Methods()) {
        if (method->name != "B")
            continue;
        const Node* first = method->tree;
        ASSERT_TRUE(IsSuperCall(first));
        ASSERT_NE(first->next, nullptr);
        EXPECT_EQ(first->next->kind, NodeKind::Block);
        EXPECT_NE(static_cast<const BlockNode*>(first->next)->first, nullptr);
    }
    // The static field's initialiser went to the static initialiser, which was built.
    EXPECT_NE(m_classes.StaticInitialiser().tree, nullptr);
    EXPECT_NE(m_classes.StaticInitialiser().body, 0);
    // A class with nothing to run before its constructor gets no body for it.
    EXPECT_EQ(m_classes.FindClass("E")->FindDefaultConstructor()->tree, nullptr);
}

TEST_F(ScriptCompilerTest, FrameIndexesAndStatics) {
    ASSERT_EQ(Compile("class A { static int s; int f;\n"
                      "  void m(int p) { int q; { int r; } { int t; static int u = 1; } }\n"
                      "  static void n(int p) { int q; } }")
                  .code,
              0);
    // this is 0 in an instance method; the first parameter is 0 in a static one; a block opened after
    // another has closed reuses its indexes; static locals count among the frame's variables.
    const MethodNode* m = Method("m");
    EXPECT_EQ(SlotOf(m->params), 1);
    EXPECT_EQ(SlotOf(m->body), 2);
    const Node* firstBlock = m->body->next;
    EXPECT_EQ(SlotOf(static_cast<const BlockNode*>(firstBlock)->first), 3);
    const Node* second = static_cast<const BlockNode*>(firstBlock->next)->first;
    EXPECT_EQ(SlotOf(second), 3);
    EXPECT_EQ(SlotOf(second->next), 1); // static index: after the static field
    EXPECT_EQ(SlotOf(Method("n")->params), 0);
    EXPECT_EQ(m_compiler.Scopes().StaticTypes().size(), 2u);
    m_classes.RemoveClassesFrom(kFirstUserType);
    m_compiler.Reset();
    EXPECT_TRUE(m_compiler.Scopes().StaticTypes().empty());
    EXPECT_TRUE(m_compiler.Literals().Texts().empty());
}

TEST_F(ScriptCompilerTest, LimitsFailTheBuild) {
    // More bodies than the image has numbers for.
    m_builder.limit = 2;
    Build build = Compile("class A { void a() { } void b() { } void c() { } }");
    EXPECT_EQ(build.code, SE_UNEXPECTED);
    EXPECT_NE(m_out.output.find("BuildCodeStmt Error: "), std::string::npos);
    m_classes.RemoveClassesFrom(kFirstUserType);
    m_compiler.Reset();
    m_builder.limit = 0xFFFF;
    // Static indexes are 16-bit. Blocks give their frame indexes back, not their static variables.
    std::string many = "class A { void m() { {";
    for (int i = 0; i < 0x10000; ++i)
        many += std::string(i && i % 1000 == 0 ? " } {" : "") + " static int s" + std::to_string(i) + ";";
    build = Compile(many + " } } }");
    EXPECT_EQ(build.code, SE_UNEXPECTED);
}

TEST_F(ScriptCompilerTest, LiteralsShareHandlesByText) {
    CStringLiterals& literals = m_compiler.Literals();
    EXPECT_EQ(literals.Handle("a"), 1);
    EXPECT_EQ(literals.Handle("\xC3\xA9"), 2);
    EXPECT_EQ(literals.Handle("a"), 1);
    EXPECT_EQ(literals.Texts()[1], L"\u00E9");
}

} // namespace
