/*
 * Type-checks the parse trees of a set of files and hands the finished bodies to a statement
 * builder. Compile drives the passes: the classes, super classes and members of all files are
 * declared first, then each file is checked and built, and the shared static initialiser comes
 * last. Results stay on the tree: nodes receive types, slots and an explicit this, and
 * constructors gain a super call and the field initialisers. Steps return 0 or an error code;
 * ReportError keeps the text while the code travels up to Compile.
 */
#include "sjvm/compiler/script_compiler.h"

#include "base/utf.h"
#include "sjvm/compiler/script_errors.h"

#include <algorithm>

namespace {

// Only a bare name counts: with a qualifier in front, the last part is a member that merely has
// this spelling.
bool IsNamed(const ExprNode* expr, std::string_view name) {
    return expr && expr->op == ExprKind::Name && static_cast<const NameExpr*>(expr)->name == name &&
           !static_cast<const NameExpr*>(expr)->qualifier;
}

// The call's target is not looked at here; TypeMethodCall refuses a super call that has one.
bool IsSuperCall(const Node* node) {
    return node && node->kind == NodeKind::Expression &&
           static_cast<const ExprNode*>(node)->op == ExprKind::Call &&
           static_cast<const CallExpr*>(node)->name == "super";
}

constexpr size_t kMaxStatics = 0xFFFF; // static indexes are 16-bit

} // namespace

// Equal texts share one handle, and handles start at 1, being the size of m_texts after the push:
// "a", "b", "a" give 1, 2, 1. The text is copied into m_texts before it is moved into the map; the
// other way round an empty string would be stored.
int32_t CStringLiterals::Handle(std::string_view utf8) {
    std::wstring text = Utf8ToUtf16(utf8);
    if (const auto found = m_handles.find(text); found != m_handles.end())
        return found->second;
    m_texts.push_back(text);
    const auto handle = int32_t(m_texts.size());
    m_handles.emplace(std::move(text), handle);
    return handle;
}

// Both go together, since a handle is a position in m_texts plus one.
void CStringLiterals::Clear() {
    m_handles.clear();
    m_texts.clear();
}

// Puts the compiler's own state back to the start; the classes in m_classes are not touched.
// Method ids begin at 1 again, because DeclareMethod increments before use and 0 stands for scopes
// without a method of their own.
void CScriptCompiler::Reset() {
    m_scopes.Reset();
    m_literals.Clear();
    m_errorText.clear();
    m_errorLine = 0;
    m_inLoop = false;
    m_ctorFirst = nullptr;
    m_methodIds = 0;
}

// Writes nothing yet: text and line are kept for Fail, and a later report replaces an earlier one.
// The code is handed back so that a caller can report and return in one statement. Each place that
// reports has its own check number, so a new one needs a number not used yet.
int32_t CScriptCompiler::ReportError(int check, int32_t line, int32_t code, std::string_view detail) {
    m_errorText = FormatScriptError(check, line, code, detail);
    m_errorLine = line;
    return code;
}

// The format must contain "%s", or replace throws for a position that was not found. The error
// text is put in as it is, so percent signs inside it have no effect.
int32_t CScriptCompiler::Fail(const char* format, int32_t code) {
    std::string text = format;
    text.replace(text.find("%s"), 2, Utf16ToUtf8(m_errorText));
    m_diagnostics.Write(code, m_errorLine, text);
    return code;
}

int32_t CScriptCompiler::Compile(std::span<ClassNode* const> files, IStatementBuilder& builder) {
    constexpr const char* kBuildError = "Build Error: %s\n";
    int32_t code = 0;
    // Each of these passes covers all files before the next one starts, because a class may extend
    // or mention a class from a later file.
    for (ClassNode* root : files)
        if ((code = DeclareClasses(root)))
            return Fail(kBuildError, code);
    for (ClassNode* root : files)
        if ((code = ResolveSuperClasses(root)))
            return Fail(kBuildError, code);
    if ((code = DeclareMembers(files)))
        return Fail(kBuildError, code);
    // A link failure leaves without a diagnostic being written here; its text stays in
    // m_errorText.
    if ((code = LinkClasses()))
        return code;
    // Checking and building alternate file by file, so an error in the second file is found after
    // the first file's bodies have been built.
    for (ClassNode* root : files) {
        if ((code = CompileClasses(root)))
            return Fail(kBuildError, code);
        if ((code = BuildCode(root, builder)))
            return Fail("BuildCodeStmt Error: %s\n", code);
    }
    // Has to wait for the last file, since CompileFieldInitialisers appends the static fields of
    // every class to this one tree.
    if ((code = BuildStaticInitialiser(builder)))
        return Fail("BuildCodeStmt Error: %s\n", code);
    return 0;
}

CClass* CScriptCompiler::ClassOf(const ClassNode* node) const {
    return m_classes.FindClass(node->name);
}

// Returns 0 for an empty or unknown name, and callers take 0 as "no such type".
uint16_t CScriptCompiler::ResolveType(std::string_view name) const {
    const CClass* type = name.empty() ? nullptr : m_classes.FindClass(name);
    return type ? type->Index() : 0;
}

std::string_view CScriptCompiler::TypeText(uint16_t type) const {
    const CClass* c = m_classes.GetClass(type);
    return c ? std::string_view(c->Name()) : std::string_view();
}

