#pragma once

// The parse tree of one script file. Every node lives in the build's arena (CBatchMem) with the texts
// it points to, and is linked by plain pointers; the compiler fills the reserved fields and adds nodes of
// its own. Lists (classes, members, declarators, parameters, statements, arguments) run through next.

#include "sjvm/compiler/batch_mem.h"

#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>

struct MethodInfo;

enum class NodeKind : int32_t {
    Class = 1,
    VarDecl = 2, // field, local variable, parameter, catch parameter
    Declarator = 3,
    Method = 4, // method or constructor
    Try = 5,
    Catch = 6,
    Throw = 7,
    If = 8,
    For = 9,
    While = 10,
    DoWhile = 11,
    Break = 12,
    Continue = 13,
    Expression = 14,
    Return = 15,
    Block = 16,
};

// Sub-kinds of expressions. Constant and StaticInit are the statement image's own: no parse tree has them.
enum class ExprKind : int32_t {
    Constant = 0,
    Int = 1,
    Bool = 2,
    Null = 3,
    String = 4,
    New = 5,
    Cast = 6,
    Name = 7,
    Call = 8,
    Assign = 9,
    StaticInit = 10, // sets a static variable the first time it runs after a run or reset
    LessEqual = 11,
    GreaterEqual = 12,
    Less = 13,
    Greater = 14,
    Equal = 15,
    NotEqual = 16,
    PostIncrement = 17,
    PostDecrement = 18,
    AddAssign = 19,
    SubAssign = 20,
    Add = 21,
    Sub = 22,
    Mul = 23,
    Div = 24,
    And = 25,
    Or = 26,
};

struct Node {
    int32_t line;
    Node* next;
    NodeKind kind;
    // Nodes on the longest path down from this one, itself included; lists do not count.
    uint16_t height;
};

// A type named in the source. The name's data is null when there is none (a class without super class,
// a constructor's return type).
struct TypeRef {
    int32_t line;
    uint16_t type; // resolved class index, 0 until the compiler sets it
    std::string_view name;

    bool Present() const { return name.data() != nullptr; }
};

struct ExprNode;
struct DeclaratorNode;

struct ClassNode : Node {
    std::string_view name;
    uint16_t reserved;
    TypeRef super;
    Node* members; // VarDeclNode and MethodNode
};

struct VarDeclNode : Node {
    bool isStatic;
    TypeRef type;
    DeclaratorNode* declarators;
};

struct DeclaratorNode : Node {
    std::string_view name;
    int32_t slot; // -1 until the compiler assigns the variable's index
    uint16_t reserved;
    ExprNode* init; // null when none
};

struct BlockNode : Node {
    Node* first; // null for an empty block
};

struct MethodNode : Node {
    bool isStatic;
    std::string_view name;
    TypeRef returnType; // no name for a constructor
    MethodInfo* record; // set by the compiler
    VarDeclNode* params;
    Node* body; // the first statement, an empty block, or null for a native method
};

struct CatchNode : Node {
    VarDeclNode* param;
    BlockNode* block;
    CatchNode* nextCatch;
};

struct TryNode : Node {
    BlockNode* block;
    CatchNode* catches;
};

struct NewExpr;

struct ThrowNode : Node {
    NewExpr* expr;
};

struct IfNode : Node {
    ExprNode* cond;
    Node* then;
    Node* otherwise; // null when there is no else
};

struct ForNode : Node {
    VarDeclNode* init;
    ExprNode* cond;
    ExprNode* update;
    Node* body;
};

// While and do-while.
struct LoopNode : Node {
    ExprNode* cond;
    Node* body;
};

struct ReturnNode : Node {
    ExprNode* value; // null when none
};

struct ExprNode : Node {
    ExprKind op;
    int32_t type; // result type, set by the compiler
};

struct IntExpr : ExprNode {
    int32_t value;
};

struct BoolExpr : ExprNode {
    bool value;
};

struct StringExpr : ExprNode {
    std::string_view text; // as written between the quotes
};

struct NewExpr : ExprNode {
    std::string_view className;
    int32_t ctorSlot; // set by the compiler
    ExprNode* args;
};

struct NameExpr : ExprNode {
    std::string_view name;
    int32_t slot; // -1 until resolved
    bool isStatic;
    NameExpr* qualifier; // the name on the left of the dot, or null
};

struct CastExpr : ExprNode {
    std::string_view typeName;
    NameExpr* operand;
};

struct CallExpr : ExprNode {
    std::string_view name;
    bool isStatic;
    uint16_t explicitClass; // 0 for none
    int32_t slot;           // -1 for a super() call that compiles to nothing
    ExprNode* target;       // the object, or null
    ExprNode* args;
};

// Assignments, comparisons, arithmetic, logic and the postfix operators (whose right is null).
struct BinaryExpr : ExprNode {
    ExprNode* left;
    ExprNode* right;
};

// A zeroed node of the arena with its line and kind (and sub-kind), or null when memory is out.
template <class T>
T* NewNode(CBatchMem& arena, NodeKind kind, int32_t line) {
    static_assert(std::is_trivially_destructible_v<T>, "the arena never runs destructors");
    void* p = arena.Alloc(sizeof(T));
    if (!p)
        return nullptr;
    T* node = new (p) T{};
    node->line = line;
    node->kind = kind;
    node->height = 1;
    return node;
}

template <class T>
T* NewExprNode(CBatchMem& arena, ExprKind op, int32_t line) {
    T* node = NewNode<T>(arena, NodeKind::Expression, line);
    if (node)
        node->op = op;
    return node;
}

// A copy of the text in the arena, zero-terminated; an empty view with null data when memory is out.
std::string_view ArenaText(CBatchMem& arena, std::string_view text);

// The greatest height along a list, 0 for an empty one.
uint16_t ListHeight(const Node* first);
