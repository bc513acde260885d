#pragma once

// The engine's types: every type is a class of the class table, named by its 16-bit index. The compiler
// declares the script's classes, fields and methods here, the host registers its system classes and
// natives, and linking gives fields their slots and classes their method tables (overrides take the
// slot of the method they replace, so a call by slot is virtual).

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Node;
class CJObject;
class CSJVM;

// The built-in types, registered in this order when the table is made.
enum BuiltinType : uint16_t {
    kTypeNone = 0, // also the class of run-time error objects
    kTypeVoid = 1,
    kTypeChar = 2,
    kTypeBoolean = 3,
    kTypeShort = 4,
    kTypeInt = 5,
    kTypeObject = 6, // any object reference
    kTypeString = 7,
    kFirstUserType = 8,
};

// Indexes of 6 and up are references: their payload is an object handle, 0 being null.
constexpr bool IsReferenceType(uint16_t type) {
    return type >= kTypeObject;
}

// Class indexes are 16-bit: the table holds at most this many classes.
constexpr size_t kMaxClasses = 0xFFFF;
// A native takes at most this many parameters.
constexpr size_t kMaxNativeParams = 32;

struct JValue {
    int32_t value = 0; // integer, boolean 0/1 or object handle
    uint16_t type = 0;
};

// Every host function has this one signature: the engine and the frame's values (this first for an
// instance method, then the arguments, each tagged with its declared type).
using NativeEntry = int32_t (*)(CSJVM& engine, std::span<const JValue> args);

struct FieldInfo {
    uint16_t type = 0;
    bool isStatic = false;
    int32_t slot = -1; // instance field: index in the object's values; static field: its static index
    std::string name;
};

struct MethodInfo {
    int32_t line = -1;
    int32_t slot = -1; // in the owning class's method table
    std::vector<uint16_t> params;
    uint16_t returnType = kTypeVoid; // a constructor's is void too
    bool isStatic = false;
    std::string name;
    Node* tree = nullptr; // the parse-tree body while the script is compiled
    NativeEntry native = nullptr;
    uint16_t body = 0; // the first statement record, 0 for none
    uint32_t id = 0;   // the compiler's number for the method, which names its static locals

    bool SameSignature(std::string_view otherName, std::span<const uint16_t> otherParams) const;
};

class CJObjectNewer {
public:
    virtual ~CJObjectNewer() = default;
    // A new object of the class, or of a host subclass of CJObject. The caller sets its class and values.
    virtual std::unique_ptr<CJObject> Create() = 0;
};

class CClass {
public:
    CClass(std::string_view name, uint16_t index, int32_t line, CJObjectNewer* newer, bool ownsNewer);
    CClass(const CClass&) = delete;
    CClass& operator=(const CClass&) = delete;
    virtual ~CClass();

    const std::string& Name() const { return m_name; }
    uint16_t Index() const { return m_index; }
    int32_t Line() const { return m_line; }
    CClass* Super() const { return m_super; }
    void SetSuper(CClass* super) { m_super = super; }

    // 3013 when the class or an ancestor has a field of that name.
    int32_t AddField(std::string_view name, uint16_t type, bool isStatic, uint16_t staticIndex);
    // The field of that name here or in the nearest ancestor that has one.
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<FieldInfo>& Fields() const { return m_fields; }

    // 3025 when an own method has the same signature; the record then stays with the caller.
    int32_t AddMethod(std::unique_ptr<MethodInfo>& method);
    // The first method-table entry with that signature.
    MethodInfo* FindMethod(std::string_view name, std::span<const uint16_t> params) const;
    bool HasConstructor() const;
    // The own constructor without parameters.
    MethodInfo* FindDefaultConstructor() const;
    const std::vector<std::unique_ptr<MethodInfo>>& Methods() const { return m_methods; }
    const std::vector<MethodInfo*>& MethodTable() const { return m_methodTable; }

    // The slot of a host method, or -1 when it clashes with an inherited one of another return type.
    // A 0 in params ends the list; at most 32 parameters count.
    int32_t RegisterNative(bool isStatic, std::string_view name, NativeEntry entry, uint16_t returnType,
                           std::span<const uint16_t> params = {});
    void AddDefaultConstructor();

    // The record whose tree is the list of the class's instance field initialisers.
    MethodInfo& FieldInitialisers() { return m_fieldInit; }
    const MethodInfo& FieldInitialisers() const { return m_fieldInit; }

    // Values in an object of the class: own fields and the ancestors', static ones included.
    int32_t ValueCount() const { return m_valueCount; }
    CJObjectNewer* Newer() const { return m_newer; }

private:
    friend class CClassTable;
    // The super class must be linked. 3024 with message set when an override changes the return type.
    int32_t Link(std::string& message);

    int32_t m_line;
    uint16_t m_index;
    CClass* m_super = nullptr;
    std::vector<std::unique_ptr<MethodInfo>> m_methods;
    std::vector<MethodInfo*> m_methodTable;
    MethodInfo m_fieldInit;
    std::vector<FieldInfo> m_fields;
    int32_t m_valueCount = 0;
    std::string m_name;
    CJObjectNewer* m_newer;
    bool m_ownsNewer;
};

class CClassTable {
public:
    // With the eight built-in types.
    CClassTable();

    // 3012 when a class of that name exists, 3015 when the table is full.
    int32_t AddClass(std::string_view name, int32_t line, CJObjectNewer* newer);
    CClass* FindClass(std::string_view name) const;
    // Null when the index has no class.
    CClass* GetClass(size_t index) const {
        return index < m_classes.size() ? m_classes[index].get() : nullptr;
    }
    size_t Count() const { return m_classes.size(); }

    // Whether base is on the super chain of derived, derived itself not counted.
    bool IsSubclassOf(uint16_t derived, uint16_t base) const;
    // The first static, parameterless "main" of a method table, by ascending class index.
    MethodInfo* FindEntryMethod() const;
    // Value counts, default constructors, field slots and method tables; every class after its super
    // class, whatever their order in the table. 3024 with message set when an override fails.
    int32_t Link(std::string& message);
    void InheritObjectNewers();

    // The record whose tree is the list of all static field initialisers.
    MethodInfo& StaticInitialiser() { return m_staticInit; }

    // Destroys the classes from index count on, and forgets the static initialiser.
    void RemoveClassesFrom(size_t count);

private:
    std::vector<std::unique_ptr<CClass>> m_classes;
    std::map<std::string, uint16_t, std::less<>> m_byName;
    MethodInfo m_staticInit;
};
