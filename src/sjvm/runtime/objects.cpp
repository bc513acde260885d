/*
 * Creates the engine's objects and recycles their handles. NewObject first lets the collector run
 * if it is due, then builds and types the object, and takes a handle last, so a collection never
 * meets the half-built newcomer. Strings go straight to Store and neither count towards a
 * collection nor start one.
 */
#include "sjvm/runtime/objects.h"

#include <algorithm>

// m_text can point into m_own because m_own is declared first and so is already constructed.
CStrJObject::CStrJObject(std::wstring_view text) : m_own(text), m_text(m_own.c_str()) {
    classIndex = kTypeString;
}

int32_t CObjectMgr::NewObject(uint16_t classIndex) {
    const CClass* type = m_classes.GetClass(classIndex);
    if (!type)
        return 0;
    // With few survivors, creations 1 to 1000 pass and the 1001st collects; with 5000 survivors it
    // is the 5001st.
    if (++m_allocations > std::max<size_t>(kCollectEvery, m_survivors)) {
        m_allocations = 0;
        if (m_collector) {
            m_collector->CollectGarbage();
            m_survivors = m_objects.size() - m_free.size();
        }
    }
    std::unique_ptr<CJObject> object = type->Newer() ? type->Newer()->Create() : nullptr;
    if (!object)
        object = std::make_unique<CJObject>();
    object->classIndex = classIndex;
    object->values.assign(size_t(std::max(type->ValueCount(), 0)), JValue{});
    for (const CClass* c = type; c; c = c->Super())
        for (const FieldInfo& field : c->Fields())
            if (!field.isStatic && size_t(field.slot) < object->values.size())
                object->values[size_t(field.slot)].type = field.type;
    return Store(std::move(object));
}

int32_t CObjectMgr::NewString(std::wstring_view text) {
    return Store(std::make_unique<CStrJObject>(text));
}

int32_t CObjectMgr::Store(std::unique_ptr<CJObject> object) {
    if (!m_free.empty()) {
        const int32_t handle = m_free.front();
        m_free.pop_front();
        m_objects[size_t(handle)] = std::move(object);
        return handle;
    }
    m_objects.push_back(std::move(object));
    return int32_t(m_objects.size() - 1);
}

CJObject* CObjectMgr::GetObject(int32_t handle) const {
    if (handle <= 0 || size_t(handle) >= m_objects.size())
        return nullptr;
    return m_objects[size_t(handle)].get();
}

void CObjectMgr::AddStringConstants(const std::deque<std::wstring>& literals) {
    m_objects.resize(literals.size() + 1);
    // Old free handles may name literal entries or lie past the cut table, so Store must not reuse
    // them.
    m_free.clear();
    for (size_t i = 0; i < literals.size(); ++i)
        m_objects[i + 1] = std::make_unique<CStrJObject>(literals[i], CStrJObject::Borrow{});
}

void CObjectMgr::Clear() {
    m_objects.resize(1);
    m_free.clear();
    m_allocations = 0;
    m_survivors = 0;
}
