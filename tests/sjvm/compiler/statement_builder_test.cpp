/*
 * Compiles short scripts, turns the records the builder leaves in the image back into text, and
 * compares that text with the expected string. The fixture owns the class table, arena, compiler,
 * image and builder, and these keep their content between calls. A test calls Compile, then reads
 * a method with Body, and calls Clear before it compiles the same class names again. Other tests
 * drive the image directly to check record numbers, links and the limit on their count, or change
 * the parsed tree to reach a check inside the builder.
 */
#include "sjvm/compiler/statement_builder.h"

#include "base/utf.h"
#include "sjvm/compiler/parser.h"
#include "sjvm/compiler/script_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drops both numbers and joins the texts, so a failed assertion can print them and a test can
// search them.
class CQuiet final : public ISjvmDiagnostics {
public:
    void Write(int32_t, int32_t, std::string_view text) override { output += text; }
    std::string output;
};

// An operator that is not listed becomes "?", so it shows up as a wrong shape instead of passing
// unnoticed.
const char* OperatorText(ExprKind op) {
    switch (op) {
    case ExprKind::LessEqual: return "<=";
    case ExprKind::GreaterEqual: return ">=";
    case ExprKind::Less: return "<";
    case ExprKind::Greater: return ">";
    case ExprKind::Equal: return "==";
    case ExprKind::NotEqual: return "!=";
    case ExprKind::PostIncrement: return "++";
    case ExprKind::PostDecrement: return "--";
    case ExprKind::AddAssign: return "+=";
    case ExprKind::SubAssign: return "-=";
    case ExprKind::Add: return "+";
    case ExprKind::Sub: return "-";
    case ExprKind::Mul: return "*";
    case ExprKind::Div: return "/";
    case ExprKind::And: return "&&";
    case ExprKind::Or: return "||";
    default: return "?";
    }
}

// Writes a chain or an expression tree as text, checking on the way that every operand was made before
// the record that names it.
class CShape {
public:
    CShape(const CStmtImage& image, const CClassTable& classes) : m_image(image), m_classes(classes) {}

    // Number 0 ends a chain, so a first of 0 gives an empty text. The links come from NextOf, not
    // from the records themselves.
    std::string Chain(uint16_t first) {
        std::string text;
        for (uint16_t n = first; n; n = m_image.NextOf(n))
            text += (text.empty() ? "" : "; ") + Statement(n);
        return text;
    }

private:
    // Falls back to the bare number, such as "#9", when the table has no class for it, so a bad
    // type is readable in the mismatch.
    std::string Type(uint16_t type) const {
        const CClass* c = m_classes.GetClass(type);
        return c ? c->Name() : "#" + std::to_string(type);
    }
    // EXPECT records the failure and goes on, so the text is still written. An operand of 0 passes
    // the comparison and then prints as "<not an expression>", because number 0 has no record.
    std::string Operand(uint16_t owner, uint16_t operand) {
        EXPECT_LT(operand, owner) << "operand made after its user";
        return Expression(operand);
    }
    // Only the head of the chain is compared with the owner. A first of 0 means an empty body: it
    // passes and prints "{}".
    std::string Body(uint16_t owner, uint16_t first) {
        EXPECT_LT(first, owner) << "body made after its statement";
        return "{" + Chain(first) + "}";
    }
    // Arguments hang together by the same next links as statements, and here every one of them is
    // checked against the number of the call.
    std::string Arguments(uint16_t owner, uint16_t first) {
        std::string text;
        for (uint16_t n = first; n; n = m_image.NextOf(n))
            text += (text.empty() ? "" : ", ") + Operand(owner, n);
        return "(" + text + ")";
    }