// Up to 65535 entries pass. Callers ask after the new declaration has been made, so the entry that
// goes over the limit is the one reported.
bool CScriptCompiler::StaticsFull() const {
    return m_scopes.StaticTypes().size() > kMaxStatics;
}

// Pass 1.
int32_t CScriptCompiler::DeclareClasses(ClassNode* root) {
    for (ClassNode* node = root; node; node = static_cast<ClassNode*>(node->next)) {
        if (const int32_t code = m_classes.AddClass(node->name, node->line, nullptr))
            return ReportError(1, node->line, code, node->name);
        // The class index is kept on the node, so that DeclareMembers can get from a class back to
        // its tree.
        node->reserved = m_classes.FindClass(node->name)->Index();
    }
    return 0;
}

// Pass 2, first half: every class of every file is declared by now.
int32_t CScriptCompiler::ResolveSuperClasses(ClassNode* root) {
    for (ClassNode* node = root; node; node = static_cast<ClassNode*>(node->next)) {
        if (!node->super.Present())
            continue;
        CClass* self = ClassOf(node);
        if (!self)
            return ReportError(2, node->line, SE_UNEXPECTED, node->name);
        CClass* super = m_classes.FindClass(node->super.name);
        if (!super || !IsReferenceType(super->Index()))
            return ReportError(3, node->super.line, SE_NOT_A_CLASS, node->super.name);
        // Links are set one at a time, so a cycle shows up at the link that would close it. With A
        // extends B and B extends A, the first is accepted; at B, the super class A is already a
        // subclass of B and is refused. Without this test, the walks up the super classes would
        // not end.
        if (super == self || m_classes.IsSubclassOf(super->Index(), self->Index()))
            return ReportError(4, node->super.line, SE_INCONSISTENT_HIERARCHY, node->super.name);
        self->SetSuper(super);
        node->super.type = super->Index();
    }
    return 0;
}

// Pass 2, second half: a super class's members before its subclasses', so that a field hiding an
// inherited one is found whatever the order of the classes.
int32_t CScriptCompiler::DeclareMembers(std::span<ClassNode* const> files) {
    // Trees by class index. An entry stays null for a class that has no tree in these files, and
    // the walk up the super classes stops there.
    std::vector<ClassNode*> nodes(m_classes.Count());
    for (ClassNode* root : files)
        for (ClassNode* node = root; node; node = static_cast<ClassNode*>(node->next))
            if (node->reserved < nodes.size())
                nodes[node->reserved] = node;
    std::vector<bool> done(nodes.size());
    std::vector<ClassNode*> chain;
    for (ClassNode* root : files) {
        for (ClassNode* node = root; node; node = static_cast<ClassNode*>(node->next)) {
            // Collects the class and those of its super classes that are still to be declared.
            // Stopping at a finished class is enough, because everything above it was handled in
            // the same walk or an earlier one.
            for (const CClass* up = ClassOf(node); up && nodes[up->Index()] && !done[up->Index()];
                 up = up->Super()) {
                chain.push_back(nodes[up->Index()]);
                done[up->Index()] = true;
            }
            // Taken from the back, the topmost class comes first. If C extends B, B extends A, and
            // C stands first in the file, the chain is C, B, A and the members are declared for A,
            // B, C; the loop then passes over A and B when it reaches them.
            for (; !chain.empty(); chain.pop_back()) {
                ClassNode* declaring = chain.back();
                CClass* owner = ClassOf(declaring);
                if (!owner)
                    return ReportError(5, declaring->line, SE_UNEXPECTED, declaring->name);
                m_scopes.PushClassScope(owner);
                for (Node* member = declaring->members; member; member = member->next) {
                    const int32_t code = member->kind == NodeKind::Method
                                             ? DeclareMethod(*owner, static_cast<MethodNode*>(member), false)
                                             : DeclareFields(*owner, static_cast<VarDeclNode*>(member));
                    if (code) {
                        // DeclareMethod can return with its method scope still open, so an error
                        // drops all scopes instead of popping one.
                        m_scopes.Clear();
                        return code;
                    }
                }
                m_scopes.PopScope();
            }
        }
    }
    return 0;
}

int32_t CScriptCompiler::LinkClasses() {
    std::string message;
    if (const int32_t code = m_classes.Link(message)) {
        m_errorText = FormatScriptError(6, 0, code, message);
        return code;
    }
    return 0;
}

// One declaration may name several fields, as in "int a, b", and they share the type resolved
// once. Initialisers are left for CompileFieldInitialisers, since they may use members that are
// not declared yet.
int32_t CScriptCompiler::DeclareFields(CClass& owner, VarDeclNode* decl) {
    const uint16_t type = ResolveType(decl->type.name);
    if (!type)
        return ReportError(7, decl->line, SE_UNDECLARED_TYPE, decl->type.name);
    decl->type.type = type;
    for (DeclaratorNode* d = decl->declarators; d; d = static_cast<DeclaratorNode*>(d->next)) {
        const uint16_t staticIndex =
            decl->isStatic ? m_scopes.StaticIndex(StaticOwner::Class, owner.Index(), 0, d->name, type) : 0;
        if (StaticsFull())
            return ReportError(8, d->line, SE_UNEXPECTED, d->name);
        if (const int32_t code = owner.AddField(d->name, type, decl->isStatic, staticIndex))
            return ReportError(9, d->line, code, d->name);
        // Relies on AddField appending the new field at the end of Fields.
        d->slot = owner.Fields().back().slot;
    }
    return 0;
}

