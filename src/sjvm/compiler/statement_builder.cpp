/*
 * Turns the typed syntax tree of one body into numbered records, working depth first so that
 * operands and inner lists are in the image before the record that names them. BuildBody opens the
 * run, the statement methods call one another for nested lists, and BuildExpression handles the
 * values inside them. Results travel as 16-bit record numbers, 0 standing for no record, while the
 * int32_t return carries an error code that stops the whole walk as soon as it is not 0. Statement
 * order lives in the records' next links, which Append sets.
 */
#include "sjvm/compiler/statement_builder.h"

#include "sjvm/compiler/script_errors.h"

namespace {

// Numbers of the builder's checks in the error text, after the compiler's own.
constexpr int kCheckImageFull = 57;
constexpr int kCheckForCondition = 58;

// A super() call in a class without super class: the compiler keeps the node but gives it no slot.
bool IsDroppedCall(const ExprNode* expr) {
    // The kind is tested first because the cast to CallExpr is valid only for a Call node.
    return expr->op == ExprKind::Call && static_cast<const CallExpr*>(expr)->slot < 0;
}

} // namespace

// The other build methods reach the compiler through m_compiler, for error reports and string
// literals, so they may run only between these two assignments. After a failure first can still
// name the part of the chain built so far, so the caller must go by the returned code.
int32_t CStmtBuilder::BuildBody(CScriptCompiler& compiler, const Node* body, uint16_t& first) {
    m_compiler = &compiler;
    first = 0;
    const int32_t code = BuildStatements(body, first);
    m_compiler = nullptr;
    return code;
}

int32_t CStmtBuilder::Full(int32_t line) {
    return m_compiler->ReportError(kCheckImageFull, line, SE_UNEXPECTED, "script too large");
}

int32_t CStmtBuilder::Check(uint16_t number, int32_t line) {
    return number ? 0 : Full(line);
}

// The number must not be in the chain already: the link would close a ring and the loop at the end
// would not stop.
int32_t CStmtBuilder::Append(Chain& chain, uint16_t number, int32_t line) {
    if (!number)
        return Full(line);
    // An empty chain has last 0, which has no record, so the first number appended becomes the
    // chain's head instead of a successor.
    if (StmtRecord* last = m_image.GetRecord(chain.last))
        last->next = number;
    else
        chain.first = number;
    chain.last = number;
    // The appended number may itself head a linked run. If record 5 already leads to 6, last moves
    // on to 6, and the next append links from there instead of overwriting the link from 5 to 6.
    for (uint16_t next; (next = m_image.NextOf(chain.last));)
        chain.last = next;
    return 0;
}

int32_t CStmtBuilder::BuildStatements(const Node* list, uint16_t& first) {
    Chain chain;
    const int32_t code = BuildStatements(list, chain);
    first = chain.first;
    return code;
}

// Takes the chain itself and not a number, because one statement can add no record, one or
// several. Records made before a failure stay in the image.
int32_t CStmtBuilder::BuildStatements(const Node* list, Chain& chain) {
    for (const Node* statement = list; statement; statement = statement->next)
        if (const int32_t code = BuildStatement(statement, chain))
            return code;
    return 0;
}

// Source order is kept per declarator: "int a = 1, b;" gives the record for a, the assignment to
// a, then the record for b.
int32_t CStmtBuilder::BuildLocalDecl(const VarDeclNode* decl, Chain& chain) {
    const uint16_t type = decl->type.type;
    for (const auto* d = decl->declarators; d; d = static_cast<const DeclaratorNode*>(d->next)) {
        uint16_t local = 0;
        // There is no error branch for a null record: local is then expected to be 0, which Append
        // reports as a full image. The statement cases below lean on the same rule.
        if (StmtRecord* record = m_image.NewRecord(d->line, StmtKind::LocalVar, local))
            record->type = type;
        if (const int32_t code = Append(chain, local, d->line))
            return code;
        if (!d->init)
            continue;
        const uint16_t target = m_image.EmitVariable(d->line, type, d->slot, decl->isStatic, 0);
        uint16_t value = 0;
        // A target of 0 means the image is full, so the initial value is not built at all and the
        // error carries the declarator's line.
        if (const int32_t code = target ? BuildExpression(d->init, value) : Full(d->line))
            return code;
        const ExprKind op = decl->isStatic ? ExprKind::StaticInit : ExprKind::Assign;
        if (const int32_t code = Append(chain, m_image.EmitAssign(d->line, op, type, target, value), d->line))
            return code;
    }
    return 0;
}

