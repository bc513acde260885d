#pragma once

// The compiler: turns the parse trees of all script files into classes, fields and methods of the class
// table, checks and types every method body, and hands the bodies to the statement builder. It stops at
// the first error, whose one formatted message is the error text.
//
// Every class of every file is declared, and every super class resolved, before any member is declared;
// members of a super class are declared before those of its subclasses, and linking follows the same
// order, so classes may come in any order within and across files.

#include "sjvm/compiler/parse_tree.h"
#include "sjvm/compiler/var_decl_stack.h"
#include "sjvm/diagnostics.h"
#include "sjvm/runtime/class_model.h"

#include <deque>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The string literals of the built script: each distinct text, decoded from UTF-8, gets a handle when
// it is first built, 1 for the first and so on.
class CStringLiterals {
public:
    int32_t Handle(std::string_view utf8);
    // The texts by handle, from handle 1; elements never move.
    const std::deque<std::wstring>& Texts() const { return m_texts; }
    void Clear();

private:
    std::map<std::wstring, int32_t, std::less<>> m_handles;
    std::deque<std::wstring> m_texts;
};

class CScriptCompiler;

// Builds a checked body (a statement list of the parse tree) into the statement image.
class IStatementBuilder {
public:
    // 0 with the number of the chain's first record (0 for none), or the code of an error that the
    // builder has reported through CScriptCompiler::ReportError (an image that is full, for one).
    virtual int32_t BuildBody(CScriptCompiler& compiler, const Node* body, uint16_t& first) = 0;

protected:
    ~IStatementBuilder() = default;
};

class CScriptCompiler {
public:
    CScriptCompiler(CClassTable& classes, CBatchMem& arena, ISjvmDiagnostics& diagnostics)
        : m_classes(classes), m_arena(arena), m_diagnostics(diagnostics) {}

    // All passes over the files' trees, with the link between declaration and compilation. 0 or the
    // first error's code; failures of declaration and compilation write "Build Error: %s\n", failures of
    // building "BuildCodeStmt Error: %s\n" with the error text.
    int32_t Compile(std::span<ClassNode* const> files, IStatementBuilder& builder);

    // The passes, in the order Compile runs them; each returns 0 or the first error's code.
    int32_t DeclareClasses(ClassNode* root);
    int32_t ResolveSuperClasses(ClassNode* root);
    int32_t DeclareMembers(std::span<ClassNode* const> files);
    int32_t LinkClasses();
    int32_t CompileClasses(ClassNode* root);
    int32_t BuildCode(ClassNode* root, IStatementBuilder& builder);
    int32_t BuildStaticInitialiser(IStatementBuilder& builder);

    // Sets the error text to "%4d: Line: %d, %s: %s" and returns code.
    int32_t ReportError(int check, int32_t line, int32_t code, std::string_view detail = {});
    const std::wstring& ErrorText() const { return m_errorText; }
    int32_t ErrorLine() const { return m_errorLine; }

    bool IsAssignable(uint16_t target, uint16_t source) const;
    // The first method of the class's table, in slot order, with that name and parameters that accept
    // the argument types; null when none.
    const MethodInfo* FindCallableMethod(const CClass* owner, std::string_view name,
                                         std::span<const uint16_t> args) const;
    // Sets the expression's type and what it resolves to (slots, implicit this).
    int32_t TypeExpression(ExprNode* expr);

    CVarDeclStack& Scopes() { return m_scopes; }
    CStringLiterals& Literals() { return m_literals; }
    // Forgets everything compiled: scopes, static variables, literals, the error and the numbering.
    void Reset();

private:
    struct Lookup {
        uint16_t type = 0;
        uint16_t index = 0;
        bool isStatic = false;
        bool member = false;
        int32_t code = 0;
    };

    int32_t DeclareFields(CClass& owner, VarDeclNode* decl);
    int32_t DeclareMethod(CClass& owner, MethodNode* method, bool compiling);
    int32_t DeclareLocals(VarDeclNode* decl, std::vector<uint16_t>* types = nullptr);
    int32_t CompileClass(ClassNode* node);
    int32_t CompileFieldInitialisers(CClass& owner, VarDeclNode* decl);
    int32_t AddConstructorPrologue(CClass& owner, MethodInfo& ctor);
    int32_t CheckStatements(Node* first);
    int32_t CheckStatement(Node* statement);
    int32_t CheckCondition(ExprNode* cond);
    int32_t CheckLoopBody(Node* body);
    int32_t TypeName(NameExpr* name, bool asQualifier, bool& isClassName);
    int32_t TypeBinary(BinaryExpr* expr);
    int32_t TypeMethodCall(CallExpr* call);
    int32_t TypeArguments(ExprNode* first, std::vector<uint16_t>& types);
    Lookup LookupName(std::string_view name) const;
    NameExpr* ThisExpr(int32_t line, int32_t& code);
    int32_t DeclareThis(const CClass& owner);
    uint16_t ResolveType(std::string_view name) const;
    std::string_view TypeText(uint16_t type) const;
    CClass* ClassOf(const ClassNode* node) const;
    bool StaticsFull() const;
    void AppendInitialiser(Node*& list, Node* statement);
    int32_t Fail(const char* format, int32_t code);

    CClassTable& m_classes;
    CBatchMem& m_arena;
    ISjvmDiagnostics& m_diagnostics;
    CVarDeclStack m_scopes;
    CStringLiterals m_literals;
    std::wstring m_errorText;
    int32_t m_errorLine = 0;
    bool m_inLoop = false;
    const Node* m_ctorFirst = nullptr; // the statement where a super(...) call may stand
    uint32_t m_methodIds = 0;
};