// Makes "this" an ordinary variable of the open method scope, which is how LookupName finds it.
// Static methods skip this step, so "this" has no variable there.
int32_t CScriptCompiler::DeclareThis(const CClass& owner) {
    uint16_t index = 0;
    return m_scopes.Declare("this", owner.Index(), false, index);
}

// Declaring (pass 2) makes the method's record; compiling (pass 3) declares this and the parameters in
// the method scope that the caller opened.
int32_t CScriptCompiler::DeclareMethod(CClass& owner, MethodNode* method, bool compiling) {
    if (compiling) {
        if (!method->isStatic)
            if (const int32_t code = DeclareThis(owner))
                return ReportError(10, method->line, code, "this");
        for (VarDeclNode* p = method->params; p; p = static_cast<VarDeclNode*>(p->next))
            if (const int32_t code = DeclareLocals(p))
                return code;
        return 0;
    }
    auto record = std::make_unique<MethodInfo>();
    // A method named like its class is a constructor. It may not state a return type and is
    // recorded as returning void; other methods must state one.
    if (method->name == owner.Name()) {
        if (method->returnType.Present())
            return ReportError(11, method->line, SE_CONSTRUCTOR_RETURNS, method->name);
        method->returnType.type = kTypeVoid;
    } else {
        if (!method->returnType.Present())
            return ReportError(12, method->line, SE_MISSING_RETURN_TYPE, method->name);
        method->returnType.type = ResolveType(method->returnType.name);
        if (!method->returnType.type)
            return ReportError(13, method->returnType.line, SE_UNDECLARED_TYPE, method->returnType.name);
    }
    // A temporary scope, opened only so that DeclareLocals can check the parameters and collect
    // their types for the signature. The same parameters are declared again when the body is
    // compiled.
    m_scopes.PushMethodScope(nullptr, 0);
    for (VarDeclNode* p = method->params; p; p = static_cast<VarDeclNode*>(p->next))
        if (const int32_t code = DeclareLocals(p, &record->params))
            return code;
    m_scopes.PopScope();
    record->line = method->line;
    record->name = method->name;
    record->returnType = method->returnType.type;
    record->isStatic = method->isStatic;
    record->tree = method->body;
    record->id = ++m_methodIds;
    // AddMethod receives the owning pointer itself and may leave it empty, so the plain pointer is
    // taken first. Pass 3 reaches the record through the node.
    MethodInfo* kept = record.get();
    if (const int32_t code = owner.AddMethod(record))
        return ReportError(14, method->line, code, method->name);
    method->record = kept;
    return 0;
}

// Serves local variables, parameters, catch parameters and the variables of a for loop. types is
// passed only while a signature is being collected and gets one entry for each declarator.
int32_t CScriptCompiler::DeclareLocals(VarDeclNode* decl, std::vector<uint16_t>* types) {
    const uint16_t type = ResolveType(decl->type.name);
    if (!type)
        return ReportError(15, decl->line, SE_UNDECLARED_TYPE, decl->type.name);
    decl->type.type = type;
    for (DeclaratorNode* d = decl->declarators; d; d = static_cast<DeclaratorNode*>(d->next)) {
        uint16_t index = 0;
        // The name is declared before its initialiser is typed, so an initialiser that uses the
        // same name refers to the new variable.
        if (const int32_t code = m_scopes.Declare(d->name, type, decl->isStatic, index))
            return ReportError(16, d->line, code, d->name);
        if (StaticsFull())
            return ReportError(17, d->line, SE_UNEXPECTED, d->name);
        d->slot = index;
        if (types)
            types->push_back(type);
        if (d->init) {
            if (const int32_t code = TypeExpression(d->init))
                return code;
            if (!IsAssignable(type, uint16_t(d->init->type)))
                return ReportError(18, d->line, SE_CANNOT_CONVERT,
                                   ConversionDetail(TypeText(uint16_t(d->init->type)), TypeText(type)));
        }
    }
    return 0;
}

// Pass 3.
int32_t CScriptCompiler::CompileClasses(ClassNode* root) {
    // The state is reset after each class whether or not it succeeded: the error paths below
    // return with scopes open and may leave m_ctorFirst set, and nothing of that may reach the
    // next class.
    for (ClassNode* node = root; node; node = static_cast<ClassNode*>(node->next)) {
        const int32_t code = CompileClass(node);
        m_scopes.Clear();
        m_inLoop = false;
        m_ctorFirst = nullptr;
        if (code)
            return code;
    }
    return 0;
}

