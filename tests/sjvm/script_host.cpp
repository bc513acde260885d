#include "script_host.h"

#include <atomic>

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

// Re-enters the engine: calls the method in the given slot of the object.
int32_t CallBack(CSJVM& engine, std::span<const JValue> args) {
    return engine.CallObjectMethod(0, args[0].value, args[1].value);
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
    static std::atomic<int> serial{0};
    m_folder = std::filesystem::temp_directory_path() /
               ("sjvm-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(serial++));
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
    callbackSlot = c->RegisterNative(true, "call", CallBack, kTypeInt, call);
    sys = engine.GetClassIndex("Sys");
    engine.Seal();
}

CScriptHost::~CScriptHost() {
    std::error_code ignored;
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
        std::ofstream(std::filesystem::path(paths.back()), std::ios::binary) << sources[i];
    }
    return engine.Build(paths);
}

int32_t CScriptHost::BuildAndRun(const std::vector<std::string>& sources) {
    const int32_t code = Build(sources);
    return code ? code : engine.Run();
}
