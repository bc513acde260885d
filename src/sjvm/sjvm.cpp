/*
 * Carries the host's calls into the engine's shared State and keeps C++ exceptions from reaching
 * the host. Build turns files into trees and the trees into statement records; Run prepares
 * statics and literals and executes them; later events enter through CallFromHost. Both ways into
 * execution hold a CHostCall, whose entry count makes Build, Run and Reset refuse to work under a
 * running script. Script failures travel separately, as the control state and thrown object in
 * State, and show up in CallFailed.
 */
#include "sjvm/sjvm.h"

#include "base/result_codes.h"
#include "base/utf.h"
#include "sjvm/compiler/parser.h"
#include "sjvm/compiler/script_errors.h"
#include "sjvm/machine.h"
#include "sjvm/runtime/engine_state.h"

#include <algorithm>
#include <exception>

namespace {

// One host call: notes the stack of the outermost one, and puts the engine back as it found it when the
// call ends by running out of memory. A nested call (from a native) ends its own exception only.
class CHostCall {
public:
    // The count is raised while the old value is tested: the outermost call sees 0 and measures
    // the machine stack, while a call made by a native sees 1 or more and keeps the outer limit.
    // The saved values must be taken before the caller resets the control state.
    explicit CHostCall(CSJVM::State& state)
        : m_state(state), m_tasks(state.tasks.size()), m_values(state.values.size()),
          m_temps(state.temps.size()), m_frameBase(state.frameBase), m_depth(state.depth),
          m_control(state.control), m_thrownClass(state.thrownClass), m_thrownObject(state.thrownObject),
          m_nested(state.entries++ > 0) {
        if (!m_nested)
            state.stackLow = MachineStackLow();
    }
    CHostCall(const CHostCall&) = delete;
    CHostCall& operator=(const CHostCall&) = delete;
    // The failure flag is read before the control state is restored, otherwise a nested call would
    // report the outer call's state. After a nested call the outer script continues with the
    // pending exception it had before, if any. An outermost call leaves its exception in place,
    // and the next CallFromHost drops it.
    ~CHostCall() {
        m_state.callFailed = m_failed || m_state.control == kThrowing;
        --m_state.entries;
        if (m_nested) {
            m_state.control = m_control;
            m_state.thrownClass = m_thrownClass;
            m_state.thrownObject = m_thrownObject;
        }
    }

    bool StackLeft() const { return MachineStackLeft(m_state.stackLow) >= kStackReserve; }
    // The minimum makes each resize a cut and never a growth: if a stack is already shorter than
    // at entry it stays so, and no memory is asked for while handling its shortage. The saved
    // frame base and depth then match the stacks again.
    void Unwind() {
        m_failed = true;
        m_state.tasks.resize(std::min(m_state.tasks.size(), m_tasks));
        m_state.values.resize(std::min(m_state.values.size(), m_values));
        m_state.temps.resize(std::min(m_state.temps.size(), m_temps));
        m_state.frameBase = m_frameBase;
        m_state.depth = m_depth;
    }

private:
    CSJVM::State& m_state;
    size_t m_tasks, m_values, m_temps;
    uint32_t m_frameBase, m_depth;
    int32_t m_control;
    uint16_t m_thrownClass;
    int32_t m_thrownObject;
    bool m_nested;
    bool m_failed = false;
};

// Parse-tree pointers die with the arena at the end of every build.
void ForgetTrees(CClassTable& classes) {
    for (size_t i = 0; i < classes.Count(); ++i) {
        CClass* c = classes.GetClass(i);
        for (const auto& method : c->Methods())
            method->tree = nullptr;
        c->FieldInitialisers().tree = nullptr;
    }
    classes.StaticInitialiser().tree = nullptr;
}

// A class index of 0 selects the object's own class, which needs a live object; a given class is
// used as it is, also for static calls with handle 0. The stack check comes after the reset of the
// control state, so that the error it raises stays pending for the destructor to see.
int32_t CallFromHost(CSJVM::State& s, uint16_t classIndex, int32_t handle, int32_t slot,
                     std::initializer_list<JValue> args) {
    CHostCall call(s);
    try {
        // A pending exception left by an earlier call is dropped.
        s.control = kNormal;
        s.thrownClass = 0;
        s.thrownObject = 0;
        if (!call.StackLeft()) {
            s.RuntimeError(L"Call Method: Call stack deep reached MAX_CALL_STACK_DEEP.");
            return 0;
        }
        if (!classIndex) {
            const CJObject* object = s.objects.GetObject(handle);
            if (!object) {
                s.RuntimeError(L"Call method of this is null.");
                return 0;
            }
            classIndex = object->classIndex;
        }
        // The frame starts at the receiver if there is one. With 10 values on the stack, a call on
        // an object with two arguments puts the object at 10 and the arguments at 11 and 12;
        // without an object they take 10 and 11.
        const size_t frameStart = s.values.size();
        if (handle)
            s.values.push_back({handle, classIndex});
        s.values.insert(s.values.end(), args.begin(), args.end());
        return s.Invoke(classIndex, slot, frameStart);
    } catch (const std::exception&) {
        call.Unwind();
        return 0;
    }
}

} // namespace

