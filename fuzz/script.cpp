// A script source compiled and run by the engine with its own limits (call depth, machine stack) and,
// in this build, a step limit that ends endless scripts. The script may call natives of a system class
// "Sys" that prints, reads a String and calls back into the engine. Build gives 0 or a documented code;
// after a run the engine resets to its sealed state and builds again.

#include "sjvm/sjvm.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

class CNoDiagnostics final : public ISjvmDiagnostics {
public:
    void Write(int32_t, int32_t, std::string_view) override {}
};

int32_t Print(CSJVM& engine, std::span<const JValue> args) {
    return int32_t(std::wstring(engine.StringText(args[0].value)).size());
}

int32_t CallBack(CSJVM& engine, std::span<const JValue> args) {
    return engine.CallObjectMethod(0, args[0].value, args[1].value);
}

int32_t Collect(CSJVM& engine, std::span<const JValue>) {
    engine.CollectGarbage();
    return 0;
}

struct Engine {
    Engine() {
        CClassTable& classes = engine.Classes();
        classes.AddClass("Sys", -1, nullptr);
        CClass* c = classes.FindClass("Sys");
        c->AddDefaultConstructor();
        const uint16_t text[] = {kTypeString};
        const uint16_t call[] = {kTypeObject, kTypeInt};
        c->RegisterNative(true, "print", Print, kTypeInt, text);
        c->RegisterNative(true, "call", CallBack, kTypeInt, call);
        c->RegisterNative(true, "collect", Collect, kTypeVoid);
        engine.Seal();
        char name[] = "/tmp/ts-fuzz-script-XXXXXX";
        int fd = mkstemp(name);
        if (fd < 0)
            std::abort();
        close(fd);
        path = std::wstring(name, name + sizeof name - 1);
        narrowPath = name;
    }
    ~Engine() { std::remove(narrowPath.c_str()); }

    CNoDiagnostics diagnostics;
    CSJVM engine{diagnostics};
    std::wstring path;
    std::string narrowPath;
};

bool IsBuildResult(int32_t rc) {
    // 0, out of memory, the parse failure, or a compiler error of the 3000s.
    return rc == 0 || rc == 3 || (rc >= 3000 && rc < 4000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine host;
    FILE* file = std::fopen(host.narrowPath.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    const std::wstring files[] = {host.path};
    CSJVM& engine = host.engine;
    int32_t rc = engine.Build(files);
    if (!IsBuildResult(rc))
        std::abort();
    if (rc == 0) {
        engine.Run();
        engine.CollectGarbage();
    }
    engine.Reset();
    return 0;
}
