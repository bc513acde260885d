// The digests of files, apart from the digests of bytes, which need no file system.

#include "base/md5.h"

#include <cstdio>
#include <memory>

bool MD5File(const wchar_t* path, uint8_t digest[16]) {
    struct Closer {
        void operator()(FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<FILE, Closer> file(path ? _wfopen(path, L"rb") : nullptr);
    if (!file)
        return false;
    CMD5 md5;
    uint8_t block[1024];
    while (size_t n = std::fread(block, 1, sizeof block, file.get()))
        md5.Update(block, n);
    md5.Final(digest);
    return true;
}

bool GetFileMD5Hex(const wchar_t* path, wchar_t dest[33]) {
    uint8_t digest[16];
    dest[0] = 0;
    if (!MD5File(path, digest))
        return false;
    DigestToHex(digest, dest);
    return true;
}
