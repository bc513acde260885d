#pragma once

// The engine's insides, shared by the host interface, the interpreter and the collector.
//
// The interpreter does not recurse on the machine stack: statements, expressions and script calls are
// tasks on a heap-allocated task stack, so a call chain as deep as the depth limit costs no machine
// stack. Only a native that calls back into the engine nests, one interpreter loop per re-entry.
// Operands already computed wait on the temporaries stack, where the collector finds them.

#include "sjvm/compiler/batch_mem.h"
#include "sjvm/compiler/script_compiler.h"
#include "sjvm/compiler/statement_builder.h"
#include "sjvm/sjvm.h"

#include <map>
#include <vector>

struct StaticVar {
    bool initialised = false;
    uint16_t type = 0;
    int32_t value = 0;
};

// Control states.
enum Control : int32_t { kNormal = 0, kContinue = 1, kBreak = 2, kReturn = 3, kThrowing = 4 };

constexpr uint32_t kMaxCallDepth = 5000;
// A host entry or a native call is refused with the depth error when less machine stack is left.
constexpr size_t kStackReserve = 64 * 1024;

enum class TaskKind : uint8_t { Chain, Statement, Expression, Invoke };

struct Task {
    TaskKind kind;
    uint8_t phase;
    uint16_t record; // the statement or expression; Invoke: the class
    uint32_t a;      // per kind (see the interpreter)
    uint32_t b;
    uint32_t c;
};

struct CSJVM::State final : IGarbageCollector {
    State(CSJVM& owner, ISjvmDiagnostics& sink) : engine(owner), diagnostics(sink) {}

    CSJVM& engine;
    ISjvmDiagnostics& diagnostics;
    CClassTable classes;
    CStmtImage image;
    CObjectMgr objects{classes, this};
    CBatchMem arena;
    CScriptCompiler compiler{classes, arena, diagnostics};

    std::vector<JValue> values; // frames: this, arguments, locals
    std::vector<JValue> temps;  // operands computed and results of expressions under evaluation
    std::vector<Task> tasks;
    uint32_t frameBase = 0;
    int32_t returnValue = 0;
    uint32_t depth = 0;
    int32_t control = kNormal;
    uint16_t thrownClass = 0;
    int32_t thrownObject = 0;
    std::vector<StaticVar> statics;
    std::map<int32_t, int32_t> pins;
    size_t literalCount = 0; // handles 1 to this are the literals' String objects

    size_t sealedClasses = kFirstUserType;
    size_t sealedStatics = 0;
    bool sealed = false;

    bool callFailed = false; // how the latest host call ended
    int entries = 0;         // host calls in progress, nested ones through natives included
    uintptr_t stackLow = 0;  // of the thread of the outermost host call
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Endless scripts are their author's to write; fuzzing builds end them so that each input stays quick.
    uint64_t steps = 0;
#endif

    // Empty stacks, depth 0, nothing pending.
    void ClearExecution();

    // Interpreter.
    void Execute(uint16_t chain);
    // The method in the slot of the class over the frame from frameStart (this, then the arguments);
    // its result.
    int32_t Invoke(uint16_t classIndex, int32_t slot, size_t frameStart);
    void RuntimeError(std::wstring_view message);
    bool Assignable(uint16_t source, uint16_t target) const;
    const wchar_t* StringText(int32_t handle) const;

    // Collector.
    void CollectGarbage() override;

private:
    void Loop(size_t base);
    void Push(TaskKind kind, uint16_t record, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0) {
        tasks.push_back({kind, 0, record, a, b, c});
    }
    void PushTemp(int32_t value, uint16_t type) {
        temps.push_back({value, type});
    }
    int32_t PopTemp() {
        const int32_t value = temps.empty() ? 0 : temps.back().value;
        if (!temps.empty())
            temps.pop_back();
        return value;
    }
    void StepChain(Task& task);
    void StepStatement(Task& task, const StmtRecord& record);
    void StepExpression(Task& task, const StmtRecord& record);
    void StepInvoke(Task& task);
    // The return value checked, the frame removed, the caller's frame back; the task ends.
    void FinishCall(const MethodInfo& method, size_t frameStart);
    int32_t CallNative(const MethodInfo& method, size_t frameStart);
    // Whether the value may stand where a value of the type is declared; raises the conversion error
    // when a real object of another kind is given.
    bool CheckKind(JValue& value, uint16_t type);
    void ConversionError(uint16_t from, uint16_t to);
    // The variable that a variable record names (the object's handle for a member), or null.
    int32_t* Variable(const StmtRecord& variable, int32_t handle);
    bool IsMember(const StmtRecord& variable) const {
        return !variable.isStatic && variable.object;
    }
    int32_t Operator(const StmtRecord& record, int32_t left, int32_t right);
};
