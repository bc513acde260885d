/*
 * Writes each message's text to the standard output and flushes it at once, through one shared
 * sink.
 */
#include "sjvm/diagnostics.h"

#include <cstdio>

namespace {

class CStdoutDiagnostics final : public ISjvmDiagnostics {
public:
    void Write(int32_t, int32_t, std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
};

} // namespace

ISjvmDiagnostics& StdoutDiagnostics() {
    static CStdoutDiagnostics sink;
    return sink;
}
