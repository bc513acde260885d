#pragma once

// A set of commands that a skin window hands on. The window asks its handlers in order; each answers
// whether it took the command, after which the window does nothing more with it.

#include <cstdint>

class CSkinWnd;
class IUIObjNotify;

class ISkinCmdHandler {
public:
    virtual ~ISkinCmdHandler() = default;
    virtual void SetSkinWnd(CSkinWnd* window) { m_window = window; }
    virtual bool OnMenuCommand(uint32_t id) = 0;
    virtual bool OnSkinCommand(uint32_t id) = 0;
    virtual bool OnCtrlNotify(const IUIObjNotify& notification) = 0;
    // True when the handler answers for the id; the state is in checked.
    virtual bool GetCheckState(uint32_t id, bool& checked) = 0;
    // The radio group is named by its first id; true when answered, with the checked id.
    virtual bool GetRadioState(uint32_t groupFirstId, uint32_t& checkedId) = 0;

protected:
    CSkinWnd* m_window = nullptr;
};
