/*
 * Parses short script texts and checks the resulting tree, the result code and the messages.
 * Source goes through the fixture's Parse, which puts the nodes in a shared arena and the messages
 * in a capturing sink. Expression trees are compared by turning them back into prefix text with
 * Dump, while declarations and statements are checked node by node. The remaining tests cover
 * error lines, nesting and height limits, truncated input and number saturation.
 */
#include "sjvm/compiler/parser.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct Message {
    int32_t code;
    int32_t line;
    std::string text;
};

// Keeps the messages in the order written. Text() joins them without separators, so a line feed in
// an expected string is part of the message itself.
class CCapture final : public ISjvmDiagnostics {
public:
    void Write(int32_t code, int32_t line, std::string_view text) override {
        // The view owns nothing, so the text is copied for use after the parse has returned.
        messages.push_back({code, line, std::string(text)});
    }
    std::string Text() const {
        std::string all;
        for (const Message& m : messages)
            all += m.text;
        return all;
    }
    std::vector<Message> messages;
};

// One parse's outcome. The root points to nodes owned by the arena, so a Parsed can be returned
// and copied freely while the fixture lives.
struct Parsed {
    int result = -1;
    ClassNode* root = nullptr;
    CCapture diagnostics;
};

// The arena outlives every Parsed of a test.
class ParserTest : public testing::Test {
protected:
    Parsed Parse(std::string_view source) {
        Parsed parsed;
        parsed.result = ParseScript(source, m_arena, parsed.diagnostics, parsed.root);
        return parsed;
    }
    // The first statement of a method whose body is the given text.
    Node* Statement(const std::string& body) {
        // This source string is a temporary that is gone when the tree is dumped, so names and
        // literals in the nodes must not point into it.
        Parsed parsed = Parse("class T { void m() { " + body + " } }");
        EXPECT_EQ(parsed.result, kScriptParsed) << body << "\n" << parsed.diagnostics.Text();
        // ASSERT macros need a function returning void, so a failed parse is recorded above and
        // handed on as null, which callers check before they use the node.
        if (parsed.result != kScriptParsed)
            return nullptr;
        // The cast holds because m is the only member of T. A method's body is its first
        // statement, with later ones linked through next.
        return static_cast<MethodNode*>(parsed.root->members)->body;
    }

    CBatchMem m_arena;
};

// Declared early because DumpList and Dump call each other.
std::string Dump(const ExprNode* e);

// Puts a space before each argument, so an empty list adds nothing and the caller can append the
// result directly: f() gives "(call f)".
std::string DumpList(const ExprNode* e) {
    std::string out;
    for (; e; e = static_cast<const ExprNode*>(e->next))
        out += " " + Dump(e);
    return out;
}

// The last part of a dotted name is the outer node: a.b.c is c with the qualifier a.b, which is b
// with the qualifier a. Recursing first restores the written order.
std::string DumpName(const NameExpr* name) {
    return (name->qualifier ? DumpName(name->qualifier) + "." : std::string()) + std::string(name->name);
}

// Expressions as prefix forms: (op left right).
std::string Dump(const ExprNode* e) {
    // Indexed by the numeric value of ExprKind, so it has to follow the enum's order: "=" is entry
    // 9 and "+" entry 21. A kind inserted in the enum shifts the operators after it and needs a
    // matching entry here.
    static const char* const kOperators[] = {"",   "",   "",   "",   "",  "",  "",   "",   "",
                                             "=",  "",   "<=", ">=", "<", ">", "==", "!=", "++",
                                             "--", "+=", "-=", "+",  "-", "*", "/",  "&&", "||"};
    switch (e->op) {
    case ExprKind::Int: return std::to_string(static_cast<const IntExpr*>(e)->value);
    case ExprKind::Bool: return static_cast<const BoolExpr*>(e)->value ? "true" : "false";
    case ExprKind::Null: return "null";
    case ExprKind::String: return "\"" + std::string(static_cast<const StringExpr*>(e)->text) + "\"";
    case ExprKind::Name: return DumpName(static_cast<const NameExpr*>(e));
    case ExprKind::New: {
        auto* n = static_cast<const NewExpr*>(e);
        return "(new " + std::string(n->className) + DumpList(n->args) + ")";
    }
    case ExprKind::Cast: {
        auto* c = static_cast<const CastExpr*>(e);
        // The operand is a name and not a general expression, so it goes to DumpName.
        return "(cast " + std::string(c->typeName) + " " + DumpName(c->operand) + ")";
    }
    case ExprKind::Call: {
        auto* c = static_cast<const CallExpr*>(e);
        // The target is everything before the last dot: in a.b.c(x, 1) it dumps as a.b and the
        // name is c. A plain f() has a null target.
        return "(call " + (c->target ? Dump(c->target) + "." : std::string()) + std::string(c->name) +
               DumpList(c->args) + ")";
    }
    default: {
        // Kinds without a case above are read as BinaryExpr, so a new kind with a node type of its
        // own needs a case first. The postfix operators leave right null, which gives "(++ i)".
        auto* b = static_cast<const BinaryExpr*>(e);
        return "(" + std::string(kOperators[int(e->op)]) + " " + Dump(b->left) +
               (b->right ? " " + Dump(b->right) : std::string()) + ")";
    }
    }
}