int32_t CStmtBuilder::BuildStatement(const Node* statement, Chain& chain) {
    const int32_t line = statement->line;
    uint16_t number = 0;
    int32_t code = 0;
    // Operands first; each case leaves the statement's own record in number.
    switch (statement->kind) {
    // A declaration may add several records and appends them itself, so it bypasses the shared
    // Append at the end.
    case NodeKind::VarDecl: return BuildLocalDecl(static_cast<const VarDeclNode*>(statement), chain);
    case NodeKind::Block: {
        uint16_t first = 0;
        if ((code = BuildStatements(static_cast<const BlockNode*>(statement)->first, first)))
            return code;
        // An empty block still gets its record, with body 0.
        if (StmtRecord* record = m_image.NewRecord(line, StmtKind::Block, number))
            record->body = first;
        break;
    }
    case NodeKind::Try: {
        // The bodies are block records, so that their locals leave the stack with them.
        const auto* node = static_cast<const TryNode*>(statement);
        uint16_t body = 0;
        // A chain of its own keeps the catch records out of the surrounding statement list; they
        // hang from otherwise instead. For a try with clauses A and B, B is made first, then A
        // with otherwise naming B, then the try with otherwise naming A.
        Chain catches;
        // The operands run from left to right and stop at the first code that is not 0, so code
        // holds exactly the error to pass on. A try without catch clauses leaves code at 0.
        if ((code = BuildStatements(node->block, body)) ||
            (node->catches && (code = BuildStatement(node->catches, catches))))
            return code;
        if (StmtRecord* record = m_image.NewRecord(line, StmtKind::Try, number)) {
            record->body = body;
            record->otherwise = catches.first;
        }
        break;
    }
    case NodeKind::Catch: {
        // Only reached from a try, one clause at a time: the clauses' own next is not followed.
        const auto* node = static_cast<const CatchNode*>(statement);
        uint16_t body = 0;
        // Each level of the recursion has a fresh chain, so later clauses are linked through
        // otherwise and not through next.
        Chain next;
        if ((code = BuildStatements(node->block, body)) ||
            (node->nextCatch && (code = BuildStatement(node->nextCatch, next))))
            return code;
        if (StmtRecord* record = m_image.NewRecord(line, StmtKind::Catch, number)) {
            record->type = node->param->type.type;
            record->body = body;
            record->otherwise = next.first;
        }
        break;
    }
    case NodeKind::Throw: {
        uint16_t value = 0;
        if ((code = BuildExpression(static_cast<const ThrowNode*>(statement)->expr, value)))
            return code;
        // The thrown value travels in cond, the field that Return also uses for its value.
        if (StmtRecord* record = m_image.NewRecord(line, StmtKind::Throw, number))
            record->cond = value;
        break;
    }
    case NodeKind::If: {
        const auto* node = static_cast<const IfNode*>(statement);
        uint16_t cond = 0, then = 0, otherwise = 0;
        // A missing else is a null list, which builds to 0, so otherwise needs no test of its own.
        if ((code = BuildExpression(node->cond, cond)) || (code = BuildStatements(node->then, then)) ||
            (code = BuildStatements(node->otherwise, otherwise)))
            return code;
        if (StmtRecord* record = m_image.NewRecord(line, StmtKind::If, number)) {
            record->cond = cond;
            record->then = then;
            record->otherwise = otherwise;
        }
        break;
    }
    case NodeKind::For: {
        const auto* node = static_cast<const ForNode*>(statement);
        // The loop variables form a separate chain handed to EmitFor, so they do not appear as
        // statements of the enclosing list.
        Chain init;
        if (node->init && (code = BuildLocalDecl(node->init, init)))
            return code;
        // A loop without a condition, such as "for (;;)", is refused with the same error as one
        // whose condition is not boolean. The test comes after the initialiser, whose own errors
        // are therefore reported first.
        if (!node->cond || node->cond->type != kTypeBoolean)
            return m_compiler->ReportError(kCheckForCondition, line, SE_CONDITION_NOT_BOOLEAN);
        uint16_t cond = 0, update = 0, body = 0;
        if ((code = BuildExpression(node->cond, cond)) ||
            (node->update && (code = BuildExpression(node->update, update))) ||
            (code = BuildStatements(node->body, body)))
            return code;
        // An absent initialiser or update is passed on as 0.
        number = m_image.EmitFor(line, init.first, cond, update, body);
        break;
    }
    case NodeKind::While:
    case NodeKind::DoWhile: {
        const auto* node = static_cast<const LoopNode*>(statement);
        uint16_t cond = 0, body = 0;
        if ((code = BuildExpression(node->cond, cond)) || (code = BuildStatements(node->body, body)))
            return code;
        // Both loops store the same two fields; the kind alone tells whether the condition or the
        // body comes first, not the order in which their records were made.
        const StmtKind kind = statement->kind == NodeKind::While ? StmtKind::While : StmtKind::DoWhile;
        if (StmtRecord* record = m_image.NewRecord(line, kind, number)) {
            record->cond = cond;
            record->body = body;
        }
        break;
    }
    case NodeKind::Break:
    case NodeKind::Continue:
        // The record has no fields to fill, so the returned pointer is not needed; number alone
        // goes to Append.
        m_image.NewRecord(line, statement->kind == NodeKind::Break ? StmtKind::Break : StmtKind::Continue,
                          number);
        break;
    case NodeKind::Return: {
        const ExprNode* value = static_cast<const ReturnNode*>(statement)->value;
        uint16_t expr = 0;
        // A return without a value keeps expr at 0, and cond becomes 0 with it.
        if (value && (code = BuildExpression(value, expr)))
            return code;
        if (StmtRecord* record = m_image.NewRecord(line, StmtKind::Return, number))
            record->cond = expr;
        break;
    }
    case NodeKind::Expression: {
        const auto* expr = static_cast<const ExprNode*>(statement);
        // Leaves before anything is appended, so the arguments of such a call are not built
        // either.
        if (IsDroppedCall(expr))
            return 0;
        // The root of the expression becomes the statement's record directly, without a wrapper
        // around it.
        if ((code = BuildExpression(expr, number)))
            return code;
        break;
    }
    default: return 0;
    }
    return Append(chain, number, line);
}

