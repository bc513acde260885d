#pragma once

// The parser of script files: recursive descent over the scanner's tokens, accepting exactly the
// language of the skins' scripts and building the parse tree in the arena. It stops at the first error,
// which goes to the diagnostics as "<what> on line: <n>\n" with code 3005.

#include "sjvm/compiler/parse_tree.h"
#include "sjvm/diagnostics.h"

#include <string_view>

enum ScriptParseResult : int {
    kScriptParsed = 0,
    kScriptSyntaxError = 1, // "syntax error"
    kScriptExhausted = 2,   // "memory exhausted": nesting beyond the limit, or the heap is out
    kScriptTooDeep = 3,     // "tree too deep": a parse tree higher than the limit
};

// Open brackets, braces, unbraced statement bodies and right sides of assignments inside one member.
constexpr int kScriptMaxNesting = 200;
// Nodes on the longest path from a class down, so that the passes over the tree keep to the stack.
constexpr int kScriptMaxTreeHeight = 1000;

// On success root is the file's list of classes, null for a file of a leading clause alone.
int ParseScript(std::string_view source, CBatchMem& arena, ISjvmDiagnostics& diagnostics, ClassNode*& root);

// A number's text as signed 32-bit decimal, saturating at the limits.
int32_t ScriptNumberValue(std::string_view text);