int32_t CScriptCompiler::CompileClass(ClassNode* node) {
    CClass* owner = ClassOf(node);
    if (!owner)
        return ReportError(19, node->line, SE_UNEXPECTED, node->name);
    m_scopes.PushClassScope(owner);
    // The first loop checks the bodies and gathers the field initialisers, the second completes
    // the constructors. They cannot be merged, because a field may be declared below a constructor
    // that has to run its initialiser.
    for (Node* member = node->members; member; member = member->next) {
        int32_t code = 0;
        if (member->kind == NodeKind::Method) {
            auto* method = static_cast<MethodNode*>(member);
            if (!method->record)
                return ReportError(20, method->line, SE_UNEXPECTED, method->name);
            m_scopes.PushMethodScope(method->record, method->record->id);
            code = DeclareMethod(*owner, method, true);
            // Marks the one node that TypeMethodCall accepts as a super call. In other methods it
            // stays null, so super(...) is refused there.
            m_ctorFirst = method->name == owner->Name() ? method->body : nullptr;
            if (!code)
                code = CheckStatements(method->body);
            m_ctorFirst = nullptr;
        } else {
            // Initialisers are typed in a method scope of their own with "this" declared, as if
            // they stood in a method. The scope is opened anew for each field declaration.
            m_scopes.PushMethodScope(&owner->FieldInitialisers(), 0);
            code = DeclareThis(*owner);
            if (code)
                code = ReportError(21, member->line, code, "this");
            else
                code = CompileFieldInitialisers(*owner, static_cast<VarDeclNode*>(member));
        }
        if (code)
            return code;
        m_scopes.PopScope();
    }
    for (const auto& method : owner->Methods()) {
        if (method->name != owner->Name())
            continue;
        // A constructor without statements stays without a tree if there is neither an initialiser
        // to run nor a super class to call. Otherwise it gets an empty block, since
        // AddConstructorPrologue needs a node to attach to and to take the line from.
        if (!method->tree) {
            if (!owner->FieldInitialisers().tree && !owner->Super())
                continue;
            method->tree = NewNode<BlockNode>(m_arena, NodeKind::Block, method->line);
            if (!method->tree)
                return ReportError(22, method->line, SE_UNEXPECTED, method->name);
        }
        // The scope of the first loop is gone, and typing an added super call needs "this" again.
        // The parameters are not declared, as that call has no arguments.
        m_scopes.PushMethodScope(method.get(), method->id);
        int32_t code = DeclareThis(*owner);
        if (code)
            return ReportError(23, method->line, code, "this");
        if ((code = AddConstructorPrologue(*owner, *method)))
            return code;
        m_scopes.PopScope();
    }
    m_scopes.PopScope();
    return 0;
}

// Walks the next pointers themselves, so an empty list needs no case of its own. Appending keeps
// the order of declaration, in which the initialisers will run.
void CScriptCompiler::AppendInitialiser(Node*& list, Node* statement) {
    Node** tail = &list;
    while (*tail)
        tail = &(*tail)->next;
    *tail = statement;
}

int32_t CScriptCompiler::CompileFieldInitialisers(CClass& owner, VarDeclNode* decl) {
    for (DeclaratorNode* d = decl->declarators; d; d = static_cast<DeclaratorNode*>(d->next)) {
        const FieldInfo* field = owner.FindField(d->name);
        if (!field)
            return ReportError(24, d->line, SE_UNDECLARED_MEMBER, d->name);
        d->slot = field->slot;
        if (!d->init)
            continue;
        if (const int32_t code = TypeExpression(d->init))
            return code;
        if (!IsAssignable(field->type, uint16_t(d->init->type)))
            return ReportError(25, d->line, SE_CANNOT_CONVERT,
                               ConversionDetail(TypeText(uint16_t(d->init->type)), TypeText(field->type)));
        // this.name = value
        auto* target = NewExprNode<NameExpr>(m_arena, ExprKind::Name, d->line);
        // The assignment is put together by hand instead of going through TypeExpression, because
        // the value has already been typed and compared with the field's type above.
        auto* assign = NewExprNode<BinaryExpr>(m_arena, ExprKind::Assign, d->line);
        int32_t code = 0;
        NameExpr* self = ThisExpr(d->line, code);
        // If ThisExpr failed, it has already reported and its code is passed on; otherwise a node
        // could not be allocated and that is reported here.
        if (!target || !assign || !self)
            return code ? code : ReportError(26, d->line, SE_UNEXPECTED, d->name);
        target->name = d->name;
        target->qualifier = self;
        if ((code = TypeExpression(target)))
            return code;
        assign->left = target;
        assign->right = d->init;
        assign->type = target->type;
        // Static fields go to the one list shared by all classes. The others go to their class's
        // list, which AddConstructorPrologue places in the constructors.
        AppendInitialiser(
            decl->isStatic ? m_classes.StaticInitialiser().tree : owner.FieldInitialisers().tree, assign);
    }
    return 0;
}

// super(...) first, then the field initialisers, then the constructor's own statements.
int32_t CScriptCompiler::AddConstructorPrologue(CClass& owner, MethodInfo& ctor) {
    // With initialisers i1 and i2, a body "super(x); s1; s2" becomes "super(x); { i1; i2 } s1;
    // s2". Without a super call, one is put in front if the class has a super class; if it has
    // none, the block comes first.
    Node* body = ctor.tree;
    Node* superCall = IsSuperCall(body) ? body : nullptr;
    if (!superCall && owner.Super()) {
        // The call made here passes no arguments, so it needs a default constructor in the super
        // class. Without one, the constructor has to begin with super(...) itself.
        if (!owner.Super()->FindDefaultConstructor())
            return ReportError(27, body->line, SE_SUPER_NOT_FIRST, ctor.name);
        auto* call = NewExprNode<CallExpr>(m_arena, ExprKind::Call, body->line);
        if (!call)
            return ReportError(28, body->line, SE_UNEXPECTED, ctor.name);
        call->name = "super";
        // TypeMethodCall accepts a super call only at the node m_ctorFirst points to, so the added
        // call has to take that place while it is typed.
        m_ctorFirst = call;
        const int32_t code = TypeExpression(call);
        m_ctorFirst = nullptr;
        if (code)
            return code;
        call->next = body;
        body = superCall = call;
    }
    // Each constructor gets a block of its own, but the statements inside are the same nodes for
    // all constructors of the class. Chaining them directly to a body would join one constructor's
    // statements to the shared list and so bring them into the others.
    if (Node* inits = owner.FieldInitialisers().tree) {
        auto* block = NewNode<BlockNode>(m_arena, NodeKind::Block, body->line);
        if (!block)
            return ReportError(29, body->line, SE_UNEXPECTED, ctor.name);
        block->first = inits;
        if (superCall) {
            block->next = superCall->next;
            superCall->next = block;
        } else {
            block->next = body;
            body = block;
        }
    }
    // The first statement may have changed, so the record must take the new head; method->body on
    // the node keeps the old one.
    ctor.tree = body;
    return 0;
}