    std::string Statement(uint16_t n) {
        const StmtRecord* r = m_image.GetRecord(n);
        if (!r)
            return "<missing>";
        switch (r->kind) {
        case StmtKind::Block: return "block" + Body(n, r->body);
        // The catches hang on otherwise, the first from the try and each further one from the
        // catch before it. They are printed by recursion, without a check of their numbers.
        case StmtKind::Try:
            return "try" + Body(n, r->body) + (r->otherwise ? " " + Statement(r->otherwise) : "");
        case StmtKind::Catch:
            return "catch(" + Type(r->type) + ")" + Body(n, r->body) +
                   (r->otherwise ? " " + Statement(r->otherwise) : "");
        case StmtKind::Throw: return "throw " + Operand(n, r->cond);
        case StmtKind::If:
            return "if(" + Operand(n, r->cond) + ")" + Body(n, r->then) +
                   (r->otherwise ? "else" + Body(n, r->otherwise) : "");
        // The initialisation, update and body are chains and get braces, while the condition is a
        // single expression. The text follows source order: init, condition, update, body.
        case StmtKind::For:
            return "for" + Body(n, r->init) + "(" + Operand(n, r->cond) + ")" + Body(n, r->update) +
                   Body(n, r->body);
        case StmtKind::While: return "while(" + Operand(n, r->cond) + ")" + Body(n, r->body);
        case StmtKind::DoWhile: return "do" + Body(n, r->body) + "while(" + Operand(n, r->cond) + ")";
        case StmtKind::Break: return "break";
        case StmtKind::Continue: return "continue";
        // A cond of 0 is a return without a value.
        case StmtKind::Return: return r->cond ? "return " + Operand(n, r->cond) : "return";
        case StmtKind::LocalVar: return "local " + Type(r->type);
        // An expression statement has no record around it: the expression's own record is the link
        // in the chain.
        case StmtKind::Expression: return Expression(n);
        default: return "<kind " + std::to_string(int(r->kind)) + ">";
        }
    }

    std::string Expression(uint16_t n) {
        const StmtRecord* r = m_image.GetRecord(n);
        if (!r || r->kind != StmtKind::Expression)
            return "<not an expression>";
        switch (r->op) {
        // For a string the value is the handle of the literal, printed as s1 or s2. A null must
        // carry the value 0; another value is made visible as "<bad null>".
        case ExprKind::Constant:
            switch (r->type) {
            case kTypeInt: return std::to_string(r->value);
            case kTypeBoolean: return r->value ? "true" : "false";
            case kTypeObject: return r->value ? "<bad null>" : "null";
            case kTypeString: return "s" + std::to_string(r->value);
            default: return "<constant of " + Type(r->type) + ">";
            }
        case ExprKind::New:
            return "new " + Type(r->type) + "#" + std::to_string(r->value) + Arguments(n, r->args);
        case ExprKind::Cast: return "(" + Type(r->type) + ")" + Operand(n, r->left);
        // The static flag is tested first. Otherwise an object operand makes the name a field of
        // that object, as in L0.F0, and without one the value is the index of a local, as in L1.
        case ExprKind::Name: {
            const std::string index = std::to_string(r->value);
            if (r->isStatic)
                return "S" + index;
            return r->object ? Operand(n, r->object) + ".F" + index : "L" + index;
        }
        // The class is printed only if the record names one. This separates super.v(), written
        // "L0.A::#1", from a plain v(), written "L0.#1". A static call has no receiver to print,
        // so its object is not looked at.
        case ExprKind::Call: {
            std::string text = r->isStatic ? "static " : Operand(n, r->object) + ".";
            if (r->explicitClass)
                text += Type(r->explicitClass) + "::";
            return text + "#" + std::to_string(r->value) + Arguments(n, r->args) + ":" + Type(r->type);
        }
        case ExprKind::Assign: return Operand(n, r->left) + " = " + Operand(n, r->right);
        case ExprKind::StaticInit: return Operand(n, r->left) + " := " + Operand(n, r->right);
        // No right operand means a postfix operator, as in "L2++". For the others the type after
        // the colon is that of the left operand, not of the result: x > 0 on ints ends in ":int"
        // although it is a condition.
        default:
            if (!r->right)
                return Operand(n, r->left) + OperatorText(r->op);
            return "(" + Operand(n, r->left) + " " + OperatorText(r->op) + " " + Operand(n, r->right) +
                   "):" + Type(r->leftType);
        }
    }

