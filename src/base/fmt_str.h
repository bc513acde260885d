#pragma once

#include <cstdarg>
#include <cstddef>
#include <memory>

// The program's one printf-style formatter for wide text, the same on every machine and in every locale.
// Conversions follow the wide functions of the Windows runtime:
//   %s %ls %ws  wide text          %S %hs  8-bit text (system code page; bytes below 128 as ASCII)
//   %c %lc      wide character     %C %hc  8-bit character
//   %d %i %u %x %X %o %p, %e %E %f %F %g %G %a %A, %%
// Flags - + space # 0, width and precision (also '*'), lengths hh h l ll L I I32 I64 z t j.
// A null text prints "(null)"; %n writes nothing; an unknown conversion is copied as it stands.
// Floats always use '.' as decimal point.
//
// Writes at most capacity - 1 characters and a terminator (none when capacity is 0). Returns the
// number of characters written, or -1 when the output did not fit (the destination then holds as much
// as fitted).
int FormatStrV(wchar_t* dest, size_t capacity, const wchar_t* format, va_list args);
int FormatStr(wchar_t* dest, size_t capacity, const wchar_t* format, ...);

// A formatted text in a buffer of its own: 256 characters at first, doubled while the text does not fit,
// up to 131,072; a longer result becomes "Insufficient buffer space.".
class CFmtStr {
public:
    CFmtStr() = default;
    explicit CFmtStr(const wchar_t* format, ...);

    // Formats anew, reusing the buffer when there is one.
    void Format(const wchar_t* format, va_list args);

    const wchar_t* GetText() const { return m_data ? m_data.get() : L""; }
    operator const wchar_t*() const { return GetText(); }
    int GetLength() const { return m_length; }
    int GetCapacity() const { return m_capacity; }

private:
    std::unique_ptr<wchar_t[]> m_data;
    int m_length = 0;
    int m_capacity = 0;
};
