/*
 * Ties settings to controls through lists of bindings, which a page fills before it calls
 * LoadBindings. LoadBindings carries the stored values into the controls; OnBindingCommand goes
 * the other way, finding the binding by control id and writing the new value at once. The first
 * binding that holds the id ends the search, so a control should appear in one binding only.
 */
#include "MPShared/dialogs/prefs/preference_page_base.h"

#include "base/events.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/strings.h"

namespace {

// Every text comparison of the bindings ignores the letter case of A to Z only.
bool SameText(const std::wstring& a, const std::wstring& b) {
    return ToLowerStr(a) == ToLowerStr(b);
}

// Gives the first match, or -1 when there is none; callers use the index to pair a value with its
// item or button.
int FindText(const std::vector<std::wstring>& values, const std::wstring& text) {
    for (size_t i = 0; i < values.size(); ++i)
        if (SameText(values[i], text))
            return int(i);
    return -1;
}

// Serves for stored integers and also for control ids, where the result is the button's position
// in its group.
int FindInt(const std::vector<int>& values, int value) {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value)
            return int(i);
    return -1;
}

} // namespace

CPreferencePageBase::CPreferencePageBase(uint16_t templateId, std::wstring title)
    : CBaseDialog(templateId), m_title(std::move(title)) {}

// Forgets the bindings only; the controls and the stored settings stay as they are.
void CPreferencePageBase::ClearBindings() {
    m_combos.clear();
    m_radioTexts.clear();
    m_radioInts.clear();
    m_checkTexts.clear();
    m_checkInts.clear();
}

bool CPreferencePageBase::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_layout.SetOwner(this);
    return true;
}

void CPreferencePageBase::OnSize(int, int) {
    m_layout.Relayout();
}

// The record goes to the integer list, which reads defaultInt, so the default text stays empty.
void CPreferencePageBase::AddCheckBinding(uint32_t eventType, const wchar_t* section, const wchar_t* key,
                                          bool def, int controlId) {
    m_checkInts.push_back({eventType, section, key, L"", def ? 1 : 0, controlId});
}

// The list chosen here decides how the setting is stored: as text, using defaultText and values,
// or as a number, using defaultInt and ints.
void CPreferencePageBase::AddRadioBinding(PrefRadioBinding binding) {
    (binding.ints.empty() ? m_radioTexts : m_radioInts).push_back(std::move(binding));
}

void CPreferencePageBase::LoadBindings() {
    // Without a settings store the controls keep their present state.
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (!profile)
        return;
    for (PrefComboBinding& b : m_combos) {
        const std::wstring text = profile->GetString(b.section.c_str(), b.key.c_str(), b.currentText.c_str());
        if (!text.empty())
            b.currentText = text;
        // No item equal: the selection is left as it is.
        const int item = FindText(b.itemValues, b.currentText);
        // CB_SETCURSEL with -1 would clear the selection, hence the test.
        if (item >= 0)
            SendDlgItemMessageW(m_hwnd, b.controlId, CB_SETCURSEL, WPARAM(item), 0);
    }
    for (const PrefRadioBinding& b : m_radioTexts) {
        std::wstring text = profile->GetString(b.section.c_str(), b.key.c_str(), b.defaultText.c_str());
        if (text.empty())
            text = b.defaultText;
        // With values "A", "B", "C" and "b" stored, the index is 1 and only the second button is
        // checked. A stored text that matches no value gives -1, which clears the whole group; the
        // default steps in only for an empty text.
        const int at = FindText(b.values, text);
        for (size_t i = 0; i < b.controlIds.size(); ++i)
            CheckDlgButton(b.controlIds[i], int(i) == at);
    }
    for (const PrefRadioBinding& b : m_radioInts) {
        const int at = FindInt(b.ints, profile->GetInt(b.section.c_str(), b.key.c_str(), b.defaultInt));
        for (size_t i = 0; i < b.controlIds.size(); ++i)
            CheckDlgButton(b.controlIds[i], int(i) == at);
    }
    for (const PrefCheckBinding& b : m_checkTexts) {
        const std::wstring text = profile->GetString(b.section.c_str(), b.key.c_str(), b.defaultText.c_str());
        // "true" in any letter case and "1" check the box; other texts, such as "yes" or "2",
        // clear it.
        CheckDlgButton(b.controlId, SameText(text, L"TRUE") || text == L"1");
    }
    // Any non-zero number shows as checked, but a click writes back only 1 or 0.
    for (const PrefCheckBinding& b : m_checkInts)
        CheckDlgButton(b.controlId, profile->GetInt(b.section.c_str(), b.key.c_str(), b.defaultInt) != 0);
}

// True means that the control belongs to a binding, even when nothing was written.
bool CPreferencePageBase::OnBindingCommand(int id, int code) {
    for (PrefComboBinding& b : m_combos) {
        if (b.controlId != id)
            continue;
        // Other notifications of a bound combo, such as its list dropping down, count as handled
        // but change nothing.
        if (code != CBN_SELCHANGE)
            return true;
        const LRESULT item = SendDlgItemMessageW(m_hwnd, id, CB_GETCURSEL, 0, 0);
        // A negative item is CB_ERR, meaning no selection. The text comparison is exact, unlike
        // the lookup in LoadBindings: with "left" stored, the item "Left" is shown, and a
        // selection change that reports it writes "Left".
        if (item >= 0 && size_t(item) < b.itemValues.size() && b.itemValues[size_t(item)] != b.currentText) {
            b.currentText = b.itemValues[size_t(item)];
            WriteProfileStringAndNotify(b.eventType, b.section.c_str(), b.key.c_str(), b.currentText.c_str(),
                                        b.eventType != 0);
        }
        return true;
    }
    for (const PrefRadioBinding& b : m_radioTexts) {
        const int at = FindInt(b.controlIds, id);
        if (at < 0)
            continue;
        // A button beyond the end of the values is still claimed but writes nothing.
        if (size_t(at) < b.values.size())
            WriteProfileStringAndNotify(b.eventType, b.section.c_str(), b.key.c_str(),
                                        b.values[size_t(at)].c_str(), b.eventType != 0);
        return true;
    }
    for (const PrefRadioBinding& b : m_radioInts) {
        // With control ids 10 and 11 and ints 0 and 5, a command from 11 gives position 1 and
        // writes 5.
        const int at = FindInt(b.controlIds, id);
        if (at < 0)
            continue;
        if (size_t(at) < b.ints.size())
            WriteProfileIntAndNotify(b.eventType, b.section.c_str(), b.key.c_str(), b.ints[size_t(at)],
                                     b.eventType != 0);
        return true;
    }
    for (const PrefCheckBinding& b : m_checkTexts) {
        if (b.controlId != id)
            continue;
        WriteProfileStringAndNotify(b.eventType, b.section.c_str(), b.key.c_str(),
                                    IsDlgButtonChecked(id) ? L"TRUE" : L"FALSE", b.eventType != 0);
        return true;
    }
    for (const PrefCheckBinding& b : m_checkInts) {
        if (b.controlId != id)
            continue;
        WriteProfileIntAndNotify(b.eventType, b.section.c_str(), b.key.c_str(),
                                 IsDlgButtonChecked(id) ? 1 : 0, b.eventType != 0);
        return true;
    }
    return false;
}
