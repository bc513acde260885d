/*
 * Takes the example program and its expected output out of the scripting documentation and checks
 * one against the other, so the page cannot drift from the engine unnoticed.
 */
#include "script_host.h"

#include <sstream>

namespace {

// The text of the first fenced block of that kind after the heading.
std::string Block(const std::string& doc, const std::string& heading, const std::string& fence) {
    const size_t section = doc.find("\n" + heading + "\n");
    const size_t start = section == std::string::npos ? section : doc.find("```" + fence + "\n", section);
    if (start == std::string::npos)
        return {};
    // Skips the fence line: three backticks, the kind and a newline, so 4 + 4 = 8 characters for
    // java.
    const size_t from = start + fence.size() + 4;
    const size_t end = doc.find("```", from);
    return end == std::string::npos ? std::string() : doc.substr(from, end - from);
}

TEST(ScriptingDocTest, TheCompleteExampleRunsAsTheLanguagePageSays) {
    std::ifstream file(std::filesystem::u8path(TS_SCRIPTING_DOC), std::ios::binary);
    ASSERT_TRUE(file) << TS_SCRIPTING_DOC;
    std::stringstream doc;
    doc << file.rdbuf();
    const std::string program = Block(doc.str(), "## A complete example", "java");
    const std::string output = Block(doc.str(), "## A complete example", "text");
    ASSERT_FALSE(program.empty());
    ASSERT_FALSE(output.empty());

    CScriptHost host;
    ASSERT_EQ(host.BuildAndRun({program}), 0) << host.sink.output;
    // The block's text ends with the newline before its closing fence, which the returned string
    // lacks.
    EXPECT_EQ(Utf16ToUtf8(host.engine.StringText(host.CallStatic("Example", "summary"))) + "\n", output);
    EXPECT_EQ(host.sink.output, "");
}

} // namespace
