// The CSV line reader on any line, narrow and wide: its fields never hold more than the line, and
// writing them out gives a line that reads back as the same fields.

#include "base/csv_line.h"
#include "check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The line is copied to an array of exactly its size, so that a read past its end is seen.
template <class Char>
std::vector<std::basic_string<Char>> ReadFields(CCSVLine<Char>& line, std::basic_string_view<Char> lineText) {
    const std::vector<Char> exact(lineText.begin(), lineText.end());
    const std::basic_string_view<Char> text(exact.data(), exact.size());
    line.SetText(text);
    std::vector<std::basic_string<Char>> fields;
    std::basic_string<Char> field;
    while (line.ReadField(field)) {
        fields.push_back(field);
        Check(fields.size() <= text.size() + 1);
    }
    Check(field.empty());
    Check(!line.ReadField(field));
    return fields;
}

template <class Char>
void CheckLine(const uint8_t* data, size_t size) {
    const std::basic_string<Char> text(data, data + size);
    CCSVLine<Char> line;
    auto fields = ReadFields<Char>(line, text);
    Check(!fields.empty());
    size_t total = 0;
    for (const auto& field : fields)
        total += field.size();
    Check(total <= text.size());

    line.ClearOut();
    for (const auto& field : fields)
        line.WriteField(field);
    const std::basic_string<Char> written = line.Out();
    Check(ReadFields<Char>(line, written) == fields);

    line.Reset();
    std::basic_string<Char> field;
    Check(!line.ReadField(field) && line.Written() && line.Out().empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckLine<char>(data, size);
    CheckLine<wchar_t>(data, size);
    return 0;
}
