#pragma once

// Script objects and the object table that hands out their handles. Handle 0 stands for null; the
// string literals of the built script take handles 1 to N; other objects take the lowest freed handle
// or a new one after them.

#include "sjvm/runtime/class_model.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CJObject {
public:
    CJObject() = default;
    CJObject(const CJObject&) = delete;
    CJObject& operator=(const CJObject&) = delete;
    virtual ~CJObject() = default;

    uint16_t classIndex = 0;
    std::vector<JValue> values; // one per instance value of the class
};

class CStrJObject final : public CJObject {
public:
    // An owning string: a copy of the text.
    explicit CStrJObject(std::wstring_view text);
    // A borrowing string: the text must outlive the object (the literal table).
    struct Borrow {};
    CStrJObject(const std::wstring& literal, Borrow) : m_text(literal.c_str()) { classIndex = kTypeString; }

    const wchar_t* Text() const { return m_text; }
    bool Owns() const { return m_text == m_own.c_str(); }

private:
    std::wstring m_own;
    const wchar_t* m_text;
};

// Run when the object table decides that a collection is due, before the new object exists.
class IGarbageCollector {
public:
    virtual void CollectGarbage() = 0;

protected:
    ~IGarbageCollector() = default;
};

class CObjectMgr {
public:
    // Objects made since the last collection, after which the next creation collects first; once more
    // objects than this survive a collection, as many as survived, so that collecting stays linear in
    // the objects made however many live.
    static constexpr uint32_t kCollectEvery = 1000;

    explicit CObjectMgr(const CClassTable& classes, IGarbageCollector* collector = nullptr)
        : m_classes(classes), m_collector(collector) {
        m_objects.resize(1);
    }

    // The handle of a new object of the class with its fields typed, 0 when the class does not exist.
    int32_t NewObject(uint16_t classIndex);
    // The handle of a new owning String object. Never collects.
    int32_t NewString(std::wstring_view text);
    // Null for 0, a negative handle or one past the table.
    CJObject* GetObject(int32_t handle) const;
    // Borrowing String objects at handles 1 to N for the N literals, in order; the table is cut to them.
    void AddStringConstants(const std::deque<std::wstring>& literals);
    // Destroys every object; only the null entry stays.
    void Clear();

    // For the collector: the table by handle and the free handles, lowest first.
    std::vector<std::unique_ptr<CJObject>>& Table() { return m_objects; }
    std::deque<int32_t>& FreeHandles() { return m_free; }

private:
    int32_t Store(std::unique_ptr<CJObject> object);

    const CClassTable& m_classes;
    IGarbageCollector* m_collector;
    std::vector<std::unique_ptr<CJObject>> m_objects;
    std::deque<int32_t> m_free;
    uint32_t m_allocations = 0;
    size_t m_survivors = 0; // objects in the table after the last collection
};
