#pragma once

// Growable terminated buffers of bytes (CTextBufA) and wide characters (CTextBufW), in which readers
// and writers collect text. No windows.h.
//
// A new buffer holds 256 elements of room, the terminator's included. The content may hold embedded
// zeros (binary data, UTF-16 in a byte buffer): Length() is then the authority, not the terminator.
// A failed allocation leaves the buffer empty - Data() null, capacity 0, length 0 - and the operation
// returns false; a later operation may grow it again. Nothing here throws.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <class Char>
class TextBuf {
public:
    static constexpr uint32_t kInitialCapacity = 256;
    // Room added when appending element by element.
    static constexpr uint32_t kGrowStep = 1024;

    TextBuf();
    explicit TextBuf(uint32_t initialCapacity);
    TextBuf(const TextBuf&) = delete;
    TextBuf& operator=(const TextBuf&) = delete;
    TextBuf(TextBuf&& other) noexcept;
    TextBuf& operator=(TextBuf&& other) noexcept;
    ~TextBuf();

    Char* Data() { return m_data; }
    const Char* Data() const { return m_data; }
    uint32_t Length() const { return m_length; }
    uint32_t Capacity() const { return m_capacity; }
    bool Empty() const { return m_length == 0; }
    std::basic_string_view<Char> View() const { return {m_data ? m_data : Terminator(), m_length}; }
    // The content, or an empty terminated text when there is no block.
    const Char* CStr() const { return m_data ? m_data : Terminator(); }

    // Grows by kGrowStep when length + 1 reaches the capacity.
    bool AppendChar(Char c);
    // Appends a terminated text, growing by kGrowStep steps. A null text appends nothing.
    bool Append(const Char* text);
    // Appends n elements; grows to exactly length + n + 1 when needed. p may point into the buffer.
    bool AppendN(const Char* p, size_t n);
    bool AppendBuf(const TextBuf& other);
    // Empties the buffer, then as Append. Returns the data, null after a failed allocation.
    Char* Assign(const Char* text);
    // Replaces the content with [begin, end); grows to exactly n + 1 when needed.
    bool AssignRange(const Char* begin, const Char* end);
    // Makes room for n elements and a terminator; the content stays.
    bool Reserve(size_t n);
    // Sets the length and the terminator at n; beyond the capacity grows to n + 2 first. Elements
    // between the old and the new length are left as they are (for reading into Data()).
    bool SetLength(size_t n);
    // Content, length and terminator become the other's; the block is replaced only when smaller.
    bool Copy(const TextBuf& other);
    // Removes count elements from pos (clipped to the end); pos beyond the length does nothing.
    bool Erase(size_t pos, size_t count);
    // Inserts n elements at pos; nothing when pos is beyond the length or n is 0.
    bool Insert(size_t pos, const Char* p, size_t n);
    // Replaces count elements at pos by n elements; nothing unless pos + count is at most the length.
    bool Replace(size_t pos, size_t count, const Char* p, size_t n);
    // Length 0 and a terminator; the block stays.
    void Clear();

private:
    static const Char* Terminator() {
        static const Char zero = 0;
        return &zero;
    }
    bool Grow(uint64_t capacity);
    void Fail();

    Char* m_data = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_length = 0;
};

extern template class TextBuf<char>;
extern template class TextBuf<wchar_t>;

class CTextBufA : public TextBuf<char> {
public:
    using TextBuf::TextBuf;
};

class CTextBufW : public TextBuf<wchar_t> {
public:
    using TextBuf::TextBuf;
};

// n < 0 assigns the whole terminated text, else its first n elements. A null text assigns nothing.
bool AssignTextBufW(const wchar_t* text, ptrdiff_t n, CTextBufW& buffer);
bool AssignTextBufA(const char* text, ptrdiff_t n, CTextBufA& buffer);
void AssignWStr(const wchar_t* text, ptrdiff_t n, std::wstring& out);
void AssignStr(const char* text, ptrdiff_t n, std::string& out);