CSJVM::CSJVM(ISjvmDiagnostics& diagnostics) : m_state(std::make_unique<State>(*this, diagnostics)) {}

CSJVM::~CSJVM() = default;

CClassTable& CSJVM::Classes() {
    return m_state->classes;
}

uint16_t CSJVM::GetClassIndex(std::string_view name) const {
    const CClass* c = m_state->classes.FindClass(name);
    return c ? c->Index() : 0;
}

std::string CSJVM::GetClassName(uint16_t index) const {
    const CClass* c = m_state->classes.GetClass(index);
    return c ? c->Name() : std::string();
}

// Reset cuts back to these two counts, so anything registered later is lost with the script.
void CSJVM::Seal() {
    State& s = *m_state;
    s.sealedClasses = s.classes.Count();
    s.sealedStatics = s.compiler.Scopes().StaticTypes().size();
    s.sealed = true;
}

int32_t CSJVM::Build(std::span<const std::wstring> files) {
    State& s = *m_state;
    if (s.entries)
        return SE_UNEXPECTED; // not from inside a call into the script
    int32_t code = 0;
    try {
        std::vector<std::string> sources(files.size());
        std::vector<ClassNode*> roots;
        for (size_t i = 0; i < files.size() && !code; ++i) {
            if (!ReadScriptFile(files[i], sources[i])) {
                s.diagnostics.Write(RC_OPEN_FILE_FAILED, 0, "Can't open file: " + Utf16ToUtf8(files[i]));
                code = RC_OPEN_FILE_FAILED;
                break;
            }
            ClassNode* root = nullptr;
            if (ParseScript(sources[i], s.arena, s.diagnostics, root) != kScriptParsed)
                code = SE_PARSE_FILE;
            roots.push_back(root);
        }
        // Compilation needs every tree, so a single file that fails to open or parse stops the
        // build before it.
        if (!code) {
            CStmtBuilder builder(s.image);
            code = s.compiler.Compile(roots, builder);
        }
    } catch (const std::exception&) {
        code = RC_OUT_OF_MEMORY;
    }
    // Reached on success, failure and lack of memory alike. The tree pointers are cleared before
    // the arena frees what they point to.
    ForgetTrees(s.classes);
    s.arena.FreeAll();
    return code;
}

int32_t CSJVM::Run() {
    State& s = *m_state;
    if (s.entries)
        return SE_UNEXPECTED;
    CHostCall call(s);
    try {
        s.ClearExecution();
        s.classes.InheritObjectNewers();
        const std::vector<uint16_t>& types = s.compiler.Scopes().StaticTypes();
        s.statics.assign(types.size(), StaticVar{});
        for (size_t i = 0; i < types.size(); ++i)
            s.statics[i].type = types[i];
        // The literals must have their handles before any code runs, because constant records
        // refer to them by handle. The objects borrow the compiler's texts.
        s.objects.AddStringConstants(s.compiler.Literals().Texts());
        s.literalCount = s.compiler.Literals().Texts().size();
        // Static initialisers run before the entry method is looked up, so their effects remain
        // even when there is none.
        if (const uint16_t init = s.classes.StaticInitialiser().body)
            s.Execute(init);
        const MethodInfo* entry = s.classes.FindEntryMethod();
        if (!entry || !entry->body)
            return SE_NO_ENTRY_POINT;
        s.frameBase = 0;
        s.Execute(entry->body);
        return 0;
    } catch (const std::exception&) {
        call.Unwind();
        return RC_OUT_OF_MEMORY;
    }
}