// An assignment takes the name just before it and everything to its right, even behind a tighter
// operator: a + b = c * d + e adds a to the value of the assignment to b. A sign directly before a
// digit belongs to the number, as in i - -1. A leading comma in an argument list is dropped.
TEST_F(ParserTest, OperatorsBindAsTheLanguageSays) {
    const struct {
        const char* text;
        const char* tree;
    } cases[] = {
        {"a + b++", "(+ a (++ b))"},
        {"x++ ++", "(++ (++ x))"},
        {"(a + b)--", "(-- (+ a b))"},
        {"a = b = c", "(= a (= b c))"},
        {"a || b = c", "(|| a (= b c))"},
        {"a + b = c * d + e", "(+ a (= b (+ (* c d) e)))"},
        {"a += b -= 1", "(+= a (-= b 1))"},
        {"x < y == true", "(== (< x y) true)"},
        {"a - b - c", "(- (- a b) c)"},
        {"a + b * c - d / e", "(- (+ a (* b c)) (/ d e))"},
        {"a && b || c && d", "(|| (&& a b) (&& c d))"},
        {"a || b && c == d + e", "(|| a (&& b (== c (+ d e))))"},
        {"i - -1", "(- i -1)"},
        {"i + +1", "(+ i 1)"},
        {"(A) a.b", "(cast A a.b)"},
        {"(a.b)", "a.b"},
        {"(a + b) * c", "(* (+ a b) c)"},
        {"a.b.c(x, 1)", "(call a.b.c x 1)"},
        {"f(, x)", "(call f x)"},
        {"f()", "(call f)"},
        {"new A(\"s\", null, false)", "(new A \"s\" null false)"},
        {"s = \"a\\\"b\"", "(= s \"a\\\"b\")"}, // no escapes: the backslash stays
        {"If = 2147483648", "(= If 2147483647)"},
    };
    for (const auto& c : cases) {
        const Node* statement = Statement(std::string(c.text) + ";");
        ASSERT_NE(statement, nullptr) << c.text;
        // Checked before the cast below, which would misread a node of another kind.
        ASSERT_EQ(statement->kind, NodeKind::Expression) << c.text;
        EXPECT_EQ(Dump(static_cast<const ExprNode*>(statement)), c.tree) << c.text;
    }
}

// Shows what the grammar leaves optional: break, continue and imports need no semicolon, and a
// parameter list may end in a comma. Names may begin with a keyword, and bytes outside ASCII pass
// in strings and comments.
TEST_F(ParserTest, ProgramsThatParse) {
    const char* const programs[] = {
        "class A { }",
        "; class A { } class B extends A { ; }",
        "import a.b class A { }",
        "package a.b.c class A { } class B { }",
        "import x.y", // a clause alone is a file without classes
        "class A { public static void main() { } private int x, y = 1; protected A() { } }",
        "class A { native A(); native int f(int a, String b); static native void g(); }",
        "class A { void f(int a,) throws E, F { ; ; } }",
        "class A { int f() { static int x = 1; int a = a; return; } }",
        "class A { void f() { while (true) { break } do continue while (x); } }",
        "class A { void f() { for (static int i = 0, j; i < 3; i++) if (a) if (b) ; else x(); } }",
        "class A { void f() { try { } catch (E e) { throw new E(); } catch (F f) { } } }",
        "class A { void f() { 1; \"x\"; a.b; f(g(h())); } }",
        "class A { void f() { /* a\n * b\n ***/ x = 1; // end\n } }",
        "class A { void f() { s = \"\xc3\xa9\"; /* \xff */ } }",
        "class classA { int privateX; }",
        "class A { } /* open at the end",
    };
    for (const char* program : programs) {
        Parsed parsed = Parse(program);
        EXPECT_EQ(parsed.result, kScriptParsed) << program << "\n" << parsed.diagnostics.Text();
    }
}

