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

    // Sys's class index and the slots of its natives.
    uint16_t sys = 0;
    int32_t callbackSlot = -1; // Sys.call(Object, int): calls the object's method in that slot back

private:
    std::filesystem::path m_folder;
};

// One print per line.
std::string Lines(std::initializer_list<const char*> lines);
