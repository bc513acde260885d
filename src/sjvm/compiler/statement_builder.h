#pragma once

// The compiler's last pass: turns checked and typed bodies into records of the statement image. A
// statement list becomes a chain in source order; an expression's operands are made before the record
// that names them. An image with no room left fails the build: numbers never wrap.

#include "sjvm/compiler/script_compiler.h"
#include "sjvm/runtime/statement_image.h"

class CStmtBuilder final : public IStatementBuilder {
public:
    explicit CStmtBuilder(CStmtImage& image) : m_image(image) {}

    int32_t BuildBody(CScriptCompiler& compiler, const Node* body, uint16_t& first) override;

private:
    // A chain being built, with its last record so that appending does not walk it.
    struct Chain {
        uint16_t first = 0;
        uint16_t last = 0;
    };
    // Each returns 0 or the code it reported through the compiler.
    // The list's chain; first is 0 for an empty list.
    int32_t BuildStatements(const Node* list, uint16_t& first);
    int32_t BuildStatements(const Node* list, Chain& chain);
    int32_t BuildStatement(const Node* statement, Chain& chain);
    // The root's number.
    int32_t BuildExpression(const ExprNode* expr, uint16_t& root);
    // For each declarator a local-variable record and, with an initial value, its assignment (a static
    // initialisation for a static variable).
    int32_t BuildLocalDecl(const VarDeclNode* decl, Chain& chain);
    int32_t BuildArguments(const ExprNode* first, uint16_t& chain);
    // Links number to the chain, or reports that the image is full when number is 0.
    int32_t Append(Chain& chain, uint16_t number, int32_t line);
    int32_t Check(uint16_t number, int32_t line);
    int32_t Full(int32_t line);

    CStmtImage& m_image;
    CScriptCompiler* m_compiler = nullptr;
};
