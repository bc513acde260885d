/*
 * Holds the classes with their fields and methods, and turns declarations into slots. Classes are
 * added and given super classes first; then natives are registered or script methods added, and
 * CClassTable::Link settles the layout, ancestors before descendants. A method table starts as a
 * copy of the super class's table, so a slot means the same method, or its override, all the way
 * down the chain. MethodInfo records belong to the class that declares them, and the tables hold
 * plain pointers to them.
 */
#include "sjvm/runtime/class_model.h"

#include "sjvm/compiler/script_errors.h"

#include <algorithm>

namespace {

int32_t DoNothing(CSJVM&, std::span<const JValue>) {
    return 0;
}

// The position is the class index: "int" is the sixth entry and gets index 5, which must match
// kTypeInt.
const char* const kBuiltinNames[] = {"", "void", "char", "boolean", "short", "int", "__jobject", "String"};

} // namespace

bool MethodInfo::SameSignature(std::string_view otherName, std::span<const uint16_t> otherParams) const {
    return name == otherName && std::ranges::equal(params, otherParams);
}

CClass::CClass(std::string_view name, uint16_t index, int32_t line, CJObjectNewer* newer, bool ownsNewer)
    : m_line(line), m_index(index), m_name(name), m_newer(newer), m_ownsNewer(ownsNewer) {}

// A newer taken over from an ancestor is not owned, so it is deleted once, by the class it was
// added with.
CClass::~CClass() {
    if (m_ownsNewer)
        delete m_newer;
}

int32_t CClass::AddField(std::string_view name, uint16_t type, bool isStatic, uint16_t staticIndex) {
    if (FindField(name))
        return SE_REDEFINED_FIELD;
    // An instance field stays at slot -1 until Link knows how many values the ancestors have.
    m_fields.push_back({type, isStatic, isStatic ? int32_t(staticIndex) : -1, std::string(name)});
    return 0;
}

const FieldInfo* CClass::FindField(std::string_view name) const {
    for (const CClass* c = this; c; c = c->m_super)
        for (const FieldInfo& field : c->m_fields)
            if (field.name == name)
                return &field;
    return nullptr;
}

int32_t CClass::AddMethod(std::unique_ptr<MethodInfo>& method) {
    for (const auto& own : m_methods)
        if (own->SameSignature(method->name, method->params))
            return SE_DUPLICATE_METHOD;
    m_methods.push_back(std::move(method));
    return 0;
}

MethodInfo* CClass::FindMethod(std::string_view name, std::span<const uint16_t> params) const {
    for (MethodInfo* method : m_methodTable)
        if (method && method->SameSignature(name, params))
            return method;
    return nullptr;
}

bool CClass::HasConstructor() const {
    return std::ranges::any_of(m_methods, [&](const auto& method) { return method->name == m_name; });
}

MethodInfo* CClass::FindDefaultConstructor() const {
    for (const auto& method : m_methods)
        if (method->name == m_name && method->params.empty())
            return method.get();
    return nullptr;
}

int32_t CClass::RegisterNative(bool isStatic, std::string_view name, NativeEntry entry, uint16_t returnType,
                               std::span<const uint16_t> params) {
    auto method = std::make_unique<MethodInfo>();
    method->name = name;
    method->isStatic = isStatic;
    method->native = entry;
    method->returnType = returnType;
    // The limit is applied before the search for the ending 0, so entries past the 32nd are not
    // read.
    for (const uint16_t type : params.first(std::min(params.size(), kMaxNativeParams))) {
        if (type == 0)
            break;
        method->params.push_back(type);
    }
    // The inherited table is copied at the first native, so the super class must be set and have
    // its own natives registered before that.
    if (m_super && m_methodTable.empty())
        m_methodTable = m_super->m_methodTable;
    MethodInfo* inherited = FindMethod(method->name, method->params);
    if (inherited && inherited->returnType != returnType)
        return -1;
    MethodInfo* record = method.get();
    m_methods.push_back(std::move(method));
    if (inherited) {
        record->slot = inherited->slot;
        // The override replaces the pointer in this class's copy; the super class's table keeps
        // its own method.
        m_methodTable[size_t(record->slot)] = record;
    } else {
        record->slot = int32_t(m_methodTable.size());
        m_methodTable.push_back(record);
    }
    return record->slot;
}

// Takes a new slot without looking for an inherited match, and its native body does nothing.
void CClass::AddDefaultConstructor() {
    auto method = std::make_unique<MethodInfo>();
    method->name = m_name;
    method->returnType = kTypeNone;
    method->native = DoNothing;
    method->slot = int32_t(m_methodTable.size());
    m_methodTable.push_back(method.get());
    m_methods.push_back(std::move(method));
}

