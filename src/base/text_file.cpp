#include "base/text_file.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text_buf.h"

#include <windows.h>

#include <cwchar>

bool ReadFileToBuffer(const wchar_t* path, CTextBufA& buffer) {
    buffer.Clear();
    FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!file.Valid() || !GetFileSizeEx(file.Get(), &size))
        return false;
    if (size.QuadPart == 0)
        return buffer.Reserve(0);
    // The buffer counts in 32 bits, with room for the three zeros.
    if (uint64_t(size.QuadPart) > 0xFFFFFFFFull - 4 || !buffer.Reserve(size_t(size.QuadPart) + 3))
        return false;
    DWORD wanted = DWORD(size.QuadPart), read = 0;
    if (!ReadFile(file.Get(), buffer.Data(), wanted, &read, nullptr) || read != wanted) {
        buffer.Clear();
        return false;
    }
    buffer.SetLength(wanted);
    buffer.Data()[wanted + 1] = 0;
    buffer.Data()[wanted + 2] = 0;
    return true;
}

bool ReadTextFile(const wchar_t* path, CTextBufW& text, int index) {
    CTextBufA bytes;
    if (!ReadFileToBuffer(path, bytes))
        return false;
    const char* data = bytes.CStr();
    uint32_t size = bytes.Length();
    switch (DetectBom(data, size)) {
    case kBomUtf16Le: {
        uint32_t units = size / 2 - 1;
        if (!text.Reserve(units))
            return false;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(data) + 2;
        for (uint32_t i = 0; i < units; ++i)
            text.Data()[i] = wchar_t(p[2 * i] | (p[2 * i + 1] << 8));
        text.SetLength(units);
        break;
    }
    case kBomUtf8: Utf8ToWideBuf(data + 3, int(size - 3), text); break;
    default: MultiByteToWideBuf(data, int(size), text, index); break;
    }
    return true;
}

bool EncodeTextToBuffer(CTextBufA& buffer, const wchar_t* text, int count, int markKind, int index) {
    buffer.Clear();
    if (count < 0)
        count = text ? int(wcslen(text)) : 0;
    if (markKind == kBomUtf16Le) {
        if (!buffer.Reserve(2 + 2 * size_t(count)) || !buffer.AppendN("\xFF\xFE", 2))
            return false;
        char* p = buffer.Data() + 2;
        for (int i = 0; i < count; ++i) {
            p[2 * i] = char(unsigned(text[i]) & 0xFF);
            p[2 * i + 1] = char((unsigned(text[i]) >> 8) & 0xFF);
        }
        return buffer.SetLength(2 + 2 * size_t(count));
    }
    if (markKind != kBomUtf8)
        return WideToMultiByteBuf(text, count, buffer, index);
    CTextBufA utf8;
    return WideToUtf8Buf(text, count, utf8) && buffer.AppendN("\xEF\xBB\xBF", 3) &&
           buffer.AppendN(utf8.CStr(), utf8.Length());
}

bool WriteTextFile(const wchar_t* path, const wchar_t* text, int count, int markKind, int index) {
    CTextBufA bytes;
    return EncodeTextToBuffer(bytes, text, count, markKind, index) &&
           WriteFileAtomically(path, bytes.CStr(), bytes.Length());
}
