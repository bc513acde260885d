/*
 * Gives test scripts an engine whose class Sys is implemented here by native functions. The
 * constructor registers the natives and seals the engine. Build writes the sources to files in a
 * folder of the host's own and has the engine build them; a run then reaches the natives, several
 * of which append to the current host's output. They find that host through a global pointer, so
 * only one host may exist at a time.
 */
#include "script_host.h"

#include <new>
#include <random>

namespace {

CScriptHost* g_host = nullptr;

int32_t Print(CSJVM& engine, std::span<const JValue> args) {
    g_host->output += Utf16ToUtf8(engine.StringText(args[0].value));
    g_host->output += '\n';
    return 0;
}

int32_t PrintInt(CSJVM&, std::span<const JValue> args) {
    g_host->output += std::to_string(args[0].value);
    g_host->output += '\n';
    return 0;
}

// Re-enters the engine: calls the method in the given slot of the object. Notes where its frame is.
int32_t CallBack(CSJVM& engine, std::span<const JValue> args) {
    // Its address stands for the stack position of this native's frame; nested calls add their
    // marks from the outermost inward.
    const char here = 0;
    g_host->stackMarks.push_back(reinterpret_cast<uintptr_t>(&here));
    return engine.CallObjectMethod(0, args[0].value, args[1].value);
}

int32_t MinusOne(CSJVM&, std::span<const JValue>) {
    return -1;
}

int32_t Touch(CSJVM&, std::span<const JValue>) {
    g_host->output += "touched\n";
    return 1;
}

int32_t TypeOf(CSJVM&, std::span<const JValue> args) {
    return args[0].type;
}

int32_t OutOfMemory(CSJVM&, std::span<const JValue>) {
    throw std::bad_alloc();
}

// Returns the handle unchanged. Registered with the return type String, it lets a script hold any
// object under that type.
int32_t Same(CSJVM&, std::span<const JValue> args) {
    return args[0].value;
}

} // namespace

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines)
        text.append(line).append("\n");
    return text;
}

CScriptHost::CScriptHost() {
    g_host = this;
    // Two random numbers in the name keep test processes that run side by side out of each other's
    // folder.
    std::random_device random;
    m_folder = std::filesystem::temp_directory_path() /
               ("sjvm-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(m_folder);

    CClassTable& classes = engine.Classes();
    classes.AddClass("Sys", -1, nullptr);
    CClass* c = classes.FindClass("Sys");
    c->AddDefaultConstructor();
    const uint16_t text[] = {kTypeString};
    const uint16_t number[] = {kTypeInt};
    const uint16_t call[] = {kTypeObject, kTypeInt};
    c->RegisterNative(true, "print", Print, kTypeVoid, text);
    c->RegisterNative(true, "printInt", PrintInt, kTypeVoid, number);
    const uint16_t object[] = {kTypeObject};
    callbackSlot = c->RegisterNative(true, "call", CallBack, kTypeInt, call);
    c->RegisterNative(true, "minusOne", MinusOne, kTypeBoolean);
    c->RegisterNative(true, "touch", Touch, kTypeBoolean);
    c->RegisterNative(true, "typeOf", TypeOf, kTypeInt, text);
    c->RegisterNative(true, "asString", Same, kTypeString, object);
    c->RegisterNative(true, "outOfMemory", OutOfMemory, kTypeInt);
    sys = engine.GetClassIndex("Sys");
    engine.Seal();
}

CScriptHost::~CScriptHost() {
    std::error_code ignored;
    // The error_code overload reports a failure without throwing from the destructor; a file still
    // in use just leaves the folder behind.
    std::filesystem::remove_all(m_folder, ignored);
    g_host = nullptr;
}

std::wstring CScriptHost::PathOf(size_t index) const {
    return (m_folder / ("script" + std::to_string(index) + ".java")).wstring();
}

int32_t CScriptHost::Build(const std::vector<std::string>& sources) {
    std::vector<std::wstring> paths;
    for (size_t i = 0; i < sources.size(); ++i) {
        paths.push_back(PathOf(i));
        // The temporary stream closes at the end of this statement, so the file is written out
        // before the engine opens it. Binary mode keeps the line ends as given.
        std::ofstream(std::filesystem::path(paths.back()), std::ios::binary) << sources[i];
    }
    return engine.Build(paths);
}

int32_t CScriptHost::BuildAndRun(const std::vector<std::string>& sources) {
    const int32_t code = Build(sources);
    return code ? code : engine.Run();
}

int32_t CScriptHost::Slot(std::string_view className, std::string_view method, std::vector<uint16_t> params) {
    const CClass* c = engine.Classes().FindClass(className);
    const MethodInfo* found = c ? c->FindMethod(method, params) : nullptr;
    // Records a failure but goes on, so the caller then works with -1.
    EXPECT_TRUE(found) << className << "." << method;
    return found ? found->slot : -1;
}

int32_t CScriptHost::CallStatic(std::string_view className, std::string_view method) {
    return engine.CallObjectMethod(engine.GetClassIndex(className), 0, Slot(className, method));
}
