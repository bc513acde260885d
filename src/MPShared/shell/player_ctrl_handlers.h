#pragma once

// Skin controls that follow the host player: play/pause and shuffle/repeat buttons, the seek and
// volume sliders, and toolbars that carry such buttons. A handler is bound to one object, sets its
// state at once and then follows the player's events until it is detached.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/events.h"

class CUIObject;

class IEventHandlerEx : public IEventHandler {
public:
    // Unregisters exactly the event types it registered.
    virtual void Detach() = 0;
};

class CPlayerCtrlHandler : public IEventHandlerEx {
public:
    ~CPlayerCtrlHandler() override { Detach(); }
    void Detach() override;
    CUIObject* GetObject() const { return m_object; }

protected:
    explicit CPlayerCtrlHandler(CUIObject* object) : m_object(object) {}
    void Register(std::vector<uint32_t> types);

    CUIObject* m_object;

private:
    std::vector<uint32_t> m_types;
};

// The handlers an object needs, by its command id and kind; none for other objects.
std::vector<std::unique_ptr<CPlayerCtrlHandler>> BindPlayerCtrlHandlers(CUIObject* object);