void CSJVM::Reset() {
    State& s = *m_state;
    if (s.entries)
        return;
    s.classes.RemoveClassesFrom(s.sealedClasses);
    s.statics.resize(std::min(s.statics.size(), s.sealedStatics));
    // Statics from before the seal keep their type but lose the value the last script gave them.
    for (StaticVar& variable : s.statics)
        variable = StaticVar{false, variable.type, 0};
    // String objects borrow the compiler's literal texts, so they go before the compiler is reset.
    s.objects.Clear();
    s.pins.clear();
    s.image.Clear();
    s.compiler.Reset();
    s.arena.FreeAll();
    s.ClearExecution();
    s.literalCount = 0;
}

CJObject* CSJVM::NewObject(uint16_t classIndex, int32_t& handle) {
    State& s = *m_state;
    handle = 0;
    // Primitive types have no objects. A failed creation leaves the handle at 0, for which the
    // lookup below returns null.
    if (!IsReferenceType(classIndex) || !s.classes.GetClass(classIndex))
        return nullptr;
    try {
        handle = s.objects.NewObject(classIndex);
    } catch (const std::exception&) {
        handle = 0;
    }
    return s.objects.GetObject(handle);
}

int32_t CSJVM::CallObjectMethod(uint16_t classIndex, int32_t handle, int32_t slot) {
    return CallFromHost(*m_state, classIndex, handle, slot, {});
}

int32_t CSJVM::CallObjectMethod(uint16_t classIndex, int32_t handle, int32_t slot, JValue arg) {
    return CallFromHost(*m_state, classIndex, handle, slot, {arg});
}

int32_t CSJVM::CallObjectMethod(uint16_t classIndex, int32_t handle, int32_t slot, JValue arg1, JValue arg2) {
    return CallFromHost(*m_state, classIndex, handle, slot, {arg1, arg2});
}

bool CSJVM::CallFailed() const {
    return m_state->callFailed;
}

void CSJVM::PinObject(int32_t handle) {
    try {
        // A first pin starts from 0. An object pinned twice needs two unpins before its entry
        // goes; unpinning a handle that has no entry does nothing.
        ++m_state->pins[handle];
    } catch (const std::exception&) {
        // left unpinned: out of memory ends the host's call here too
    }
}

void CSJVM::UnpinObject(int32_t handle) {
    auto& pins = m_state->pins;
    if (const auto found = pins.find(handle); found != pins.end() && --found->second <= 0)
        pins.erase(found);
}

CJObject* CSJVM::GetObject(int32_t handle) const {
    return m_state->objects.GetObject(handle);
}

const wchar_t* CSJVM::StringText(int32_t handle) const {
    return m_state->StringText(handle);
}

int32_t CSJVM::NewString(std::wstring_view text) {
    try {
        return m_state->objects.NewString(text);
    } catch (const std::exception&) {
        return 0;
    }
}

void CSJVM::RuntimeError(std::wstring_view message) {
    try {
        m_state->RuntimeError(message);
    } catch (const std::exception&) {
        m_state->control = kThrowing; // pending without its message
    }
}

const std::wstring& CSJVM::ErrorText() const {
    return m_state->compiler.ErrorText();
}

void CSJVM::CollectGarbage() {
    try {
        m_state->CollectGarbage();
    } catch (const std::exception&) {
        // nothing was freed
    }
}

CSJVM::Sizes CSJVM::GetSizes() const {
    State& s = *m_state;
    Sizes sizes;
    sizes.classes = s.classes.Count();
    sizes.objects = s.objects.Table().size();
    sizes.records = s.image.Count();
    sizes.literals = s.compiler.Literals().Texts().size();
    // Run sizes the run-time table, so after a build the compiler's list can be longer: with 2
    // statics in the table and 5 declared, the result is 5.
    sizes.statics = std::max(s.statics.size(), s.compiler.Scopes().StaticTypes().size());
    sizes.values = s.values.size();
    return sizes;
}
