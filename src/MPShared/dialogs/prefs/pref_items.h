#pragma once

// The option items of the advanced page: each row knows its value's text, the actions it offers, how
// to perform one, whether it has its default value and how to reset it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CBaseWnd;

class CPreferItem {
public:
    explicit CPreferItem(std::wstring label) : m_label(std::move(label)) {}
    virtual ~CPreferItem() = default;

    virtual std::wstring GetValueText() = 0;
    // An empty text stands for a separator; checked: the current value's place among the other actions,
    // or left at -1.
    virtual void FillActions(std::vector<std::wstring>& actions, int& checked) = 0;
    // i counts only the actions that are not separators.
    virtual void DoAction(int i) = 0;
    virtual bool IsDefault() = 0;
    virtual void ResetToDefault() = 0;

    // Built from translated texts; translated once more when shown.
    const std::wstring& GetLabel() const { return m_label; }

private:
    std::wstring m_label;
};

// An integer setting; every row class below replaces its actions.
class CPfItemInt : public CPreferItem {
public:
    CPfItemInt(std::wstring label, uint32_t eventType, std::wstring section, std::wstring key, int def);

    std::wstring GetValueText() override;
    void FillActions(std::vector<std::wstring>& actions, int& checked) override;
    void DoAction(int) override {}
    bool IsDefault() override { return GetValue() == m_default; }
    void ResetToDefault() override { SetValue(m_default); }

    virtual int GetValue();
    // Writes, and for a non-zero event type dispatches the change.
    virtual void SetValue(int value);

protected:
    uint32_t m_eventType;
    std::wstring m_section;
    std::wstring m_key;
    int m_default;
};

// The actions of a row that picks one of its values: action i stands for values[i].
class CPfItemChoice : public CPfItemInt {
public:
    using CPfItemInt::CPfItemInt;

    void FillActions(std::vector<std::wstring>& actions, int& checked) override;
    void DoAction(int i) override;

protected:
    virtual std::vector<std::wstring> ChoiceTexts() = 0;
    virtual int ChoiceValue(int i) = 0;
    // The checked action for a value; -1 for a value outside the offered ones.
    virtual int ChoiceOf(int value) = 0;
};

class CPfItemBool : public CPfItemChoice {
public:
    using CPfItemChoice::CPfItemChoice;
    std::wstring GetValueText() override;

protected:
    std::vector<std::wstring> ChoiceTexts() override;
    int ChoiceValue(int i) override { return i == 0 ? 1 : 0; }
    int ChoiceOf(int value) override { return value != 0 ? 0 : 1; }
};

// Also switches the download manager's automatic downloads.
class CPfItemBoolEnableAutoDlLyr : public CPfItemBool {
public:
    using CPfItemBool::CPfItemBool;
    void SetValue(int value) override;
};

// One of the tray's player-control icons (row 0 to 2).
class CPfItemTrayIconPlayerCtrl : public CPfItemBool {
public:
    CPfItemTrayIconPlayerCtrl(std::wstring label, int row);
    void SetValue(int value) override;

private:
    int m_row;
};

// 10 to 100 in steps of 10; a change is applied to every skin window at once.
class CPfItemWndOpacity : public CPfItemChoice {
public:
    using CPfItemChoice::CPfItemChoice;
    int GetValue() override;
    void SetValue(int value) override;

protected:
    std::vector<std::wstring> ChoiceTexts() override;
    int ChoiceValue(int i) override { return 10 * (i + 1); }
    int ChoiceOf(int value) override { return value / 10 - 1; }
};

class CPfItemLyrLineSpacing : public CPfItemChoice {
public:
    using CPfItemChoice::CPfItemChoice;

protected:
    std::vector<std::wstring> ChoiceTexts() override;
    int ChoiceValue(int i) override { return i; }
    int ChoiceOf(int value) override { return value >= 0 && value <= 10 ? value : -1; }
};

// Milliseconds, offered from -5.0 to 5.0 seconds in half seconds; the shown lyrics follow at once,
// also when the row is reset.
class CPfItemLyrDelayTime : public CPfItemChoice {
public:
    using CPfItemChoice::CPfItemChoice;
    void SetValue(int value) override;

protected:
    std::vector<std::wstring> ChoiceTexts() override;
    int ChoiceValue(int i) override { return (i - 10) * 500; }
    int ChoiceOf(int value) override;
};

// "ShowIconOn": 0 task bar only, 1 tray only, 2 both.
class CPfItemSystemTrayIcon : public CPfItemChoice {
public:
    using CPfItemChoice::CPfItemChoice;
    std::wstring GetValueText() override;

protected:
    std::vector<std::wstring> ChoiceTexts() override;
    int ChoiceValue(int i) override { return i; }
    int ChoiceOf(int value) override { return value >= 0 && value <= 2 ? value : -1; }
};

// The local search's folders.
class CPfItemLyrSearchFolder : public CPreferItem {
public:
    CPfItemLyrSearchFolder(std::wstring label, CBaseWnd* owner)
        : CPreferItem(std::move(label)), m_owner(owner) {}

    std::wstring GetValueText() override;
    void FillActions(std::vector<std::wstring>& actions, int& checked) override;
    void DoAction(int i) override;
    bool IsDefault() override;
    void ResetToDefault() override;

private:
    CBaseWnd* m_owner;
};

// "LyricsEditor": the program that edits lyrics, Notepad by default.
class CPfItemLyrExternalEditor : public CPreferItem {
public:
    CPfItemLyrExternalEditor(std::wstring label, CBaseWnd* owner)
        : CPreferItem(std::move(label)), m_owner(owner) {}

    std::wstring GetValueText() override;
    void FillActions(std::vector<std::wstring>& actions, int& checked) override;
    void DoAction(int i) override;
    bool IsDefault() override;
    void ResetToDefault() override;

private:
    CBaseWnd* m_owner;
};

// The keys of one command. refreshAll: every row's value again, after another command lost a key.
class CPfItemShortcut : public CPreferItem {
public:
    CPfItemShortcut(std::wstring label, uint32_t cmdId, CBaseWnd* owner, std::function<void()> refreshAll);

    std::wstring GetValueText() override;
    void FillActions(std::vector<std::wstring>& actions, int& checked) override;
    void DoAction(int i) override;
    bool IsDefault() override;
    void ResetToDefault() override;

private:
    uint32_t m_cmdId;
    CBaseWnd* m_owner;
    std::function<void()> m_refreshAll;
};

// Every option of the advanced page, in row order; owner: the page, for the dialogs the rows open.
std::vector<std::unique_ptr<CPreferItem>> MakeAdvancedItems(CBaseWnd* owner,
                                                            const std::function<void()>& refreshAll);

// A menu text without its accelerator: "Open(&O)" becomes "Open", "S&ystem" becomes "System".
std::wstring StripMenuAccel(std::wstring_view text);
// The command's description, after its translated group text when a command group lists it; empty
// without a description.
std::wstring GetCommandActionName(uint32_t cmdId);