    const CStmtImage& m_image;
    const CClassTable& m_classes;
};

class StatementBuilderTest : public testing::Test {
protected:
    // Returns 0 on success, the compiler's code on an error, and -1 if the parser fails or yields
    // no class. In that last case m_root stays null, and Body without a class name must not be
    // called, as it reads m_root->name.
    int32_t Compile(const std::string& source) {
        ClassNode* root = nullptr;
        m_root = nullptr;
        if (ParseScript(source, m_arena, m_out, root) != kScriptParsed || !root)
            return -1;
        m_root = root;
        return m_compiler.Compile({&m_root, 1}, m_builder);
    }
    // The chain of the method of that name (in the class of that name, or the first class).
    std::string Body(std::string_view method, std::string_view className = {}) {
        const CClass* owner =
            className.empty() ? m_classes.FindClass(m_root->name) : m_classes.FindClass(className);
        if (!owner)
            return "<no class>";
        // The first method with the name wins, so overloads cannot be told apart here. A
        // constructor is found under the name of its class.
        for (const auto& m : owner->Methods())
            if (m->name == method)
                return CShape(m_image, m_classes).Chain(m->body);
        return "<no method>";
    }
    // Removes the user classes but keeps the types below kFirstUserType. The parsed tree lives in
    // the arena, so m_root must not be used after this until the next Compile sets it.
    void Clear() {
        m_classes.RemoveClassesFrom(kFirstUserType);
        m_compiler.Reset();
        m_image.Clear();
        m_arena.FreeAll();
        m_out.output.clear();
    }

    // Members are initialised in this order and destroyed in reverse. The table, arena and sink
    // must stay above the compiler, and the image above the builder, because those are constructed
    // from them.
    ClassNode* m_root = nullptr;
    CClassTable m_classes;
    CBatchMem m_arena;
    CQuiet m_out;
    CScriptCompiler m_compiler{m_classes, m_arena, m_out};
    CStmtImage m_image;
    CStmtBuilder m_builder{m_image};
};

// The class M's main holds the statements, with locals a (A) and x (int) at indexes 0 and 1.
std::string InMain(const std::string& statements) {
    // M must stay the first class, since Body looks there by default. As main is static there is
    // no this at index 0, so the first local among the given statements gets index 2 and prints as
    // L2.
    return "class M {\n"
           "static int g(int p, boolean q) { return p; }\n"
           "static void main() { A a = new A(); int x = 0;\n" +
           statements +
           "\n} }\n"
           "class A { int f; A() {} int m() { return 1; } }\n"
           "class B extends A { }\n";
}