// Each kind of mistake fails at the first token that fits no rule, on that token's line.
TEST_F(ParserTest, SyntaxErrorsGiveTheirLine) {
    // Signs explain some of these: 5-3 scans as 5 followed by the number -3, two values with no
    // operator between them, and i+1 fails the same way. Commas are lopsided: a trailing one fails
    // in a call, though a leading one parses.
    const struct {
        const char* program;
        int32_t line;
    } cases[] = {
        {"", 1},
        {"// only\n/* comments */\n", 3},
        {"class A { void f() {\n\n i+1; } }", 3},
        {"class A {}\n;", 2},
        {"import a;", 1},
        {"import a.b; class A {}", 1},
        {"interface A { }", 1},
        {"class A implements B { }", 1},
        {"abstract class A { }", 1},
        {"class A { void f() { a: ; } }", 1},
        {"class A { void f() { (a) + b; } }", 1},
        {"class A { void f() { if ((a)) ; } }", 1},
        {"class A { void f() { f().g; } }", 1},
        {"class A { void f() { new A().f(); } }", 1},
        {"class A { void f() { (T) a = 1; } }", 1},
        {"class A { void f() { (T) f(); } }", 1},
        {"class A { void f() { a++ = 1; } }", 1},
        {"class A { void f() { x = -y; } }", 1},
        {"class A { void f() { x = 5-3; } }", 1},
        {"class A { void f() { throw x; } }", 1},
        {"class A { void f() { for (i = 0; i < 1; i++) ; } }", 1},
        {"class A { void f() { for (int i = 0; i < 1) ; } }", 1},
        {"class A { void f() { f(x,); } }", 1},
        {"class A { void f() { f(,); } }", 1},
        {"class A { void f(int a,,) { } }", 1},
        {"class A { void f() { try { } } }", 1},
        {"class A { static A() { } }", 1},
        {"class A { static native A(); }", 1},
        {"class A { native void f() { } }", 1},
        {"class A { void f() { } ", 1},
        {"class A { void f() { x = !y; } }", 1},
        {"class A { void f() { x = a & b; } }", 1},
        {"class A { void f() {\n s = \"open\n } }", 3}, // the line feed that ends the string counts
        {"class A { void f() { s = \"open\\", 1},
    };
    for (const auto& c : cases) {
        Parsed parsed = Parse(c.program);
        EXPECT_EQ(parsed.result, kScriptSyntaxError) << c.program;
        ASSERT_FALSE(parsed.diagnostics.messages.empty()) << c.program;
        // The scanner may have written messages of its own before, so the syntax error is looked
        // for at the end.
        const Message& last = parsed.diagnostics.messages.back();
        EXPECT_EQ(last.code, 3005) << c.program;
        EXPECT_EQ(last.line, c.line) << c.program;
        EXPECT_EQ(last.text, "syntax error on line: " + std::to_string(c.line) + "\n") << c.program;
    }
}

TEST_F(ParserTest, TheScannerSaysWhatItSkipsOrRefuses) {
    // The scanner reports # and drops it. The parser then sees y z, two names in a row, and fails,
    // which gives the second message.
    Parsed bad = Parse("class A { void f() { x = y # z; } }");
    EXPECT_EQ(bad.diagnostics.Text(), "Unrecognized character: #\nsyntax error on line: 1\n");
    // An unclosed comment is reported but counts as skipped text, so the complete class before it
    // still parses.
    Parsed open = Parse("class A { }\n/* to the end\n\n");
    EXPECT_EQ(open.result, kScriptParsed);
    EXPECT_EQ(open.diagnostics.Text(), "EOF in comment");
}

