/*
 * Keeps the open scopes as a stack and gives each declared variable its index. Declare derives a
 * local's frame index from the scopes open at that moment, while a static goes through
 * StaticIndex, whose key map and type list outlive the scopes and grow together.
 */
#include "sjvm/compiler/var_decl_stack.h"

#include "sjvm/compiler/script_errors.h"

#include <cstdio>

void CVarDeclStack::PushClassScope(const CClass* owner) {
    m_scopes.emplace_back();
    m_scopes.back().ownerClass = owner;
}

void CVarDeclStack::PushMethodScope(const MethodInfo* owner, uint32_t ownerId) {
    m_scopes.emplace_back();
    m_scopes.back().ownerMethod = owner;
    m_scopes.back().ownerId = ownerId;
}

void CVarDeclStack::PushBlockScope() {
    m_scopes.emplace_back();
}

void CVarDeclStack::PopScope() {
    if (!m_scopes.empty())
        m_scopes.pop_back();
}

const CClass* CVarDeclStack::CurrentClass() const {
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope)
        if (scope->ownerClass)
            return scope->ownerClass;
    return nullptr;
}

const CVarDeclStack::Scope* CVarDeclStack::InnermostMethodScope() const {
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope)
        if (scope->ownerMethod)
            return &*scope;
    return nullptr;
}

const MethodInfo* CVarDeclStack::CurrentMethod() const {
    const Scope* scope = InnermostMethodScope();
    return scope ? scope->ownerMethod : nullptr;
}

int32_t CVarDeclStack::Declare(std::string_view name, uint16_t type, bool isStatic, uint16_t& index) {
    if (m_scopes.empty())
        return SE_UNEXPECTED;
    Scope& innermost = m_scopes.back();
    if (innermost.variables.find(name) != innermost.variables.end())
        return SE_REDEFINED_IDENTIFIER;
    if (isStatic) {
        const Scope* method = InnermostMethodScope();
        index = StaticIndex(StaticOwner::Method, method ? method->ownerId : 0, m_scopes.size(), name, type);
    } else {
        // Everything declared inside the class scope counts, static locals included. Two
        // parameters and one variable in an open block give the next variable index 3.
        size_t count = 0;
        for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend() && !scope->ownerClass; ++scope)
            count += scope->variables.size();
        if (count > 0xFFFF)
            return SE_UNEXPECTED; // frame indexes are 16-bit
        index = uint16_t(count);
    }
    innermost.variables.emplace(std::string(name), VarEntry{type, index, isStatic});
    return 0;
}

uint16_t CVarDeclStack::StaticIndex(StaticOwner owner, uint32_t ownerId, size_t depth, std::string_view name,
                                    uint16_t type) {
    char prefix[32];
    // The owner number has a fixed width, so the parts cannot run together: method 18 at depth 3
    // with name n gives M0000001203n.
    std::snprintf(prefix, sizeof prefix, "%c%08X%02u", char(owner), unsigned(ownerId), unsigned(depth));
    std::string key = prefix;
    key += name;
    // The new index is the size of the type list before the push, so both stay in step. A known
    // key keeps its first type.
    const auto [entry, added] = m_staticKeys.emplace(std::move(key), uint16_t(m_staticTypes.size()));
    if (added)
        m_staticTypes.push_back(type);
    return entry->second;
}

void CVarDeclStack::Reset() {
    m_scopes.clear();
    m_staticKeys.clear();
    m_staticTypes.clear();
}
