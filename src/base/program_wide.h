#pragma once

#include <cassert>
#include <utility>

// Owns the program's one T and makes it reachable from anywhere for as long as it lives. Holders are
// members of an aggregate, so that their order of destruction is plain to see. A later holder hides an
// earlier one until it ends, which lets a test bring its own.
template <class T>
class ProgramWide {
public:
    template <class... Args>
    explicit ProgramWide(Args&&... args)
        : m_object(std::forward<Args>(args)...), m_hidden(std::exchange(s_current, &m_object)) {}
    ~ProgramWide() { s_current = m_hidden; }
    ProgramWide(const ProgramWide&) = delete;
    ProgramWide& operator=(const ProgramWide&) = delete;

    T& operator*() { return m_object; }
    T* operator->() { return &m_object; }

    static T& Get() {
        assert(s_current);
        return *s_current;
    }
    // Null while no holder lives.
    static T* Find() { return s_current; }

private:
    static inline T* s_current = nullptr;
    T m_object;
    T* m_hidden;
};
