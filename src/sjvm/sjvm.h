#pragma once

// The script engine as a host sees it: register system classes and their natives, seal them, then per
// script build, run, call its methods as events arrive, and reset. Everything runs on one thread; the
// engine is not re-entrant across threads, but natives may call back into it.

#include "sjvm/diagnostics.h"
#include "sjvm/runtime/class_model.h"
#include "sjvm/runtime/objects.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class CSJVM {
public:
    // With the eight built-in types, an empty stack and depth 0. Messages go to the sink.
    explicit CSJVM(ISjvmDiagnostics& diagnostics = StdoutDiagnostics());
    CSJVM(const CSJVM&) = delete;
    CSJVM& operator=(const CSJVM&) = delete;
    ~CSJVM();

    // Registration: AddClass, FindClass, then the class's AddDefaultConstructor and RegisterNative.
    CClassTable& Classes();
    // Exact, case-sensitive; 0 (the empty type) when no class has the name.
    uint16_t GetClassIndex(std::string_view name) const;
    // "" when the index has no class.
    std::string GetClassName(uint16_t index) const;
    // What is registered before this survives Reset.
    void Seal();

    // Build, Run and Reset are refused while a call into the script is in progress (from a native):
    // Build and Run then give 3015, Reset does nothing.
    // Parses and declares every file before compiling any body. 0, 35 when a file cannot be opened,
    // 3005 when one does not parse, 3 when memory runs out, or the compiler's code.
    int32_t Build(std::span<const std::wstring> files);
    // Runs the static initialiser and the static, parameterless "main": 0, or 3032 without one.
    int32_t Run();
    // Back to the sealed state: classes, statics, objects, pins and all compile state after the seal go.
    void Reset();

    // A new object of the class for the host to fill; null with handle 0 when the class does not exist.
    CJObject* NewObject(uint16_t classIndex, int32_t& handle);
    // Calls the method in the slot of the class (0: the object's own class) on the object (0: none, a
    // static call). The arguments take the parameters' declared types; an object of the wrong class or
    // a wrong number of arguments is a run-time error, and nothing runs. An uncaught exception or
    // run-time error, and running out of memory, end only this call; its result is then 0 or -1 as the
    // method left it.
    int32_t CallObjectMethod(uint16_t classIndex, int32_t handle, int32_t slot);
    int32_t CallObjectMethod(uint16_t classIndex, int32_t handle, int32_t slot, JValue arg);
    int32_t CallObjectMethod(uint16_t classIndex, int32_t handle, int32_t slot, JValue arg1, JValue arg2);
    // Whether the latest Run or CallObjectMethod ended with an uncaught exception, a run-time error or
    // by running out of memory, so that its result means nothing (an event it did not handle).
    bool CallFailed() const;
    // Pinned handles are roots of the collector; pins count.
    void PinObject(int32_t handle);
    void UnpinObject(int32_t handle);

    // For natives. Null for 0 or a handle without object.
    CJObject* GetObject(int32_t handle) const;
    // The text of a String object; "" for null or a handle that names no String.
    const wchar_t* StringText(int32_t handle) const;
    // A new String object's handle.
    int32_t NewString(std::wstring_view text);
    // Raises a run-time error: the pending exception that no script can catch.
    void RuntimeError(std::wstring_view message);

    // The compiler's last error, "%4d: Line: %d, %s: %s".
    const std::wstring& ErrorText() const;

    // One mark-and-sweep pass.
    void CollectGarbage();

    // What the engine holds, for hosts and tests that watch it for growth.
    struct Sizes {
        size_t classes = 0;
        size_t objects = 0; // the object table, null entry and free handles included
        size_t records = 0; // of the statement image
        size_t literals = 0;
        size_t statics = 0;
        size_t values = 0; // on the value stack
    };
    Sizes GetSizes() const;

    // The engine's insides, defined inside the engine only.
    struct State;

private:
    std::unique_ptr<State> m_state;
};
