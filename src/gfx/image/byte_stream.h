#pragma once

// Byte streams that the image decoders read: a file or a block of memory. Both are read-only; Write
// reports the count as written and does nothing.

#include <cstdint>
#include <cstdio>
#include <memory>

class IILIO {
public:
    virtual ~IILIO() = default;
    // Bytes read, fewer at the end.
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
    // origin 0 start, 1 current position, 2 end.
    virtual bool Seek(int32_t offset, int origin) = 0;
    virtual bool GetSize(uint32_t* size) = 0;
    virtual uint32_t Tell() = 0;
    virtual bool IsEOF() = 0;
    virtual void Close() = 0;
};

// A file read through the C runtime.
class CFileILIO : public IILIO {
public:
    CFileILIO() = default;
    CFileILIO(const CFileILIO&) = delete;
    CFileILIO& operator=(const CFileILIO&) = delete;
    ~CFileILIO() override = default;

    // Closes any open file, then opens the path for binary reading.
    bool Open(const wchar_t* path);

    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void*, uint32_t count) override { return count; }
    bool Seek(int32_t offset, int origin) override;
    // Measures the file by seeking to its end and back.
    bool GetSize(uint32_t* size) override;
    uint32_t Tell() override;
    bool IsEOF() override;
    void Close() override;

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
};

// Borrowed memory, never freed by the stream. Seeks are always true: the position is held to the size,
// compared as unsigned, so a seek before the start lands at the end.
class CBuffILIO : public IILIO {
public:
    bool Open(const void* data, uint32_t size);

    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void*, uint32_t count) override { return count; }
    bool Seek(int32_t offset, int origin) override;
    bool GetSize(uint32_t* size) override;
    uint32_t Tell() override { return m_position; }
    bool IsEOF() override { return m_position >= m_size; }
    void Close() override { m_data = nullptr; }

private:
    const uint8_t* m_data = nullptr;
    uint32_t m_size = 0;
    uint32_t m_position = 0;
};