TEST_F(ParserTest, TheTreeKeepsOrderLinesAndFlags) {
    Parsed parsed = Parse("class B extends A {\n"
                          "  static int s = 1, t;\n"
                          "  B() { ; ; }\n"
                          "  native void n();\n"
                          "  static void f() {\n"
                          "    return\n"
                          "      g();\n"
                          "    try { } catch (E a) { } catch (F b) { } catch (G c) { }\n"
                          "    for (int i = 0; i < 3; i++) { }\n"
                          "  }\n"
                          "}");
    ASSERT_EQ(parsed.result, kScriptParsed) << parsed.diagnostics.Text();
    const ClassNode* c = parsed.root;
    EXPECT_EQ(c->name, "B");
    EXPECT_EQ(c->super.name, "A");
    EXPECT_EQ(c->next, nullptr);

    auto* field = static_cast<const VarDeclNode*>(c->members);
    ASSERT_EQ(field->kind, NodeKind::VarDecl);
    EXPECT_TRUE(field->isStatic);
    EXPECT_EQ(field->type.name, "int");
    EXPECT_EQ(field->declarators->name, "s");
    // The parser leaves the slot at -1; frame and static indexes are given out when the tree is
    // compiled.
    EXPECT_EQ(field->declarators->slot, -1);
    EXPECT_EQ(Dump(field->declarators->init), "1");
    auto* t = static_cast<const DeclaratorNode*>(field->declarators->next);
    EXPECT_EQ(t->name, "t");
    EXPECT_EQ(t->init, nullptr);

    auto* ctor = static_cast<const MethodNode*>(field->next);
    EXPECT_EQ(ctor->name, "B");
    // The absent return type is what marks a constructor in the tree.
    EXPECT_FALSE(ctor->returnType.Present());
    ASSERT_NE(ctor->body, nullptr); // only ";": an empty block
    EXPECT_EQ(ctor->body->kind, NodeKind::Block);
    EXPECT_EQ(static_cast<const BlockNode*>(ctor->body)->first, nullptr);

    auto* native = static_cast<const MethodNode*>(ctor->next);
    // Null means no body at all, unlike the empty block of the constructor above.
    EXPECT_EQ(native->body, nullptr);
    EXPECT_FALSE(native->isStatic);
    EXPECT_EQ(native->returnType.name, "void");

    auto* f = static_cast<const MethodNode*>(native->next);
    EXPECT_TRUE(f->isStatic);
    EXPECT_EQ(f->line, 5);
    auto* ret = static_cast<const ReturnNode*>(f->body);
    ASSERT_EQ(ret->kind, NodeKind::Return);
    EXPECT_EQ(ret->line, 6); // the keyword's line, not the value's
    // A line feed does not end a return, so g() on the next line is its value.
    EXPECT_EQ(ret->value->line, 7);

    auto* tryNode = static_cast<const TryNode*>(ret->next);
    ASSERT_EQ(tryNode->kind, NodeKind::Try);
    std::string caught;
    // Clauses are linked through nextCatch, in source order.
    for (const CatchNode* clause = tryNode->catches; clause; clause = clause->nextCatch)
        caught += std::string(clause->param->type.name) + std::string(clause->param->declarators->name);
    EXPECT_EQ(caught, "EaFbGc");

    // A for statement sits in a block of its own, which ends the loop variable's scope.
    auto* scope = static_cast<const BlockNode*>(tryNode->next);
    ASSERT_EQ(scope->kind, NodeKind::Block);
    auto* loop = static_cast<const ForNode*>(scope->first);
    ASSERT_EQ(loop->kind, NodeKind::For);
    EXPECT_EQ(loop->line, 9);
    EXPECT_EQ(loop->init->declarators->name, "i");
    EXPECT_EQ(Dump(loop->cond), "(< i 3)");
    EXPECT_EQ(Dump(loop->update), "(++ i)");
    EXPECT_EQ(scope->next, nullptr);
}

TEST_F(ParserTest, ElseBelongsToTheNearestIf) {
    auto* outer = static_cast<const IfNode*>(Statement("if (a) if (b) x(); else y();"));
    ASSERT_NE(outer, nullptr);
    // Had the else gone to the outer if, this would hold y() and the inner one would have none.
    EXPECT_EQ(outer->otherwise, nullptr);
    auto* inner = static_cast<const IfNode*>(outer->then);
    ASSERT_EQ(inner->kind, NodeKind::If);
    EXPECT_EQ(Dump(static_cast<const ExprNode*>(inner->otherwise)), "(call y)");
}