int32_t CScriptCompiler::CheckStatements(Node* first) {
    for (Node* statement = first; statement; statement = statement->next)
        if (const int32_t code = CheckStatement(statement))
            return code;
    return 0;
}

// The type must be boolean itself: "while (1)" is an error, as an int is not converted.
int32_t CScriptCompiler::CheckCondition(ExprNode* cond) {
    if (const int32_t code = TypeExpression(cond))
        return code;
    return cond->type == kTypeBoolean ? 0 : ReportError(30, cond->line, SE_CONDITION_NOT_BOOLEAN);
}

// The previous value is put back rather than false, so that a break after an inner loop still
// counts as inside the outer one. A loop without a body is allowed.
int32_t CScriptCompiler::CheckLoopBody(Node* body) {
    const bool outer = m_inLoop;
    m_inLoop = true;
    const int32_t code = body ? CheckStatement(body) : 0;
    m_inLoop = outer;
    return code;
}

// Only blocks and catch clauses open a scope. A variable declared in an unbraced body of an if or
// a loop therefore belongs to the surrounding scope.
int32_t CScriptCompiler::CheckStatement(Node* statement) {
    switch (statement->kind) {
    case NodeKind::VarDecl: return DeclareLocals(static_cast<VarDeclNode*>(statement));
    case NodeKind::Block: {
        m_scopes.PushBlockScope();
        const int32_t code = CheckStatements(static_cast<BlockNode*>(statement)->first);
        m_scopes.PopScope();
        return code;
    }
    case NodeKind::If: {
        auto* node = static_cast<IfNode*>(statement);
        if (const int32_t code = CheckCondition(node->cond))
            return code;
        if (const int32_t code = node->then ? CheckStatement(node->then) : 0)
            return code;
        return node->otherwise ? CheckStatement(node->otherwise) : 0;
    }
    case NodeKind::While:
    case NodeKind::DoWhile: {
        auto* node = static_cast<LoopNode*>(statement);
        // The condition of a do loop is also checked before the body, so with errors in both, the
        // one in the condition is reported.
        if (const int32_t code = CheckCondition(node->cond))
            return code;
        return CheckLoopBody(node->body);
    }
    case NodeKind::For: {
        auto* node = static_cast<ForNode*>(statement);
        // No scope is opened for the loop, so its variable is declared in the surrounding scope
        // and can still be found after the loop. Condition and update may both be absent.
        int32_t code = node->init ? DeclareLocals(node->init) : 0;
        if (!code && node->cond)
            code = CheckCondition(node->cond);
        if (!code && node->update)
            code = TypeExpression(node->update);
        return code ? code : CheckLoopBody(node->body);
    }
    case NodeKind::Break:
    case NodeKind::Continue: return m_inLoop ? 0 : ReportError(31, statement->line, SE_BREAK_OUTSIDE_LOOP);
    case NodeKind::Return: {
        // The value's type is not compared with the method's return type.
        ExprNode* value = static_cast<ReturnNode*>(statement)->value;
        return value ? TypeExpression(value) : 0;
    }
    case NodeKind::Try: {
        auto* node = static_cast<TryNode*>(statement);
        if (const int32_t code = CheckStatement(node->block))
            return code;
        for (CatchNode* c = node->catches; c; c = c->nextCatch) {
            // The parameter gets a scope around the catch block, so it is gone before the next
            // clause is checked.
            m_scopes.PushBlockScope();
            int32_t code = DeclareLocals(c->param);
            if (!code)
                code = CheckStatement(c->block);
            m_scopes.PopScope();
            if (code)
                return code;
        }
        return 0;
    }
    case NodeKind::Throw: return TypeExpression(static_cast<ThrowNode*>(statement)->expr);
    case NodeKind::Expression: return TypeExpression(static_cast<ExprNode*>(statement));
    default: return ReportError(32, statement->line, SE_UNEXPECTED);
    }
}

// Object and reference types are assignable both ways. The direction from Object is what lets null
// through, since TypeExpression gives null the type Object; it also admits an Object value for any
// reference type without a cast.
bool CScriptCompiler::IsAssignable(uint16_t target, uint16_t source) const {
    return source == target || m_classes.IsSubclassOf(source, target) ||
           (source == kTypeObject && IsReferenceType(target)) ||
           (target == kTypeObject && IsReferenceType(source));
}

// Takes the first entry of the method table whose name, argument count and types fit; no closest
// match is sought. If two overloads both accept the arguments, their order in the table decides. A
// null owner, as for a target whose type has no class, gives null.
const MethodInfo* CScriptCompiler::FindCallableMethod(const CClass* owner, std::string_view name,
                                                      std::span<const uint16_t> args) const {
    if (!owner)
        return nullptr;
    for (const MethodInfo* method : owner->MethodTable()) {
        if (!method || method->name != name || method->params.size() != args.size())
            continue;
        bool fits = true;
        for (size_t i = 0; i < args.size() && fits; ++i)
            fits = IsAssignable(method->params[i], args[i]);
        if (fits)
            return method;
    }
    return nullptr;
}

