#include "sjvm/compiler/parser.h"

#include "sjvm/compiler/scanner.h"

#include <algorithm>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <utility>

namespace {

constexpr int32_t kParseErrorCode = 3005;

// Binary operators by precedence, loosest first; assignments are handled apart.
struct BinaryOperator {
    Tok token;
    ExprKind kind;
    int precedence;
};
constexpr BinaryOperator kBinaryOperators[] = {
    {Tok::OrOr, ExprKind::Or, 1},
    {Tok::AndAnd, ExprKind::And, 2},
    {Tok::LessEqual, ExprKind::LessEqual, 3},
    {Tok::GreaterEqual, ExprKind::GreaterEqual, 3},
    {Tok::Less, ExprKind::Less, 3},
    {Tok::Greater, ExprKind::Greater, 3},
    {Tok::EqualEqual, ExprKind::Equal, 3},
    {Tok::NotEqual, ExprKind::NotEqual, 3},
    {Tok::Plus, ExprKind::Add, 4},
    {Tok::Minus, ExprKind::Sub, 4},
    {Tok::Star, ExprKind::Mul, 5},
    {Tok::Slash, ExprKind::Div, 5},
};

const BinaryOperator* FindBinary(Tok token) {
    for (const BinaryOperator& op : kBinaryOperators)
        if (op.token == token)
            return &op;
    return nullptr;
}

uint16_t HeightOf(const Node* node) {
    return node ? node->height : 0;
}

// Appends in source order, keeping the tail at hand.
struct NodeList {
    Node* head = nullptr;
    Node* tail = nullptr;

    void Append(Node* node) {
        if (!node)
            return;
        (head ? tail->next : head) = node;
        for (tail = node; tail->next;)
            tail = tail->next;
    }
};

class CScriptParser {
public:
    CScriptParser(std::string_view source, CBatchMem& arena, ISjvmDiagnostics& diagnostics)
        : m_scanner(source, diagnostics), m_arena(arena), m_diagnostics(diagnostics) {}

    int Run(ClassNode*& root);

private:
    // One level of nesting for as long as it lives.
    class Level {
    public:
        explicit Level(CScriptParser& parser) : m_parser(parser) {
            if (++m_parser.m_nesting > kScriptMaxNesting)
                m_parser.Fail(kScriptExhausted, "memory exhausted");
        }
        ~Level() { --m_parser.m_nesting; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        CScriptParser& m_parser;
    };

    bool Failed() const { return m_result != kScriptParsed; }
    void Fail(int result, const char* what);
    bool SyntaxError() {
        Fail(kScriptSyntaxError, "syntax error");
        return false;
    }
    void Advance() { m_token = m_scanner.Next(); }
    bool At(Tok kind) const { return !Failed() && m_token.kind == kind; }
    bool Accept(Tok kind);
    bool Expect(Tok kind) { return Accept(kind) || SyntaxError(); }
    bool ExpectIdentifier(Token& out);

    template <class T>
    T* Make(NodeKind kind, int32_t line);
    template <class T>
    T* MakeExpr(ExprKind op, int32_t line);
    std::string_view Text(const Token& token);
    // The node's height from its children's; false beyond the limit.
    bool Grow(Node* node, std::initializer_list<uint16_t> children);

    ClassNode* ParseClass();
    Node* ParseMember();
    Node* ParseNativeMember(bool isStatic);
    MethodNode* ParseMethodRest(bool isStatic, const Token* returnType, const Token& name, bool native);
    VarDeclNode* ParseParam();
    VarDeclNode* ParseDeclaratorsRest(bool isStatic, const Token& type, const Token& firstName);
    VarDeclNode* ParseVarDecl();
    Node* ParseMethodBody();
    void ParseStatements(NodeList& list);
    BlockNode* ParseBlock();
    Node* ParseStatement();
    Node* ParseBody();
    ExprNode* ParseCondition();
    Node* ParseTry();

    ExprNode* ParseExpression(const Token* first = nullptr);
    ExprNode* ParseBinary(ExprNode* left, int minPrecedence);
    ExprNode* ParseOperand(const Token* first);
    ExprNode* ParsePrimary(bool& plainName);
    ExprNode* ParseNameOrCall(const Token& first, bool& plainName);
    NameExpr* ParseName(const Token& first);
    NewExpr* ParseNew();
    ExprNode* ParseArguments();
    BinaryExpr* MakeBinary(ExprKind kind, ExprNode* left, ExprNode* right);

