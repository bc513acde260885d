/*
 * Takes stock of the running process through Toolhelp and two ntdll calls looked up at run time.
 * Handle values come from the system-wide list, filtered by process id; each value is then queried
 * for its type and name, and equal descriptions are tallied. Nothing is cached, so a
 * before-and-after comparison needs two separate calls.
 */
#include "process_probe.h"

#include <tlhelp32.h>

#include <algorithm>

namespace {

template <typename Function>
Function NtdllEntry(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
}

} // namespace

long ProcessThreadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    THREADENTRY32 entry{};
    // Thread32First fails unless dwSize is set beforehand.
    entry.dwSize = sizeof(entry);
    long n = 0;
    // A thread snapshot covers the whole system whatever process id it was given, hence the owner
    // test.
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        n += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return n;
}

std::vector<USHORT> ProcessHandles() {
    // SYSTEM_HANDLE_INFORMATION: a count, then one entry per handle of the system.
    struct Entry {
        ULONG ownerPid;
        BYTE objectType;
        BYTE flags;
        USHORT value;
        PVOID object;
        ULONG access;
    };
    using Query = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    constexpr ULONG kSystemHandleInformation = 16;
    constexpr LONG kLengthMismatch = LONG(0xC0000004);
    const auto query = NtdllEntry<Query>("NtQuerySystemInformation");
    std::vector<USHORT> handles;
    if (!query)
        return handles;
    std::vector<char> buffer(1 << 20);
    ULONG needed = 0;
    LONG status;
    // The list can grow between calls, so the size is retried: from 1 MiB, at least doubling each
    // time. Once the buffer has reached 64 MiB a further mismatch ends the loop, and the status
    // test below returns an empty list.
    while ((status = query(kSystemHandleInformation, buffer.data(), ULONG(buffer.size()), &needed)) ==
               kLengthMismatch &&
           buffer.size() < (64u << 20))
        buffer.resize(std::max<size_t>(buffer.size() * 2, needed));
    if (status != 0)
        return handles;
    const ULONG count = *reinterpret_cast<const ULONG*>(buffer.data());
    // Entries hold a pointer and are aligned for it, so in a 64-bit build they start at byte 8,
    // not right after the 4-byte count.
    const auto* entries = reinterpret_cast<const Entry*>(buffer.data() + sizeof(ULONG_PTR));
    for (ULONG i = 0; i < count; ++i)
        if (entries[i].ownerPid == GetCurrentProcessId())
            handles.push_back(entries[i].value);
    return handles;
}

std::map<USHORT, std::wstring> HandleKinds(const std::vector<USHORT>& handles) {
    using QueryObject = LONG(WINAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);
    struct Text {
        USHORT length, maximum;
        const wchar_t* buffer;
    };
    constexpr ULONG kObjectNameInformation = 1, kObjectTypeInformation = 2;
    const auto query = NtdllEntry<QueryObject>("NtQueryObject");
    std::map<USHORT, std::wstring> kinds;
    for (USHORT value : handles) {
        std::wstring kind;
        // Type comes before name, giving "Event" or "Mutant \Name". A failed query only leaves its
        // part out; the handle keeps an entry, possibly an empty one.
        for (ULONG what : {kObjectTypeInformation, kObjectNameInformation}) {
            alignas(8) char buffer[2048] = {};
            ULONG needed = 0;
            if (!query || query(reinterpret_cast<HANDLE>(uintptr_t(value)), what, buffer, sizeof buffer - 2,
                                &needed) != 0)
                continue;
            const auto* text = reinterpret_cast<const Text*>(buffer);
            // The length is in bytes: 10 means five characters.
            if (text->buffer && text->length)
                kind += (kind.empty() ? L"" : L" ") + std::wstring(text->buffer, text->length / 2);
        }
        kinds[value] = kind;
    }
    return kinds;
}

std::map<std::wstring, long> CountHandleKinds(const std::vector<USHORT>& handles) {
    std::map<std::wstring, long> counts;
    for (const auto& [value, kind] : HandleKinds(handles))
        ++counts[kind];
    return counts;
}