CScriptCompiler::Lookup CScriptCompiler::LookupName(std::string_view name) const {
    const CClass* current = m_scopes.CurrentClass();
    // super is the same variable as this, seen with the type of the super class. Where there is no
    // "this", the recursive lookup fails and its code is passed on.
    if (name == "super" && current && current->Super()) {
        Lookup self = LookupName("this");
        if (!self.code)
            self.type = current->Super()->Index();
        return self;
    }
    const FieldInfo* field = nullptr;
    // The scopes ask this callback about a class, and it leaves the field it finds in the variable
    // outside. A returned entry is a variable and is preferred to a field.
    const VarEntry* entry = m_scopes.Lookup(name, [&](const CClass* owner) {
        field = owner->FindField(name);
        return field != nullptr;
    });
    Lookup result;
    if (entry) {
        result.type = entry->type;
        result.index = entry->index;
        result.isStatic = entry->isStatic;
    } else if (field) {
        // A static method has no object whose field it could read. The code is set, but the other
        // values are still filled in, so callers must test the code first.
        const MethodInfo* method = m_scopes.CurrentMethod();
        if (method && method->isStatic && !field->isStatic)
            result.code = SE_STATIC_CONTEXT;
        result.type = field->type;
        result.index = uint16_t(field->slot);
        result.isStatic = field->isStatic;
        result.member = true;
    } else {
        result.code = name == "this" || name == "super" ? SE_NO_THIS : SE_UNDECLARED_TYPE;
    }
    return result;
}

// Makes a typed "this" node for calls and fields that leave it out. It sets code in both cases and
// returns null exactly when code is not 0, as in a static method.
NameExpr* CScriptCompiler::ThisExpr(int32_t line, int32_t& code) {
    auto* self = NewExprNode<NameExpr>(m_arena, ExprKind::Name, line);
    if (!self) {
        code = ReportError(33, line, SE_UNEXPECTED, "this");
        return nullptr;
    }
    self->name = "this";
    bool isClassName = false;
    code = TypeName(self, false, isClassName);
    return code ? nullptr : self;
}

// Types a dotted name from the left: for a.b.c the recursion reaches a first, then looks up b in
// the type of a and c in the type of b. A class name is accepted only in front of a dot, and
// isClassName tells the caller that no object stands there.
int32_t CScriptCompiler::TypeName(NameExpr* expr, bool asQualifier, bool& isClassName) {
    isClassName = false;
    if (expr->qualifier) {
        bool qualifierIsClass = false;
        if (const int32_t code = TypeName(expr->qualifier, true, qualifierIsClass))
            return code;
        const CClass* owner = m_classes.GetClass(size_t(expr->qualifier->type));
        const FieldInfo* field = owner ? owner->FindField(expr->name) : nullptr;
        if (!field)
            return ReportError(34, expr->line, SE_UNDECLARED_MEMBER, expr->name);
        // Through a class name only static fields can be reached; through an object both kinds
        // can.
        if (qualifierIsClass && !field->isStatic)
            return ReportError(35, expr->line, SE_STATIC_CONTEXT, expr->name);
        expr->type = field->type;
        expr->slot = field->slot;
        expr->isStatic = field->isStatic;
        return 0;
    }
    const Lookup found = LookupName(expr->name);
    if (!found.code) {
        expr->type = found.type;
        expr->slot = found.index;
        expr->isStatic = found.isStatic;
        // A bare instance field x is rewritten to this.x, so that a typed instance field carries a
        // qualifier in either spelling.
        if (found.member && !found.isStatic) {
            int32_t code = 0;
            expr->qualifier = ThisExpr(expr->line, code);
            if (code)
                return code;
        }
        return 0;
    }
    // Class names come last, so a variable or field with the same name hides the class.
    if (const CClass* named = m_classes.FindClass(expr->name)) {
        expr->type = named->Index();
        expr->isStatic = true;
        isClassName = true;
        return asQualifier ? 0 : ReportError(36, expr->line, SE_CLASS_NOT_VARIABLE, expr->name);
    }
    // The text is formatted with SE_UNDECLARED_MEMBER, while the code returned is the one
    // LookupName gave, such as SE_NO_THIS.
    ReportError(37, expr->line, SE_UNDECLARED_MEMBER, expr->name);
    return found.code;
}

// Runs before the method is looked up, because overloads are chosen by these types. Arguments are
// typed from left to right, and the first error stops the rest.
int32_t CScriptCompiler::TypeArguments(ExprNode* first, std::vector<uint16_t>& types) {
    for (ExprNode* arg = first; arg; arg = static_cast<ExprNode*>(arg->next)) {
        if (const int32_t code = TypeExpression(arg))
            return code;
        types.push_back(uint16_t(arg->type));
    }
    return 0;
}

