#pragma once

#include <windows.h>

#include <utility>

// Owns one system handle whose invalid value is null, and closes it with Close when it goes or is
// replaced.
template <class Handle, auto Close>
class CHandleOwner {
public:
    CHandleOwner() = default;
    explicit CHandleOwner(Handle handle) : m_handle(handle) {}
    ~CHandleOwner() { Reset(); }
    CHandleOwner(CHandleOwner&& other) noexcept : m_handle(other.Release()) {}
    CHandleOwner& operator=(CHandleOwner&& other) noexcept {
        Reset(other.Release());
        return *this;
    }

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != Handle{}; }
    // Gives the handle up without closing it.
    Handle Release() { return std::exchange(m_handle, Handle{}); }
    void Reset(Handle handle = Handle{}) {
        if (Handle old = std::exchange(m_handle, handle))
            Close(old);
    }

private:
    Handle m_handle{};
};

using CMenuOwner = CHandleOwner<HMENU, &::DestroyMenu>;
using CFontOwner = CHandleOwner<HFONT, &::DeleteObject>;
using CRegionOwner = CHandleOwner<HRGN, &::DeleteObject>;

// Restores what SelectObject replaced when it goes.
class CSelectGuard {
public:
    CSelectGuard(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(object ? SelectObject(dc, object) : nullptr) {}
    ~CSelectGuard() {
        if (m_old)
            SelectObject(m_dc, m_old);
    }
    CSelectGuard(const CSelectGuard&) = delete;
    CSelectGuard& operator=(const CSelectGuard&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};
