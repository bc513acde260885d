#pragma once

// One line of comma-separated text: hands out the fields of a line read, and collects the fields of a
// line to write. A field holding a comma or a double quote is quoted, inner double quotes doubled; on
// reading, inside a quoted field a double quote and the character after it stand for that character.
// Works on a bounded view; no windows.h.

#include <cstddef>
#include <string>
#include <string_view>

template <class Char>
class CCSVLine {
public:
    using View = std::basic_string_view<Char>;
    using String = std::basic_string<Char>;

    virtual ~CCSVLine() = default;

    // Makes text (without its line end) the current line; the view must outlive the reading.
    void SetText(View text) {
        m_text = text;
        m_position = 0;
        m_atEnd = false;
    }

    // The next field of the current line; false when none is left. An empty line holds one empty
    // field, and a line ending with a comma a final empty one.
    bool ReadField(String& field) {
        field.clear();
        if (m_atEnd)
            return false;
        size_t& at = m_position;
        if (at < m_text.size() && m_text[at] == Char('"')) {
            ++at;
            for (;;) {
                size_t quote = m_text.find(Char('"'), at);
                field.append(m_text.substr(at, quote - at));
                if (quote == View::npos || quote + 1 == m_text.size())
                    return EndLine();
                at = quote + 1;
                if (m_text[at] == Char(',')) {
                    ++at;
                    return true;
                }
                field += m_text[at++];
            }
        }
        size_t comma = m_text.find(Char(','), at);
        field.append(m_text.substr(at, comma - at));
        if (comma == View::npos)
            return EndLine();
        at = comma + 1;
        return true;
    }

    // Appends one field to the line being written.
    void WriteField(View field) {
        if (!m_written)
            m_out += Char(',');
        m_written = false;
        if (field.find_first_of(kSpecial) == View::npos) {
            m_out.append(field);
            return;
        }
        m_out += Char('"');
        for (Char c : field) {
            if (c == Char('"'))
                m_out += c;
            m_out += c;
        }
        m_out += Char('"');
    }

    // The line being written, without its line end.
    const String& Out() const { return m_out; }
    // True when the line being written holds nothing unwritten.
    bool Written() const { return m_written; }
    void ClearOut() {
        m_out.clear();
        m_written = true;
    }
    // No line to read and nothing to write.
    void Reset() {
        m_text = {};
        m_position = 0;
        m_atEnd = true;
        ClearOut();
    }

private:
    static constexpr Char kSpecial[] = {Char(','), Char('"'), Char(0)};

    bool EndLine() {
        m_position = m_text.size();
        m_atEnd = true;
        return true;
    }

    View m_text;
    size_t m_position = 0;
    bool m_atEnd = true; // no line yet
    String m_out;
    bool m_written = true;
};
