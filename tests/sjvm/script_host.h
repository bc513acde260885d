#pragma once

// A host for scripts in tests: an engine with a system class "Sys" whose natives write to an output
// text, and script sources that go through files like a skin's.

#include "base/utf.h"
#include "sjvm/sjvm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class CQuietSink final : public ISjvmDiagnostics {
public:
    void Write(int32_t, int32_t, std::string_view text) override { output += text; }
    std::string output;
};

class CScriptHost {
public:
    CScriptHost();
    ~CScriptHost();
    CScriptHost(const CScriptHost&) = delete;
    CScriptHost& operator=(const CScriptHost&) = delete;

    // Writes the sources to files and builds them in that order.
    int32_t Build(const std::vector<std::string>& sources);
    // Builds and runs; the build's code when it fails, else Run's.
    int32_t BuildAndRun(const std::vector<std::string>& sources);
    std::wstring PathOf(size_t index) const;

    // What the script printed through Sys.print and Sys.printInt, as UTF-8.
    std::string output;
    CQuietSink sink;
    CSJVM engine{sink};

    // Sys's class index. Its natives: print(String), printInt(int), call(__jobject, int) calls the
    // object's method in that slot back, minusOne() a boolean -1, touch() prints "touched" and gives true,
    // typeOf(String) the type its argument arrives with, asString(__jobject) the handle as a String,
    // outOfMemory() throws std::bad_alloc.
    uint16_t sys = 0;
    int32_t callbackSlot = -1;
    // The address of a local of each Sys.call, in call order.
    std::vector<uintptr_t> stackMarks;

    // The slot of the class's method with that name and parameters.
    int32_t Slot(std::string_view className, std::string_view method, std::vector<uint16_t> params = {});
    // Calls the class's static method.
    int32_t CallStatic(std::string_view className, std::string_view method);

private:
    std::filesystem::path m_folder;
};

// One print per line.
std::string Lines(std::initializer_list<const char*> lines);
