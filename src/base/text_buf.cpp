#include "base/text_buf.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

template <class Char>
size_t Measure(const Char* text) {
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

} // namespace

template <class Char>
TextBuf<Char>::TextBuf() : TextBuf(kInitialCapacity) {}

template <class Char>
TextBuf<Char>::TextBuf(uint32_t initialCapacity) {
    if (Grow(initialCapacity ? initialCapacity : 1))
        m_data[0] = 0;
}

template <class Char>
TextBuf<Char>::TextBuf(TextBuf&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_capacity(std::exchange(other.m_capacity, 0)),
      m_length(std::exchange(other.m_length, 0)) {}

template <class Char>
TextBuf<Char>& TextBuf<Char>::operator=(TextBuf&& other) noexcept {
    if (this != &other) {
        free(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_length = std::exchange(other.m_length, 0);
    }
    return *this;
}

template <class Char>
TextBuf<Char>::~TextBuf() {
    free(m_data);
}

template <class Char>
void TextBuf<Char>::Fail() {
    free(m_data);
    m_data = nullptr;
    m_capacity = 0;
    m_length = 0;
}

// Reallocates to exactly `capacity` elements; the content stays. A failure empties the buffer.
template <class Char>
bool TextBuf<Char>::Grow(uint64_t capacity) {
    if (capacity == 0 || capacity > UINT32_MAX || capacity > SIZE_MAX / sizeof(Char)) {
        Fail();
        return false;
    }
    void* block = realloc(m_data, capacity * sizeof(Char));
    if (!block) {
        Fail();
        return false;
    }
    m_data = static_cast<Char*>(block);
    m_capacity = uint32_t(capacity);
    return true;
}

template <class Char>
void TextBuf<Char>::Clear() {
    m_length = 0;
    if (m_data)
        m_data[0] = 0;
}

template <class Char>
bool TextBuf<Char>::AppendChar(Char c) {
    if (uint64_t(m_length) + 1 >= m_capacity && !Grow(uint64_t(m_capacity) + kGrowStep))
        return false;
    m_data[m_length++] = c;
    m_data[m_length] = 0;
    return true;
}

template <class Char>
bool TextBuf<Char>::Append(const Char* text) {
    size_t n = text ? Measure(text) : 0;
    // The capacity grows in whole steps until the text and its terminator fit, as appending element by
    // element would, but with one reallocation.
    uint64_t needed = uint64_t(m_length) + n + 1;
    if (needed > m_capacity) {
        uint64_t steps = (needed - m_capacity + kGrowStep - 1) / kGrowStep;
        ptrdiff_t inside = m_data && text >= m_data && text < m_data + m_capacity ? text - m_data : -1;
        if (!Grow(uint64_t(m_capacity) + steps * kGrowStep))
            return false;
        if (inside >= 0)
            text = m_data + inside;
    }
    memmove(m_data + m_length, text ? text : Terminator(), n * sizeof(Char));
    m_length += uint32_t(n);
    m_data[m_length] = 0;
    return true;
}

template <class Char>
bool TextBuf<Char>::AppendN(const Char* p, size_t n) {
    if (uint64_t(m_length) + n >= m_capacity) {
        ptrdiff_t inside = m_data && p >= m_data && p < m_data + m_capacity ? p - m_data : -1;
        if (!Grow(uint64_t(m_length) + n + 1))
            return false;
        if (inside >= 0)
            p = m_data + inside;
    }
    if (n)
        memmove(m_data + m_length, p, n * sizeof(Char));
    m_length += uint32_t(n);
    m_data[m_length] = 0;
    return true;
}

template <class Char>
bool TextBuf<Char>::AppendBuf(const TextBuf& other) {
    size_t n = other.m_length;
    if (uint64_t(m_length) + n + 1 >= m_capacity && !Grow(uint64_t(m_length) + n + 2))
        return false;
    if (n)
        memmove(m_data + m_length, other.m_data, n * sizeof(Char));
    m_length += uint32_t(n);
    m_data[m_length] = 0;
    return true;
}

template <class Char>
Char* TextBuf<Char>::Assign(const Char* text) {
    if (m_data && text >= m_data && text < m_data + m_capacity) {
        // Part of our own content: move it down rather than append it to itself.
        size_t n = Measure(text);
        memmove(m_data, text, n * sizeof(Char));
        m_length = uint32_t(n);
        m_data[n] = 0;
        return m_data;
    }
    m_length = 0;
    return Append(text) ? m_data : nullptr;
}

template <class Char>
bool TextBuf<Char>::AssignRange(const Char* begin, const Char* end) {
    size_t n = end > begin ? size_t(end - begin) : 0;
    if (n >= m_capacity) {
        ptrdiff_t inside = m_data && begin >= m_data && begin < m_data + m_capacity ? begin - m_data : -1;
        if (!Grow(uint64_t(n) + 1))
            return false;
        if (inside >= 0)
            begin = m_data + inside;
    }
    if (n)
        memmove(m_data, begin, n * sizeof(Char));
    m_length = uint32_t(n);
    m_data[n] = 0;
    return true;
}

template <class Char>
bool TextBuf<Char>::Reserve(size_t n) {
    if (n >= m_capacity) {
        bool wasEmpty = !m_data;
        if (!Grow(uint64_t(n) + 1))
            return false;
        if (wasEmpty)
            m_data[0] = 0;
    }
    return true;
}

template <class Char>
bool TextBuf<Char>::SetLength(size_t n) {
    if (n >= m_capacity && !Grow(uint64_t(n) + 2))
        return false;
    m_length = uint32_t(n);
    m_data[n] = 0;
    return true;
}

template <class Char>
bool TextBuf<Char>::Copy(const TextBuf& other) {
    if (this == &other)
        return true;
    if (m_capacity < other.m_capacity || !m_data) {
        // A fresh block: the old content is not kept.
        free(m_data);
        m_data = nullptr;
        m_capacity = 0;
        m_length = 0;
        if (!Grow(other.m_capacity ? other.m_capacity : 1))
            return false;
    }
    if (other.m_length)
        memcpy(m_data, other.m_data, other.m_length * sizeof(Char));
    m_length = other.m_length;
    m_data[m_length] = 0;
    return true;
}

template <class Char>
bool TextBuf<Char>::Erase(size_t pos, size_t count) {
    if (pos > m_length || !m_data)
        return false;
    if (count > m_length - pos)
        count = m_length - pos;
    memmove(m_data + pos, m_data + pos + count, (m_length - pos - count) * sizeof(Char));
    m_length -= uint32_t(count);
    m_data[m_length] = 0;
    return true;
}

template <class Char>
bool TextBuf<Char>::Insert(size_t pos, const Char* p, size_t n) {
    return pos <= m_length && n > 0 && Replace(pos, 0, p, n);
}

template <class Char>
bool TextBuf<Char>::Replace(size_t pos, size_t count, const Char* p, size_t n) {
    if (pos > m_length || count > m_length - pos)
        return false;
    // A piece of our own content is copied first: the moves below would shift it.
    Char* copy = nullptr;
    if (n && m_data && p >= m_data && p < m_data + m_capacity) {
        copy = static_cast<Char*>(malloc(n * sizeof(Char)));
        if (!copy) {
            Fail();
            return false;
        }
        memcpy(copy, p, n * sizeof(Char));
        p = copy;
    }
    size_t tail = m_length - pos - count;
    // An emptied buffer has no block even for a shrinking edit.
    bool grown = (m_data && n <= count) || Reserve(uint64_t(m_length) - count + n);
    if (grown) {
        memmove(m_data + pos + n, m_data + pos + count, tail * sizeof(Char));
        if (n)
            memcpy(m_data + pos, p, n * sizeof(Char));
        m_length = uint32_t(pos + n + tail);
        m_data[m_length] = 0;
    }
    free(copy);
    return grown;
}

template class TextBuf<char>;
template class TextBuf<wchar_t>;

namespace {

template <class Char, class Buffer>
bool AssignToBuf(const Char* text, ptrdiff_t n, Buffer& buffer) {
    if (!text) {
        buffer.Clear();
        return buffer.Reserve(0);
    }
    if (n < 0)
        return buffer.Assign(text) != nullptr;
    return buffer.AssignRange(text, text + n);
}

template <class Char>
void AssignToString(const Char* text, ptrdiff_t n, std::basic_string<Char>& out) {
    if (!text)
        out.clear();
    else if (n < 0)
        out.assign(text);
    else
        out.assign(text, size_t(n));
}

} // namespace

bool AssignTextBufW(const wchar_t* text, ptrdiff_t n, CTextBufW& buffer) {
    return AssignToBuf(text, n, buffer);
}
bool AssignTextBufA(const char* text, ptrdiff_t n, CTextBufA& buffer) {
    return AssignToBuf(text, n, buffer);
}
void AssignWStr(const wchar_t* text, ptrdiff_t n, std::wstring& out) {
    AssignToString(text, n, out);
}
void AssignStr(const char* text, ptrdiff_t n, std::string& out) {
    AssignToString(text, n, out);
}
