#pragma once

// The compiler's declaration scopes: a class scope, inside it a method scope, inside that nested block
// scopes. Local variables get frame indexes that continue across nested blocks and are reused once a
// block closes; static variables get static indexes that live as long as the engine's compile state.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CClass;
struct MethodInfo;

struct VarEntry {
    uint16_t type = 0;
    uint16_t index = 0; // frame index, or static index of a static local
    bool isStatic = false;
};

// Who owns a static variable: a class (static fields, depth 0) or a method (static locals). Owners are
// named by numbers that the compiler gives them, never by addresses, so keys repeat from build to build.
enum class StaticOwner : char { Class = 'C', Method = 'M' };

class CVarDeclStack {
public:
    void PushClassScope(const CClass* owner);
    // ownerId names the method among all methods of the build, for the keys of its static locals.
    void PushMethodScope(const MethodInfo* owner, uint32_t ownerId);
    void PushBlockScope();
    void PopScope();
    // Drops every scope; the static variables stay.
    void Clear() { m_scopes.clear(); }
    size_t Depth() const { return m_scopes.size(); }

    // The owner of the innermost scope that has one, or null.
    const CClass* CurrentClass() const;
    const MethodInfo* CurrentMethod() const;

    // 0, SE_UNEXPECTED without an open scope, SE_REDEFINED_IDENTIFIER when the innermost scope has the
    // name already, SE_UNEXPECTED when frame indexes (16-bit) run out. The index goes to index.
    int32_t Declare(std::string_view name, uint16_t type, bool isStatic, uint16_t& index);

    // The innermost variable of that name, searching outward; a class scope's own fields are the
    // caller's: findField(class) is asked when the walk reaches a class scope and ends it when it returns
    // true. Null when no variable is found (findField may have been asked).
    template <class FindField>
    const VarEntry* Lookup(std::string_view name, FindField&& findField) const {
        for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
            if (const auto found = scope->variables.find(name); found != scope->variables.end())
                return &found->second;
            if (scope->ownerClass && findField(scope->ownerClass))
                return nullptr;
        }
        return nullptr;
    }

    // The static index of a key: a known key gives its index, a new one the next index.
    uint16_t StaticIndex(StaticOwner owner, uint32_t ownerId, size_t depth, std::string_view name,
                         uint16_t type);
    // The type of each static variable, by static index.
    const std::vector<uint16_t>& StaticTypes() const { return m_staticTypes; }
    // Forgets every scope and every static variable.
    void Reset();

private:
    struct Scope {
        const CClass* ownerClass = nullptr;
        const MethodInfo* ownerMethod = nullptr;
        uint32_t ownerId = 0;
        std::map<std::string, VarEntry, std::less<>> variables;
    };
    const Scope* InnermostMethodScope() const;

    std::vector<Scope> m_scopes;
    std::map<std::string, uint16_t, std::less<>> m_staticKeys;
    std::vector<uint16_t> m_staticTypes;
};