TEST_F(StatementBuilderTest, StatementsAndExpressionsHaveTheirShape) {
    struct Case {
        const char* statements;
        const char* shape; // of the statements after the two locals
    };
    // Braces of the shape and blocks of the script differ: an empty statement after if (true)
    // leaves "{}", while an empty else { } leaves "{block{}}", because a block makes a record even
    // when empty. A declaration and its initial value are two records, so "int y, z = 4;" gives
    // two locals but one assignment, to L3. A static local is set with StaticInit, written ":=".
    // Constants are not folded: 1 / 1 stays a division.
    const Case cases[] = {
        {"", ""},
        {"{ }", "block{}"},
        // The for statement sits in a block of its own; its initialisation is a declaration.
        {"for (int i = 0; i < 3; i++) x = i;", "block{for{local int; L2 = 0}((L2 < 3):int){L2++}{L1 = L2}}"},
        {"while (x > 0) { x -= 1; break; }", "while((L1 > 0):int){block{(L1 -= 1):int; break}}"},
        {"do continue while (false);", "do{continue}while(false)"},
        {"if (x == 1) x = 2; else { }", "if((L1 == 1):int){L1 = 2}else{block{}}"},
        {"if (true) ;", "if(true){}"},
        {"return;", "return"},
        {"return x * 2;", "return (L1 * 2):int"},
        // A call as a statement is the chain element itself; arguments chain in source order.
        {"g(x, true);", "static M::#0(L1, true):int"},
        {"M.g(1 / 1, x <= 1 && true || false);",
         "static M::#0((1 / 1):int, (((L1 <= 1):int && true):boolean || false):boolean):int"},
        {"x = a.m() + a.f;", "L1 = (L0.#1():int + L0.F0):int"},
        {"B b = new B(); a = (A) b; a = null;", "local B; L2 = new B#2(); L0 = (A)L2; L0 = null"},
        {"__jobject o = a;", "local __jobject; L2 = L0"},
        // The same literal twice keeps one handle; + on strings records the String type.
        {"String s = \"x\"; String t = \"y\" + \"x\";",
         "local String; L2 = s1; local String; L3 = (s2 + s1):String"},
        {"int y, z = 4; x++; x--;", "local int; local int; L3 = 4; L1++; L1--"},
        {"static int n = 5;", "local int; S0 := 5"},
        {"try { x = 1; } catch (A e) { } catch (B e) { int y; }",
         "try{block{L1 = 1}} catch(A){block{}} catch(B){block{local int}}"},
        {"throw new B();", "throw new B#2()"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Compile(InMain(c.statements)), 0) << c.statements << "\n" << m_out.output;
        // These four records come from the two locals that InMain declares. They are checked on
        // their own and then cut off, so a case lists only its own statements.
        const std::string prefix = "local A; L0 = new A#0(); local int; L1 = 0";
        const std::string body = Body("main");
        EXPECT_EQ(body.substr(0, prefix.size()), prefix) << body;
        // The 2 skips the "; " after the prefix. With no further statement the body is just the
        // prefix, and substr past its end would throw, hence the test of the size.
        const std::string rest = body.size() > prefix.size() ? body.substr(prefix.size() + 2) : "";
        EXPECT_EQ(rest, c.shape) << c.statements;
        // Every case declares M, A and B again, which would clash with the classes of the case
        // before.
        Clear();
    }
}

TEST_F(StatementBuilderTest, ConstructorsFieldsAndSuperCalls) {
    ASSERT_EQ(Compile("class A { int f = 3; static int s = 4; A() { super(); }\n"
                      "  void v() { } static void main() { } }\n"
                      "class B extends A { B() { f = 1; }\n"
                      "  void v() { super.v(); A.v(); v(); } }\n"
                      "class C { C() { super(); } }\n"),
              0)
        << m_out.output;
    // super() without a super class makes no record; the field initialisers follow where it stood.
    EXPECT_EQ(Body("A"), "block{L0.F0 = 3}");
    // C has no super class and no fields, so nothing replaces its super() and the chain is empty,
    // with not even a block.
    EXPECT_EQ(Body("C", "C"), "");
    // An empty body is one block record with no statement.
    EXPECT_EQ(Body("main"), "block{}");
    // The implicit super() names the super class explicitly; this is local 0.
    EXPECT_EQ(Body("B", "B"), "L0.A::#0():void; L0.F0 = 1");
    // super.v() and A.v() give the same record, with A named as the class. The plain v() names no
    // class. All three pass local 0 as the receiver.
    EXPECT_EQ(Body("v", "B"), "L0.A::#1():void; L0.A::#1():void; L0.#1():void");
    // The initial value of a static field goes to this separate method, not into a constructor. It
    // is a plain assignment there, unlike the ":=" of a static local.
    const MethodInfo& statics = m_classes.StaticInitialiser();
    EXPECT_EQ(CShape(m_image, m_classes).Chain(statics.body), "S0 = 4");
}