    CScriptScanner m_scanner;
    CBatchMem& m_arena;
    ISjvmDiagnostics& m_diagnostics;
    Token m_token;
    int m_nesting = 0;
    int m_result = kScriptParsed;
};

void CScriptParser::Fail(int result, const char* what) {
    if (Failed())
        return;
    m_result = result;
    const int32_t line = m_scanner.Line();
    m_diagnostics.Write(kParseErrorCode, line,
                        std::string(what) + " on line: " + std::to_string(line) + "\n");
}

bool CScriptParser::Accept(Tok kind) {
    if (!At(kind))
        return false;
    Advance();
    return true;
}

bool CScriptParser::ExpectIdentifier(Token& out) {
    out = m_token;
    return Expect(Tok::Identifier);
}

template <class T>
T* CScriptParser::Make(NodeKind kind, int32_t line) {
    if (Failed())
        return nullptr;
    T* node = NewNode<T>(m_arena, kind, line);
    if (!node)
        Fail(kScriptExhausted, "memory exhausted");
    return node;
}

template <class T>
T* CScriptParser::MakeExpr(ExprKind op, int32_t line) {
    T* node = Make<T>(NodeKind::Expression, line);
    if (node)
        node->op = op;
    return node;
}

std::string_view CScriptParser::Text(const Token& token) {
    const std::string_view text = ArenaText(m_arena, token.text);
    if (!text.data())
        Fail(kScriptExhausted, "memory exhausted");
    return text;
}

bool CScriptParser::Grow(Node* node, std::initializer_list<uint16_t> children) {
    if (Failed())
        return false;
    node->height = uint16_t(1 + std::max(children));
    if (node->height > kScriptMaxTreeHeight)
        Fail(kScriptTooDeep, "tree too deep");
    return !Failed();
}

// A file: one leading "package" or "import" clause or ";", or a class; then classes.
int CScriptParser::Run(ClassNode*& root) {
    root = nullptr;
    Advance();
    NodeList classes;
    if (Accept(Tok::Package) || Accept(Tok::Import)) {
        Token part;
        if (ExpectIdentifier(part) && Expect(Tok::Dot) && ExpectIdentifier(part))
            while (Accept(Tok::Dot) && ExpectIdentifier(part)) {
            }
    } else if (!Accept(Tok::Semicolon)) {
        classes.Append(ParseClass());
    }
    while (At(Tok::Class))
        classes.Append(ParseClass());
    if (!Failed() && m_token.kind != Tok::End)
        SyntaxError();
    if (Failed())
        return m_result;
    root = static_cast<ClassNode*>(classes.head);
    return kScriptParsed;
}

ClassNode* CScriptParser::ParseClass() {
    Token name, super;
    if (!Expect(Tok::Class) || !ExpectIdentifier(name))
        return nullptr;
    auto* node = Make<ClassNode>(NodeKind::Class, name.line);
    if (!node)
        return nullptr;
    node->name = Text(name);
    if (Accept(Tok::Extends) && ExpectIdentifier(super))
        node->super = {super.line, 0, Text(super)};
    if (!Expect(Tok::LeftBrace))
        return nullptr;
    NodeList members;
    while (!Failed() && m_token.kind != Tok::RightBrace)
        members.Append(ParseMember());
    node->members = members.head;
    return Expect(Tok::RightBrace) && Grow(node, {ListHeight(members.head)}) ? node : nullptr;
}

Node* CScriptParser::ParseMember() {
    Token first, name;
    switch (m_token.kind) {
    case Tok::Semicolon: Advance(); return nullptr;
    case Tok::Native: return ParseNativeMember(false);
    case Tok::Static:
        Advance();
        if (At(Tok::Native))
            return ParseNativeMember(true);
        if (!ExpectIdentifier(first) || !ExpectIdentifier(name))
            return nullptr;
        if (At(Tok::LeftParen))
            return ParseMethodRest(true, &first, name, false);
        return ParseDeclaratorsRest(true, first, name);
    case Tok::Identifier:
        first = m_token;
        Advance();
        if (At(Tok::LeftParen))
            return ParseMethodRest(false, nullptr, first, false);
        if (!ExpectIdentifier(name))
            return nullptr;
        if (At(Tok::LeftParen))
            return ParseMethodRest(false, &first, name, false);
        return ParseDeclaratorsRest(false, first, name);
    default: SyntaxError(); return nullptr;
    }
}

// After "static" when isStatic: only methods may follow, constructors may not.
Node* CScriptParser::ParseNativeMember(bool isStatic) {
    Token first, name;
    if (!Expect(Tok::Native) || !ExpectIdentifier(first))
        return nullptr;
    if (!isStatic && At(Tok::LeftParen))
        return ParseMethodRest(false, nullptr, first, true);
    if (!ExpectIdentifier(name))
        return nullptr;
    return ParseMethodRest(isStatic, &first, name, true);
}

MethodNode* CScriptParser::ParseMethodRest(bool isStatic, const Token* returnType, const Token& name,
                                           bool native) {
    auto* node = Make<MethodNode>(NodeKind::Method, name.line);
    if (!node)
        return nullptr;
    node->isStatic = isStatic;
    node->name = Text(name);
    if (returnType)
        node->returnType = {returnType->line, 0, Text(*returnType)};
    NodeList params;
    if (Expect(Tok::LeftParen) && !At(Tok::RightParen)) {
        // A trailing comma is allowed: the list after it may be empty.
        do
            params.Append(ParseParam());
        while (Accept(Tok::Comma) && !At(Tok::RightParen));
    }
    if (!Expect(Tok::RightParen))
        return nullptr;
    Token thrown;
    if (Accept(Tok::Throws) && ExpectIdentifier(thrown))
        while (Accept(Tok::Comma) && ExpectIdentifier(thrown)) {
        }
    node->params = static_cast<VarDeclNode*>(params.head);
    if (native)
        Expect(Tok::Semicolon);
    else
        node->body = ParseMethodBody();
    return Grow(node, {ListHeight(params.head), ListHeight(node->body)}) ? node : nullptr;
}

VarDeclNode* CScriptParser::ParseParam() {
    Token type, name;
    if (!ExpectIdentifier(type) || !ExpectIdentifier(name))
        return nullptr;
    auto* decl = Make<VarDeclNode>(NodeKind::VarDecl, type.line);
    auto* declarator = Make<DeclaratorNode>(NodeKind::Declarator, name.line);
    if (!decl || !declarator)
        return nullptr;
    decl->type = {type.line, 0, Text(type)};
    declarator->name = Text(name);
    declarator->slot = -1;
    decl->declarators = declarator;
    return Grow(decl, {declarator->height}) ? decl : nullptr;
}

VarDeclNode* CScriptParser::ParseDeclaratorsRest(bool isStatic, const Token& type, const Token& firstName) {
    auto* decl = Make<VarDeclNode>(NodeKind::VarDecl, type.line);
    if (!decl)
        return nullptr;
    decl->isStatic = isStatic;
    decl->type = {type.line, 0, Text(type)};
    NodeList declarators;
    Token name = firstName;
    for (;;) {
        auto* declarator = Make<DeclaratorNode>(NodeKind::Declarator, name.line);
        if (!declarator)
            return nullptr;
        declarator->name = Text(name);
        declarator->slot = -1;
        if (Accept(Tok::Assign))
            declarator->init = ParseExpression();
        if (!Grow(declarator, {HeightOf(declarator->init)}))
            return nullptr;
        declarators.Append(declarator);
        if (!Accept(Tok::Comma) || !ExpectIdentifier(name))
            break;
    }
    decl->declarators = static_cast<DeclaratorNode*>(declarators.head);
    return Expect(Tok::Semicolon) && Grow(decl, {ListHeight(declarators.head)}) ? decl : nullptr;
}

VarDeclNode* CScriptParser::ParseVarDecl() {
    const bool isStatic = Accept(Tok::Static);
    Token type, name;
    if (!ExpectIdentifier(type) || !ExpectIdentifier(name))
        return nullptr;
    return ParseDeclaratorsRest(isStatic, type, name);
}

// The statements themselves; a body of ";" alone is an empty block.
Node* CScriptParser::ParseMethodBody() {
    const int32_t line = m_token.line;
    NodeList statements;
    if (Expect(Tok::LeftBrace))
        ParseStatements(statements);
    if (!Expect(Tok::RightBrace))
        return nullptr;
    return statements.head ? statements.head : Make<BlockNode>(NodeKind::Block, line);
}

void CScriptParser::ParseStatements(NodeList& list) {
    while (!Failed() && m_token.kind != Tok::RightBrace)
        list.Append(ParseStatement());
}

BlockNode* CScriptParser::ParseBlock() {
    Level level(*this);
    auto* block = Make<BlockNode>(NodeKind::Block, m_token.line);
    NodeList statements;
    if (!block || !Expect(Tok::LeftBrace))
        return nullptr;
    ParseStatements(statements);
    block->first = statements.head;
    return Expect(Tok::RightBrace) && Grow(block, {ListHeight(statements.head)}) ? block : nullptr;
}

// The body of if, else, while, do and for: one level deeper, a block counting once.
Node* CScriptParser::ParseBody() {
    if (At(Tok::LeftBrace))
        return ParseBlock();
    Level level(*this);
    return Failed() ? nullptr : ParseStatement();
}

ExprNode* CScriptParser::ParseCondition() {
    Level level(*this);
    if (!Expect(Tok::LeftParen))
        return nullptr;
    ExprNode* condition = ParseExpression();
    return Expect(Tok::RightParen) ? condition : nullptr;
}

Node* CScriptParser::ParseStatement() {
    const Token first = m_token;
    switch (first.kind) {
    case Tok::LeftBrace: return ParseBlock();
    case Tok::Semicolon: Advance(); return nullptr;
    case Tok::Break:
    case Tok::Continue: // no ";" of their own: one that follows is an empty statement
        Advance();
        return Make<Node>(first.kind == Tok::Break ? NodeKind::Break : NodeKind::Continue, first.line);
    case Tok::If: {
        Advance();
        ExprNode* condition = ParseCondition();
        Node* then = ParseBody();
        Node* otherwise = Accept(Tok::Else) ? ParseBody() : nullptr;
        auto* node = Make<IfNode>(NodeKind::If, condition ? condition->line : 0);
        if (!node)
            return nullptr;
        *node = {{node->line, nullptr, NodeKind::If, 1}, condition, then, otherwise};
        return Grow(node, {condition->height, HeightOf(then), HeightOf(otherwise)}) ? node : nullptr;
    }
    case Tok::While:
    case Tok::Do: {
        Advance();
        const bool isDo = first.kind == Tok::Do;
        Node* body = isDo ? ParseBody() : nullptr;
        if (isDo && !Expect(Tok::While))
            return nullptr;
        ExprNode* condition = ParseCondition();
        if (!isDo)
            body = ParseBody();
        else if (!Expect(Tok::Semicolon))
            return nullptr;
        const NodeKind kind = isDo ? NodeKind::DoWhile : NodeKind::While;
        auto* node = Make<LoopNode>(kind, condition ? condition->line : 0);
        if (!node)
            return nullptr;
        node->cond = condition;
        node->body = body;
        return Grow(node, {condition->height, HeightOf(body)}) ? node : nullptr;
    }
    case Tok::For: {
        Advance();
        VarDeclNode* init = nullptr;
        ExprNode* condition = nullptr;
        ExprNode* update = nullptr;
        {
            Level level(*this);
            if (Expect(Tok::LeftParen) && (init = ParseVarDecl()) && (condition = ParseExpression()) &&
                Expect(Tok::Semicolon))
                update = ParseExpression();
            Expect(Tok::RightParen);
        }
        Node* body = ParseBody();
        auto* node = Make<ForNode>(NodeKind::For, init ? init->line : 0);
        auto* scope = Make<BlockNode>(NodeKind::Block, init ? init->line : 0);
        if (!node || !scope)
            return nullptr;
        *node = {{node->line, nullptr, NodeKind::For, 1}, init, condition, update, body};
        scope->first = node;
        return Grow(node, {init->height, condition->height, update->height, HeightOf(body)}) &&
                       Grow(scope, {node->height})
                   ? scope
                   : nullptr;
    }
    case Tok::Return: {
        Advance();
        ExprNode* value = At(Tok::Semicolon) ? nullptr : ParseExpression();
        auto* node = Make<ReturnNode>(NodeKind::Return, first.line);
        if (!node || !Expect(Tok::Semicolon))
            return nullptr;
        node->value = value;
        return Grow(node, {HeightOf(value)}) ? node : nullptr;
    }
    case Tok::Static: return ParseVarDecl();
    case Tok::Try: return ParseTry();
    case Tok::Throw: {
        Advance();
        NewExpr* thrown = At(Tok::New) ? ParseNew() : nullptr;
        if (!thrown) {
            SyntaxError();
            return nullptr;
        }
        auto* node = Make<ThrowNode>(NodeKind::Throw, thrown->line);
        if (!node || !Expect(Tok::Semicolon))
            return nullptr;
        node->expr = thrown;
        return Grow(node, {thrown->height}) ? node : nullptr;
    }
    case Tok::Identifier: {
        Advance();
        if (At(Tok::Identifier)) {
            const Token name = m_token;
            Advance();
            return ParseDeclaratorsRest(false, first, name);
        }
        ExprNode* expression = ParseExpression(&first);
        return Expect(Tok::Semicolon) ? expression : nullptr;
    }
    default: {
        ExprNode* expression = ParseExpression();
        return Expect(Tok::Semicolon) ? expression : nullptr;
    }
    }
}

Node* CScriptParser::ParseTry() {
    Advance();
    BlockNode* block = ParseBlock();
    if (!At(Tok::Catch)) {
        SyntaxError();
        return nullptr;
    }
    CatchNode* first = nullptr;
    CatchNode* last = nullptr;
    uint16_t height = block->height;
    while (Accept(Tok::Catch)) {
        VarDeclNode* param = nullptr;
        if (!Expect(Tok::LeftParen) || !(param = ParseParam()) || !Expect(Tok::RightParen))
            return nullptr;
        BlockNode* body = ParseBlock();
        auto* clause = Make<CatchNode>(NodeKind::Catch, param->line);
        if (!clause)
            return nullptr;
        clause->param = param;
        clause->block = body;
        if (!Grow(clause, {param->height, body->height}))
            return nullptr;
        (last ? last->nextCatch : first) = clause;
        last = clause;
        // The clauses form a chain, but the passes walk it as a list.
        height = std::max(height, clause->height);
    }
    auto* node = Make<TryNode>(NodeKind::Try, block->line);
    if (!node)
        return nullptr;
    node->block = block;
    node->catches = first;
    return Grow(node, {height}) ? node : nullptr;
}

ExprNode* CScriptParser::ParseExpression(const Token* first) {
    ExprNode* left = ParseOperand(first);
    return left ? ParseBinary(left, 1) : nullptr;
}

ExprNode* CScriptParser::ParseBinary(ExprNode* left, int minPrecedence) {
    while (left && !Failed()) {
        const BinaryOperator* op = FindBinary(m_token.kind);
        if (!op || op->precedence < minPrecedence)
            break;
        Advance();
        ExprNode* right = ParseOperand(nullptr);
        for (const BinaryOperator* next;
             right && (next = FindBinary(m_token.kind)) && next->precedence > op->precedence;)
            right = ParseBinary(right, op->precedence + 1);
        left = MakeBinary(op->kind, left, right);
    }
    return Failed() ? nullptr : left;
}

// A primary with its postfix operators, or an assignment, whose right side reaches as far as an
// expression can: "a + b = c * d" is "a + (b = (c * d))".
ExprNode* CScriptParser::ParseOperand(const Token* first) {
    bool plainName = false;
    ExprNode* operand = first ? ParseNameOrCall(*first, plainName) : ParsePrimary(plainName);
    if (!operand)
        return nullptr;
    if (plainName) {
        static constexpr std::pair<Tok, ExprKind> kAssignments[] = {
            {Tok::Assign, ExprKind::Assign},
            {Tok::PlusAssign, ExprKind::AddAssign},
            {Tok::MinusAssign, ExprKind::SubAssign},
        };
        for (const auto& [token, kind] : kAssignments) {
            if (Accept(token)) {
                Level level(*this);
                return Failed() ? nullptr : MakeBinary(kind, operand, ParseExpression());
            }
        }
    }
    while (operand && (At(Tok::PlusPlus) || At(Tok::MinusMinus))) {
        const ExprKind kind =
            m_token.kind == Tok::PlusPlus ? ExprKind::PostIncrement : ExprKind::PostDecrement;
        Advance();
        operand = MakeBinary(kind, operand, nullptr);
    }
    return operand;
}

ExprNode* CScriptParser::ParsePrimary(bool& plainName) {
    const Token first = m_token;
    switch (first.kind) {
    case Tok::Number: {
        Advance();
        auto* node = MakeExpr<IntExpr>(ExprKind::Int, first.line);
        if (node)
            node->value = ScriptNumberValue(first.text);
        return node;
    }
    case Tok::String: {
        Advance();
        auto* node = MakeExpr<StringExpr>(ExprKind::String, first.line);
        if (node)
            node->text = Text(first);
        return node;
    }
    case Tok::True:
    case Tok::False: {
        Advance();
        auto* node = MakeExpr<BoolExpr>(ExprKind::Bool, first.line);
        if (node)
            node->value = first.kind == Tok::True;
        return node;
    }
    case Tok::Null: Advance(); return MakeExpr<ExprNode>(ExprKind::Null, first.line);
    case Tok::New: return ParseNew();
    case Tok::Identifier: Advance(); return ParseNameOrCall(first, plainName);
    case Tok::LeftParen: {
        // "(" and a lone identifier and ")" always start a cast of a name.
        Level level(*this);
        Advance();
        if (!At(Tok::Identifier)) {
            ExprNode* inner = ParseExpression();
            return Expect(Tok::RightParen) ? inner : nullptr;
        }
        const Token type = m_token;
        Advance();
        if (!Accept(Tok::RightParen)) {
            ExprNode* inner = ParseExpression(&type);
            return Expect(Tok::RightParen) ? inner : nullptr;
        }
        Token name;
        NameExpr* operand = ExpectIdentifier(name) ? ParseName(name) : nullptr;
        auto* node = MakeExpr<CastExpr>(ExprKind::Cast, first.line);
        if (!node)
            return nullptr;
        node->typeName = Text(type);
        node->operand = operand;
        return Grow(node, {operand->height}) ? node : nullptr;
    }
    default: SyntaxError(); return nullptr;
    }
}

NameExpr* CScriptParser::ParseName(const Token& first) {
    NameExpr* qualifier = nullptr;
    Token part = first;
    for (;;) {
        auto* name = MakeExpr<NameExpr>(ExprKind::Name, part.line);
        if (!name)
            return nullptr;
        name->name = Text(part);
        name->slot = -1;
        name->qualifier = qualifier;
        if (!Grow(name, {HeightOf(qualifier)}))
            return nullptr;
        if (!Accept(Tok::Dot))
            return name;
        if (!ExpectIdentifier(part))
            return nullptr;
        qualifier = name;
    }
}

// A call takes the name's last identifier as its method and the rest as its target.
ExprNode* CScriptParser::ParseNameOrCall(const Token& first, bool& plainName) {
    NameExpr* name = ParseName(first);
    plainName = name && !At(Tok::LeftParen);
    if (!name || plainName)
        return name;
    ExprNode* args = ParseArguments();
    auto* call = MakeExpr<CallExpr>(ExprKind::Call, name->line);
    if (!call)
        return nullptr;
    call->name = name->name;
    call->target = name->qualifier;
    call->args = args;
    return Grow(call, {HeightOf(call->target), ListHeight(args)}) ? call : nullptr;
}

NewExpr* CScriptParser::ParseNew() {
    const int32_t line = m_token.line;
    Token name;
    if (!Expect(Tok::New) || !ExpectIdentifier(name))
        return nullptr;
    ExprNode* args = ParseArguments();
    auto* node = MakeExpr<NewExpr>(ExprKind::New, line);
    if (!node)
        return nullptr;
    node->className = Text(name);
    node->args = args;
    return Grow(node, {ListHeight(args)}) ? node : nullptr;
}

// "(" [","] expression {"," expression} ")" or "(" ")": the list may start with a comma.
ExprNode* CScriptParser::ParseArguments() {
    Level level(*this);
    NodeList args;
    if (!Expect(Tok::LeftParen))
        return nullptr;
    if (Accept(Tok::Comma) || !At(Tok::RightParen)) {
        do
            args.Append(ParseExpression());
        while (Accept(Tok::Comma));
    }
    return Expect(Tok::RightParen) ? static_cast<ExprNode*>(args.head) : nullptr;
}

BinaryExpr* CScriptParser::MakeBinary(ExprKind kind, ExprNode* left, ExprNode* right) {
    const bool postfix = kind == ExprKind::PostIncrement || kind == ExprKind::PostDecrement;
    if (!left || (!right && !postfix))
        return nullptr;
    auto* node = MakeExpr<BinaryExpr>(kind, left->line);
    if (!node)
        return nullptr;
    node->left = left;
    node->right = right;
    return Grow(node, {left->height, HeightOf(right)}) ? node : nullptr;
}

} // namespace

int ParseScript(std::string_view source, CBatchMem& arena, ISjvmDiagnostics& diagnostics, ClassNode*& root) {
    CScriptParser parser(source, arena, diagnostics);
    return parser.Run(root);
}

int32_t ScriptNumberValue(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    const int64_t limit = negative ? int64_t(INT32_MAX) + 1 : INT32_MAX;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = std::min(limit, value * 10 + (c - '0'));
    }
    return int32_t(negative ? -value : value);
}