int32_t CClass::Link(std::string& message) {
    m_valueCount = int32_t(m_fields.size()) + (m_super ? m_super->m_valueCount : 0);
    // A constructor with parameters also counts, so a class that declares one gets no extra
    // parameterless constructor. As no method bears the class name here, AddMethod cannot find a
    // duplicate.
    if (!HasConstructor()) {
        auto ctor = std::make_unique<MethodInfo>();
        ctor->name = m_name;
        ctor->line = m_line;
        AddMethod(ctor);
    }
    const int32_t base = m_super ? m_super->m_valueCount : 0;
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (!m_fields[i].isStatic)
            m_fields[i].slot = base + int32_t(i);
    // System classes filled their tables as their natives were registered.
    if (!m_methodTable.empty())
        return 0;
    if (m_super)
        m_methodTable = m_super->m_methodTable;
    for (const auto& method : m_methods) {
        // AddMethod refuses equal signatures within a class, so a match here is inherited. If the
        // super class's table is f, g and this class declares g and h, g takes slot 1 and h slot
        // 2.
        if (MethodInfo* replaced = FindMethod(method->name, method->params)) {
            if (replaced->returnType != method->returnType) {
                message = "At class: " + m_name + ", line: " + std::to_string(method->line) + ".";
                // A table with entries counts as already filled at the top of Link, so a
                // half-built one must not remain.
                m_methodTable.clear();
                return SE_OVERRIDE_RETURN_TYPE;
            }
            method->slot = replaced->slot;
            m_methodTable[size_t(method->slot)] = method.get();
        } else {
            method->slot = int32_t(m_methodTable.size());
            m_methodTable.push_back(method.get());
        }
    }
    return 0;
}

CClassTable::CClassTable() {
    for (const char* name : kBuiltinNames)
        AddClass(name, -1, nullptr);
}

// On success the class owns the newer; on an error it stays with the caller.
int32_t CClassTable::AddClass(std::string_view name, int32_t line, CJObjectNewer* newer) {
    if (m_byName.contains(name))
        return SE_REDEFINED_TYPE;
    // The last class that fits has index 65534.
    if (m_classes.size() >= kMaxClasses)
        return SE_UNEXPECTED;
    const auto index = uint16_t(m_classes.size());
    m_classes.push_back(std::make_unique<CClass>(name, index, line, newer, newer != nullptr));
    m_byName.emplace(std::string(name), index);
    return 0;
}

CClass* CClassTable::FindClass(std::string_view name) const {
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : m_classes[found->second].get();
}

bool CClassTable::IsSubclassOf(uint16_t derived, uint16_t base) const {
    const CClass* d = GetClass(derived);
    if (!d || !GetClass(base))
        return false;
    for (const CClass* c = d->Super(); c; c = c->Super())
        if (c->Index() == base)
            return true;
    return false;
}

MethodInfo* CClassTable::FindEntryMethod() const {
    for (const auto& c : m_classes)
        for (const auto& method : c->Methods())
            if (method->name == "main" && method->params.empty() && method->isStatic &&
                std::ranges::find(c->MethodTable(), method.get()) != c->MethodTable().end())
                return method.get();
    return nullptr;
}

int32_t CClassTable::Link(std::string& message) {
    // Ancestors first, without recursion: a script may declare a long chain in any order.
    std::vector<bool> linked(m_classes.size());
    std::vector<CClass*> chain;
    for (const auto& c : m_classes) {
        // Super chains must be free of cycles, or this loop would not end. If C extends B and B
        // extends A, and C comes first in the table, C, B and A are pushed and then linked from
        // the back as A, B, C.
        for (CClass* up = c.get(); up && !linked[up->Index()]; up = up->Super())
            chain.push_back(up);
        for (; !chain.empty(); chain.pop_back()) {
            if (const int32_t code = chain.back()->Link(message))
                return code;
            linked[chain.back()->Index()] = true;
        }
    }
    return 0;
}

void CClassTable::InheritObjectNewers() {
    for (const auto& c : m_classes) {
        if (c->m_newer)
            continue;
        for (const CClass* up = c->Super(); up; up = up->Super())
            if (up->m_newer) {
                // The pointer is borrowed: m_ownsNewer stays false.
                c->m_newer = up->m_newer;
                break;
            }
    }
}

void CClassTable::RemoveClassesFrom(size_t count) {
    while (m_classes.size() > count) {
        // The name is erased first because it lives in the class that pop_back destroys. Removing
        // from the end keeps the remaining indexes equal to their positions.
        m_byName.erase(m_classes.back()->Name());
        m_classes.pop_back();
    }
    m_staticInit = MethodInfo{};
}