// Gives the node its type and binds names, calls and constructors to slots, working from the
// operands up. Parents read the type of a child only after this has returned 0 for it.
int32_t CScriptCompiler::TypeExpression(ExprNode* expr) {
    switch (expr->op) {
    case ExprKind::Int: expr->type = kTypeInt; return 0;
    case ExprKind::Bool: expr->type = kTypeBoolean; return 0;
    // null has no type of its own; IsAssignable lets Object into any reference type.
    case ExprKind::Null: expr->type = kTypeObject; return 0;
    case ExprKind::String: expr->type = kTypeString; return 0;
    case ExprKind::New: {
        auto* node = static_cast<NewExpr*>(expr);
        const CClass* created = m_classes.FindClass(node->className);
        if (!created)
            return ReportError(38, expr->line, SE_UNDECLARED_TYPE, node->className);
        std::vector<uint16_t> args;
        if (const int32_t code = TypeArguments(node->args, args))
            return code;
        // Constructors are looked up under the class's own name, so an inherited one, which has
        // another name, does not match.
        const MethodInfo* ctor = FindCallableMethod(created, created->Name(), args);
        if (!ctor)
            return ReportError(39, expr->line, SE_UNDECLARED_METHOD, node->className);
        node->ctorSlot = ctor->slot;
        expr->type = created->Index();
        return 0;
    }
    case ExprKind::Cast: {
        auto* node = static_cast<CastExpr*>(expr);
        const uint16_t target = ResolveType(node->typeName);
        if (!target)
            return ReportError(40, expr->line, SE_UNDECLARED_TYPE, node->typeName);
        if (const int32_t code = TypeExpression(node->operand))
            return code;
        const auto source = uint16_t(node->operand->type);
        // A cast to the operand's own type is refused too.
        if (!m_classes.IsSubclassOf(source, target) && !m_classes.IsSubclassOf(target, source))
            return ReportError(41, expr->line, SE_CANNOT_CONVERT,
                               ConversionDetail(TypeText(source), TypeText(target)));
        expr->type = target;
        return 0;
    }
    case ExprKind::Name: {
        bool isClassName = false;
        return TypeName(static_cast<NameExpr*>(expr), false, isClassName);
    }
    case ExprKind::Call: return TypeMethodCall(static_cast<CallExpr*>(expr));
    case ExprKind::Assign: {
        auto* node = static_cast<BinaryExpr*>(expr);
        if (const int32_t code = TypeExpression(node->left))
            return code;
        if (const int32_t code = TypeExpression(node->right))
            return code;
        const auto target = uint16_t(node->left->type), source = uint16_t(node->right->type);
        if (!IsAssignable(target, source))
            return ReportError(42, expr->line, SE_CANNOT_CONVERT,
                               ConversionDetail(TypeText(source), TypeText(target)));
        // An assignment has the type of its left side, so in "a = b = c" the value for a is
        // checked with the type of b.
        expr->type = target;
        return 0;
    }
    case ExprKind::LessEqual:
    case ExprKind::GreaterEqual:
    case ExprKind::Less:
    case ExprKind::Greater:
    case ExprKind::Equal:
    case ExprKind::NotEqual:
    case ExprKind::PostIncrement:
    case ExprKind::PostDecrement:
    case ExprKind::AddAssign:
    case ExprKind::SubAssign:
    case ExprKind::Add:
    case ExprKind::Sub:
    case ExprKind::Mul:
    case ExprKind::Div:
    case ExprKind::And:
    case ExprKind::Or: return TypeBinary(static_cast<BinaryExpr*>(expr));
    // These two kinds have no typing rule and end in the error below.
    case ExprKind::Constant:
    case ExprKind::StaticInit: break;
    }
    return ReportError(43, expr->line, SE_UNEXPECTED);
}

// Both operands first, left before right; then the rules in this order: equality, a String on the
// left, and the operator's own rule.
int32_t CScriptCompiler::TypeBinary(BinaryExpr* expr) {
    if (const int32_t code = TypeExpression(expr->left))
        return code;
    // The postfix operators have no right operand; its type then counts as 0.
    if (expr->right)
        if (const int32_t code = TypeExpression(expr->right))
            return code;
    const auto left = uint16_t(expr->left->type);
    const auto right = expr->right ? uint16_t(expr->right->type) : uint16_t(0);
    const int32_t line = expr->line;
    const ExprKind op = expr->op;
    if (op == ExprKind::Equal || op == ExprKind::NotEqual) {
        // The right side must be assignable to the left. For a reference r, both "r == null" and
        // "null == r" pass, because Object fits in either direction.
        if (!IsAssignable(left, right))
            return ReportError(44, line, SE_OPERAND_MISMATCH);
        expr->type = kTypeBoolean;
        return 0;
    }
    // A String on the left allows only + with another String: "a" + 1 is a mismatch, and += is
    // refused like the other operators. For 1 + "a" the left side is an int, so the default rule
    // below reports the mismatch.
    if (left == kTypeString) {
        if (op != ExprKind::Add)
            return ReportError(45, line, SE_OPERAND_INT);
        if (right != kTypeString)
            return ReportError(46, line, SE_OPERAND_MISMATCH);
        expr->type = kTypeString;
        return 0;
    }
    switch (op) {
    case ExprKind::And:
    case ExprKind::Or:
        if (left != kTypeBoolean)
            return ReportError(47, line, SE_OPERAND_BOOLEAN);
        if (right != kTypeBoolean)
            return ReportError(48, line, SE_OPERAND_MISMATCH);
        expr->type = kTypeBoolean;
        return 0;
    // Needs a case of its own, as the default rule compares two operands. Only a name can be
    // changed in place, so "f()++" is refused.
    case ExprKind::PostIncrement:
    case ExprKind::PostDecrement:
        if (expr->left->op != ExprKind::Name)
            return ReportError(49, line, SE_NOT_A_VARIABLE);
        expr->type = left;
        return 0;
    default: {
        // Both sides must be int or both boolean. If not, the left side selects the message: "1 +
        // true" gives SE_OPERAND_MISMATCH, "true + 1" gives SE_OPERAND_INT.
        const bool fits = left == right && (left == kTypeInt || left == kTypeBoolean);
        if (!fits)
            return ReportError(50, line, left != kTypeInt ? SE_OPERAND_INT : SE_OPERAND_MISMATCH);
        const bool comparison = op == ExprKind::LessEqual || op == ExprKind::GreaterEqual ||
                                op == ExprKind::Less || op == ExprKind::Greater;
        // "1 < 2" is boolean, "1 + 2" keeps the operands' type int.
        expr->type = comparison ? uint16_t(kTypeBoolean) : left;
        return 0;
    }
    }
}

