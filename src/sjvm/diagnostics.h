#pragma once

// Where the script engine's messages go: one replaceable sink. By default each message's text is written
// to the standard output, which carries no meaning when no console is attached.

#include <cstdint>
#include <string_view>

class ISjvmDiagnostics {
public:
    // code: the result code the message belongs to (0 for a note); line: the source line, 0 for none;
    // text: the message as printed, its line feed included. Must not throw.
    virtual void Write(int32_t code, int32_t line, std::string_view text) = 0;

protected:
    ~ISjvmDiagnostics() = default;
};

// The sink that writes to the standard output.
ISjvmDiagnostics& StdoutDiagnostics();