std::string Repeat(std::string_view text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

TEST_F(ParserTest, NestingBeyondTheLimitExhaustsTheParser) {
    const int limit = kScriptMaxNesting;
    // Each row nests by another route: brackets, blocks, statements inside statements, and
    // assignments that recurse on their right side. The last two have nothing to close.
    for (const auto& [open, inner, close] : {std::tuple{"(", "1", ")"}, std::tuple{"{", "", "}"},
                                             std::tuple{"if (a) ", "x", ""}, std::tuple{"a = ", "1", ""}}) {
        const auto program = [&](int levels) {
            return "class A { void f() {\n" + Repeat(open, levels) + inner + Repeat(close, levels) + ";\n} }";
        };
        // Exactly limit repeats pass, so the class and method around them use up none of the
        // levels.
        EXPECT_EQ(Parse(program(limit)).result, kScriptParsed) << open;
        Parsed deep = Parse(program(limit + 1));
        EXPECT_EQ(deep.result, kScriptExhausted) << open;
        EXPECT_EQ(deep.diagnostics.Text(), "memory exhausted on line: 2\n") << open;
    }
}

// Class, method and return take three levels; each "+" one more.
TEST_F(ParserTest, ATreeHigherThanTheLimitFails) {
    const auto program = [](int additions) {
        return "class A { int f() { return a" + Repeat(" + a", additions) + "; } }";
    };
    // The additions lean left, so the height is 3 for class, method and return, plus one per
    // addition, plus one for the innermost a. Subtracting 4 therefore lands exactly on the limit.
    Parsed highest = Parse(program(kScriptMaxTreeHeight - 4));
    ASSERT_EQ(highest.result, kScriptParsed);
    EXPECT_EQ(highest.root->height, kScriptMaxTreeHeight);
    Parsed higher = Parse(program(kScriptMaxTreeHeight - 3));
    // A chain of additions opens no brackets, so it passes the nesting limit and is stopped by the
    // height check, with a result of its own.
    EXPECT_EQ(higher.result, kScriptTooDeep);
    EXPECT_EQ(higher.diagnostics.Text(), "tree too deep on line: 1\n");
    // Long lists are not deep.
    EXPECT_EQ(Parse("class A { void f() {" + Repeat(" f(a);", 5000) + " } }").result, kScriptParsed);
}

// Every prefix of a program either parses or fails with one message of the parser's.
TEST_F(ParserTest, EveryTruncationEndsCleanly) {
    const std::string program = "import a.b class A extends B { static int s = 1; A() { super(); }\n"
                                "  int f(int n, String t) throws E { for (int i = 0; i < n; i++) {\n"
                                "    if (i == 2) break else continue; } try { g(, (C) x.y); }\n"
                                "    catch (E e) { throw new E(\"m\"); } do s += n--; while (n > 0);\n"
                                "    return n * (s - 1) / 2; } native void h(); }";
    ASSERT_EQ(Parse(program).result, kScriptParsed);
    for (size_t size = 0; size < program.size(); ++size) {
        // The view ends inside a longer buffer with no terminator, so the parser has to stop at
        // the view's size.
        Parsed parsed = Parse(std::string_view(program).substr(0, size));
        // Some prefixes are whole programs, such as "import a.b".
        if (parsed.result == kScriptParsed)
            continue;
        EXPECT_EQ(parsed.result, kScriptSyntaxError) << size;
        ASSERT_FALSE(parsed.diagnostics.messages.empty()) << size;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(parsed.diagnostics.messages.back().text.rfind("syntax error on line: ", 0), 0u) << size;
    }
}

// Twenty nines exceed even 64 bits, so the value has to be capped while the digits are read. The
// negative limit lies one further out: -2147483648 is exact, and -2147483649 is held there.
TEST(ScriptNumberTest, SaturatesAtThe32BitLimits) {
    EXPECT_EQ(ScriptNumberValue("+5"), 5);
    EXPECT_EQ(ScriptNumberValue("007"), 7);
    EXPECT_EQ(ScriptNumberValue("2147483647"), INT32_MAX);
    EXPECT_EQ(ScriptNumberValue("99999999999999999999"), INT32_MAX);
    EXPECT_EQ(ScriptNumberValue("-2147483648"), INT32_MIN);
    EXPECT_EQ(ScriptNumberValue("-2147483649"), INT32_MIN);
}

} // namespace