// Types the arguments, finds the class to search, picks the method and then settles on which
// object it is called. Arguments come first because both the super case and the ordinary case
// choose by their types.
int32_t CScriptCompiler::TypeMethodCall(CallExpr* call) {
    std::vector<uint16_t> args;
    if (const int32_t code = TypeArguments(call->args, args))
        return code;
    const CClass* current = m_scopes.CurrentClass();
    const CClass* searched = current;
    bool throughClassName = false;
    if (call->target) {
        int32_t code = 0;
        // A name may be a class here, as in A.f(), which TypeExpression would refuse;
        // throughClassName remembers that case.
        if (call->target->op == ExprKind::Name)
            code = TypeName(static_cast<NameExpr*>(call->target), true, throughClassName);
        else
            code = TypeExpression(call->target);
        if (code)
            return code;
        searched = m_classes.GetClass(size_t(call->target->type));
    }
    const int32_t line = call->line;
    int32_t code = 0;
    if (call->name == "super") {
        // Nodes are compared, not positions, so a super call nested in another expression or
        // standing later in the body is refused.
        if (call != m_ctorFirst || call->target)
            return ReportError(51, line, SE_SUPER_NOT_FIRST, call->name);
        const CClass* super = current ? current->Super() : nullptr;
        // Without a super class, a plain super() is allowed and does nothing, but there is no
        // constructor that could take arguments.
        if (!super) {
            if (!args.empty())
                return ReportError(52, line, SE_NO_SUCH_CONSTRUCTOR, call->name);
            call->slot = -1; // compiles to nothing
            call->type = kTypeVoid;
            return 0;
        }
        const MethodInfo* ctor = FindCallableMethod(super, super->Name(), args);
        if (!ctor)
            return ReportError(53, line, SE_NO_SUCH_CONSTRUCTOR, call->name);
        call->target = ThisExpr(line, code);
        if (code)
            return code;
        // The constructor is called on the current object, but its slot belongs to the super
        // class, so that class is recorded with the call.
        call->explicitClass = super->Index();
        call->isStatic = false;
        call->slot = ctor->slot;
        call->type = ctor->returnType;
        return 0;
    }
    const MethodInfo* method = FindCallableMethod(searched, call->name, args);
    if (!method)
        return ReportError(54, line, SE_UNDECLARED_METHOD, call->name);
    call->isStatic = method->isStatic;
    // Stays 0 for an ordinary call on an object. It names the class for static calls, calls
    // through super and calls through a class name.
    call->explicitClass = 0;
    // NOLINTNEXTLINE(bugprone-branch-clone): a static call and one through super bind alike
    if (method->isStatic) {
        call->explicitClass = searched->Index();
    } else if (throughClassName) {
        // In a class B that extends A, "A.f()" with a non-static f means A's version called on the
        // current object. The class name is then replaced by "this", since it is not a value; a
        // class not derived from A has no such object.
        if (!current || !m_classes.IsSubclassOf(current->Index(), searched->Index()))
            return ReportError(55, line, SE_STATIC_CONTEXT, call->name);
        call->explicitClass = searched->Index();
        call->target = ThisExpr(line, code);
    } else if (!call->target) {
        call->target = ThisExpr(line, code);
    } else if (IsNamed(call->target, "super")) {
        call->explicitClass = searched->Index();
    }
    // Catches a failed ThisExpr from either branch above, for example a bare call to a non-static
    // method inside a static one.
    if (code)
        return code;
    call->slot = method->slot;
    call->type = method->returnType;
    return 0;
}

// Runs after CompileClasses for the same file, since the builder needs typed trees and finished
// constructors. Methods without a tree are passed over. Field initialisers are not built
// separately, as they already stand in the constructors.
int32_t CScriptCompiler::BuildCode(ClassNode* root, IStatementBuilder& builder) {
    for (ClassNode* node = root; node; node = static_cast<ClassNode*>(node->next)) {
        CClass* owner = ClassOf(node);
        if (!owner)
            return ReportError(56, node->line, SE_UNEXPECTED, node->name);
        for (const auto& method : owner->Methods()) {
            if (!method->tree)
                continue;
            if (const int32_t code = builder.BuildBody(*this, method->tree, method->body))
                return code;
        }
    }
    return 0;
}

// Without static initialisers there is no tree, and success is returned without calling the
// builder.
int32_t CScriptCompiler::BuildStaticInitialiser(IStatementBuilder& builder) {
    MethodInfo& init = m_classes.StaticInitialiser();
    return init.tree ? builder.BuildBody(*this, init.tree, init.body) : 0;
}
