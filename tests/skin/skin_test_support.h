#pragma once

// Small pieces for the skin tests: an object that records what reaches it, and a log of its own.

#include <functional>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "base/log.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"
#include "skin/skin_container.h"

// Records every mouse and key call in one shared journal, as "<name>:<call>".
class ProbeObject : public CUIObject {
public:
    ProbeObject(std::wstring probeName, std::vector<std::wstring>* journal, uint32_t flags = UO_MSG_ALL)
        : m_journal(journal) {
        m_name = std::move(probeName);
        m_msgFlags = flags;
    }
    ~ProbeObject() override {
        if (deleted)
            *deleted = true;
    }

    bool OnLButtonDown(uint32_t, int32_t, int32_t) override { return Note(L"down"); }
    bool OnLButtonUp(uint32_t, int32_t, int32_t) override { return Note(L"up"); }
    bool OnLButtonDblClk(uint32_t, int32_t, int32_t) override { return Note(L"dblclk"); }
    bool OnRButtonDown(uint32_t, int32_t, int32_t) override { return Note(L"rdown"); }
    bool OnRButtonUp(uint32_t, int32_t, int32_t) override { return Note(L"rup"); }
    bool OnMouseMove(uint32_t, int32_t, int32_t) override { return Note(L"move"); }
    void OnMouseWheel(int32_t, uint32_t, int32_t, int32_t) override { Note(L"wheel"); }
    bool OnSysKeyDown(uint32_t, uint32_t) override { return Note(L"syskey"); }
    void OnCreate() override { Note(L"create"); }
    const wchar_t* GetClassName() const override { return L"Probe"; }
    bool IsKindOf(const wchar_t* kind) const override {
        return (kind && std::wstring_view(kind) == L"Probe") || CUIObject::IsKindOf(kind);
    }

    // Places the object at once, in window coordinates.
    void Place(int32_t left, int32_t top, int32_t width, int32_t height) {
        m_formLeft.SetInt(left);
        m_formTop.SetInt(top);
        m_formWidth.SetInt(width);
        m_formHeight.SetInt(height);
        m_rect = CRect(left, top, left + width, top + height);
    }
    CSFImage& Mask() { return m_imageMask; }

    // What the handlers answer, and what they do first.
    bool answer = true;
    std::function<void()> onCall;
    bool* deleted = nullptr;

private:
    bool Note(const wchar_t* call) {
        if (m_journal)
            m_journal->push_back(m_name + L":" + call);
        if (onCall)
            onCall();
        return answer;
    }
    std::vector<std::wstring>* m_journal;
};

// Each test logs into a file of its own.
class SkinLogTest : public testing::Test {
protected:
    SkinLogTest() { m_log->Start((m_folder / L"log.txt").c_str()); }
    ~SkinLogTest() override { m_log->Close(); }

    std::string LogText() { return ReadFileBytes(m_log->GetPath()); }
    bool Logged(const std::string& text) { return LogText().find(text) != std::string::npos; }

    TempFolder m_folder;
    ProgramWide<CLog> m_log;
};