TEST_F(StatementBuilderTest, NumbersStartAtOneAndStayInTheTable) {
    EXPECT_EQ(m_image.GetRecord(0), nullptr);
    EXPECT_EQ(m_image.GetRecord(1), nullptr);
    const uint16_t first = m_image.EmitConstant(70000, kTypeInt, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(m_image.GetRecord(first)->line, 0xFFFF); // lines saturate
    const uint16_t second = m_image.EmitConstant(2, kTypeInt, 2);
    // ChainTail returns a reference to the link that is still 0. For an empty chain that is the
    // head variable itself, so the first assignment sets chain; the second sets the next link of
    // first.
    uint16_t chain = 0;
    m_image.ChainTail(chain) = first;
    m_image.ChainTail(chain) = second;
    EXPECT_EQ(chain, first);
    EXPECT_EQ(m_image.NextOf(first), second);
    EXPECT_EQ(m_image.NextOf(second), 0);
    // No record has number 9 yet. Asking for its successor gives 0, the same as the end of a
    // chain.
    EXPECT_EQ(m_image.NextOf(9), 0);
}

TEST_F(StatementBuilderTest, AFullImageFailsTheBuildInsteadOfWrapping) {
    uint16_t number = 0;
    // Numbers start at 1 and 0 means no record, so 16 bits leave room for 65,535 records, and the
    // last one gets 0xFFFF.
    for (size_t i = 0; i < CStmtImage::kMaxRecords; ++i)
        ASSERT_NE(m_image.NewRecord(1, StmtKind::Break, number), nullptr);
    EXPECT_EQ(number, 0xFFFF);
    // A refused record also sets the number to 0, so the caller does not keep the number of the
    // record before.
    EXPECT_EQ(m_image.NewRecord(1, StmtKind::Break, number), nullptr);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(m_image.EmitConstant(1, kTypeInt, 0), 0);
    m_image.Clear();
    EXPECT_EQ(m_image.EmitConstant(1, kTypeInt, 0), 1);
    m_image.Clear();

    // Each "x = 1;" is three records: the image runs out on line 21,847.
    std::string source = "class M { static void main() { int x;\n";
    for (int i = 0; i < 22000; ++i)
        source += "x = 1;\n";
    source += "} }\n";
    EXPECT_EQ(Compile(source), SE_UNEXPECTED);
    EXPECT_EQ(m_compiler.ErrorLine(), 2 + (0xFFFF - 1) / 3);
    // The failed build does not take its records back; the image stays full until it is cleared.
    EXPECT_EQ(m_image.Count(), CStmtImage::kMaxRecords);
    EXPECT_NE(m_out.output.find("BuildCodeStmt Error: "), std::string::npos) << m_out.output;
}

TEST_F(StatementBuilderTest, ANonBooleanForConditionFailsWithTheForLine) {
    // The compiler refuses it first; the builder checks again on a tree changed behind its back.
    ASSERT_EQ(
        Compile("class M { static void main() {\n int x = 0;\n for (int i = 0;\n i < 3; i++) x = i; } }"), 0);
    // The body starts with the declaration of x. Its next node is the block that wraps the for
    // statement, and the loop is the first node in that block. The casts are unchecked, so a
    // change to the source above has to keep this order.
    auto* method = static_cast<MethodNode*>(m_root->members);
    auto* scope = static_cast<BlockNode*>(method->body->next);
    auto* loop = static_cast<ForNode*>(scope->first);
    ASSERT_EQ(loop->kind, NodeKind::For);
    loop->cond->type = kTypeInt;
    uint16_t first = 0;
    // Calls the builder directly on the changed tree, as another Compile would start from the
    // source again.
    EXPECT_EQ(m_builder.BuildBody(m_compiler, method->body, first), SE_CONDITION_NOT_BOOLEAN);
    EXPECT_EQ(m_compiler.ErrorLine(), 3);
    EXPECT_NE(Utf16ToUtf8(m_compiler.ErrorText()).find("Logical condition is required"), std::string::npos);
}

} // namespace