// Links the argument roots through their own next fields, so each argument needs a record of its
// own. For f(a, g(b)) the chain is a then g, while b hangs from g in a separate chain. No
// arguments give 0.
int32_t CStmtBuilder::BuildArguments(const ExprNode* first, uint16_t& chain) {
    Chain made;
    for (const ExprNode* arg = first; arg; arg = static_cast<const ExprNode*>(arg->next)) {
        uint16_t number = 0;
        if (const int32_t code = BuildExpression(arg, number))
            return code;
        if (const int32_t code = Append(made, number, arg->line))
            return code;
    }
    chain = made.first;
    return 0;
}

// Recurses once per level of nesting. On failure root stays 0, since it is set only after all
// operands have succeeded.
int32_t CStmtBuilder::BuildExpression(const ExprNode* expr, uint16_t& root) {
    root = 0;
    const int32_t line = expr->line;
    const auto type = uint16_t(expr->type);
    int32_t code = 0;
    switch (expr->op) {
    case ExprKind::Int:
        root = m_image.EmitConstant(line, kTypeInt, static_cast<const IntExpr*>(expr)->value);
        break;
    case ExprKind::Bool:
        root = m_image.EmitConstant(line, kTypeBoolean, static_cast<const BoolExpr*>(expr)->value ? 1 : 0);
        break;
    // Null is a constant of the general object type whose handle is 0.
    case ExprKind::Null: root = m_image.EmitConstant(line, kTypeObject, 0); break;
    case ExprKind::String:
        // The constant's value is the handle that the compiler's literal store gives for the text.
        root = m_image.EmitConstant(
            line, kTypeString, m_compiler->Literals().Handle(static_cast<const StringExpr*>(expr)->text));
        break;
    case ExprKind::New: {
        const auto* node = static_cast<const NewExpr*>(expr);
        uint16_t args = 0;
        if ((code = BuildArguments(node->args, args)))
            return code;
        root = m_image.EmitNew(line, type, node->ctorSlot, args);
        break;
    }
    case ExprKind::Cast: {
        uint16_t operand = 0;
        if ((code = BuildExpression(static_cast<const CastExpr*>(expr)->operand, operand)))
            return code;
        if (StmtRecord* record = m_image.NewRecord(line, StmtKind::Expression, root)) {
            record->op = ExprKind::Cast;
            record->type = type;
            record->left = operand;
        }
        break;
    }
    case ExprKind::Name: {
        const auto* node = static_cast<const NameExpr*>(expr);
        uint16_t object = 0;
        // The qualifier of a static variable is not built, so in f().count with a static count, f
        // is not called. Object stays 0 then, as it does for a name without qualifier.
        if (node->qualifier && !node->isStatic && (code = BuildExpression(node->qualifier, object)))
            return code;
        root = m_image.EmitVariable(line, type, node->slot, node->isStatic, object);
        break;
    }
    case ExprKind::Call: {
        const auto* node = static_cast<const CallExpr*>(expr);
        uint16_t object = 0, args = 0;
        // A static call skips its target in the same way; otherwise the target is built before the
        // arguments.
        if (node->target && !node->isStatic && (code = BuildExpression(node->target, object)))
            return code;
        if ((code = BuildArguments(node->args, args)))
            return code;
        root = m_image.EmitCall(line, type, node->isStatic, node->explicitClass, node->slot, object, args);
        break;
    }
    case ExprKind::Assign: {
        const auto* node = static_cast<const BinaryExpr*>(expr);
        uint16_t target = 0, value = 0;
        if ((code = BuildExpression(node->left, target)) || (code = BuildExpression(node->right, value)))
            return code;
        root = m_image.EmitAssign(line, ExprKind::Assign, type, target, value);
        break;
    }
    // Every kind without a case above is read as a BinaryExpr, so a new kind with another node
    // layout needs its own case. A unary operator has a null right operand, which stays 0.
    default: {
        const auto* node = static_cast<const BinaryExpr*>(expr);
        uint16_t left = 0, right = 0;
        if ((code = BuildExpression(node->left, left)) ||
            (node->right && (code = BuildExpression(node->right, right))))
            return code;
        // The operand type is passed beside the result type because the two can differ: comparing
        // two ints gives a boolean, type 3, from operands of type 5.
        root = m_image.EmitOperator(line, expr->op, type, left, right, uint16_t(node->left->type));
        break;
    }
    }
    return Check(root, line);
}
