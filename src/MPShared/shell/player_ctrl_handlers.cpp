/*
 * Keeps the buttons, sliders and toolbars of a skin in step with the player.
 * BindPlayerCtrlHandlers picks handlers by a control's id and kind; each constructor shows the
 * current state and then registers for its events. From there the events dispatcher calls OnEvent,
 * which updates the control, as a rule only when the shown value differs. The handlers only show
 * state: they send no commands to the player. Without a player the controls show zero or off.
 */
#include "MPShared/shell/player_ctrl_handlers.h"

#include "MPShared/host/command_table.h"
#include "MPShared/host/player.h"
#include "base/program_wide.h"
#include "skin/controls/skin_nstatus_button.h"
#include "skin/controls/skin_seek_ctrl.h"
#include "skin/controls/skin_toolbar.h"
#include "skin/skin_wnd.h"

namespace {

constexpr int kPlayStatePlaying = 2;
constexpr int kPlayStateStopped = 1;

CPlayer* Player() {
    return ProgramWide<CPlayer>::Find();
}

bool IsPlaying() {
    const CPlayer* player = Player();
    return player && player->GetPlayState() == kPlayStatePlaying;
}

// The event's own status comes first, as the player is asked only when the event carries none.
// Without a player the result is 0, which counts as neither playing nor stopped.
int PlayStateOf(IEvent* event) {
    if (auto* status = dynamic_cast<CEventPlayerStatusChanged*>(event))
        return status->status;
    const CPlayer* player = Player();
    return player ? player->GetPlayState() : 0;
}

int Shuffle() {
    CPlayer* player = Player();
    return player && player->GetShuffle() ? 1 : 0;
}

int Repeat() {
    const CPlayer* player = Player();
    return player && player->GetRepeat() ? 1 : 0;
}

// A player that cannot report its volume reads as 0, the same as no player.
int Volume() {
    int volume = 0;
    const CPlayer* player = Player();
    if (!player || !player->GetVolume(volume))
        return 0;
    return volume;
}

// The setting event of the kind, or null.
const CEventPlayerSettingChanged* SettingOf(IEvent* event, int kind) {
    auto* setting = dynamic_cast<CEventPlayerSettingChanged*>(event);
    return setting && setting->kind == kind ? setting : nullptr;
}

// A control that is not in a window has nothing to repaint.
void Repaint(CUIObject* object) {
    if (CSkinWnd* window = object->GetSkinWnd())
        window->InvalidateUIObject(object);
}

class CStatusButtonHandler : public CPlayerCtrlHandler {
protected:
    explicit CStatusButtonHandler(CUIObject* object) : CPlayerCtrlHandler(object) {}
    // The cast is unchecked. It relies on kBindings pairing these handlers with the kind
    // "NStatusButton" only.
    CSkinNStatusButton* Button() const { return static_cast<CSkinNStatusButton*>(m_object); }
    void SetStatus(int status) {
        // An equal status returns early, which spares a repaint on repeated events.
        if (Button()->GetStatus() == status)
            return;
        Button()->SetStatus(status);
        Repaint(m_object);
    }
};

class CPlayerPlayPauseBtHandler : public CStatusButtonHandler {
public:
    // The status is set here because events report only later changes; without it the button would
    // be wrong until the next one.
    explicit CPlayerPlayPauseBtHandler(CUIObject* object) : CStatusButtonHandler(object) {
        SetStatus(IsPlaying() ? 1 : 0);
        Register({ET_PLAYER_STATUS_CHANGED});
    }
    void OnEvent(IEvent* event) override { SetStatus(PlayStateOf(event) == kPlayStatePlaying ? 1 : 0); }
};

class CPlayerShuffleEventHandler : public CStatusButtonHandler {
public:
    explicit CPlayerShuffleEventHandler(CUIObject* object) : CStatusButtonHandler(object) {
        SetStatus(Shuffle());
        Register({ET_PLAYER_SETTING_CHANGED});
    }
    void OnEvent(IEvent* event) override {
        const auto* setting = SettingOf(event, CEventPlayerSettingChanged::kShuffle);
        // Both sides are reduced to on or off before the compare, so a value of 2 equals a lit
        // button. On a difference the new status is read from the player, not taken from the
        // event.
        if (setting && (setting->value != 0) != (Button()->GetStatus() != 0))
            SetStatus(Shuffle() > 0 ? 1 : 0);
    }
};

class CPlayerLoopEventHandler : public CStatusButtonHandler {
public:
    explicit CPlayerLoopEventHandler(CUIObject* object) : CStatusButtonHandler(object) {
        SetStatus(Repeat());
        Register({ET_PLAYER_SETTING_CHANGED});
    }
    void OnEvent(IEvent* event) override {
        const auto* setting = SettingOf(event, CEventPlayerSettingChanged::kRepeat);
        // Here the event's value becomes the status as it is, without being reduced to 0 or 1.
        if (setting && setting->value != Button()->GetStatus())
            SetStatus(setting->value);
    }
};

class CSliderHandler : public CPlayerCtrlHandler {
protected:
    explicit CSliderHandler(CUIObject* object) : CPlayerCtrlHandler(object) {}
    // Relies on the binding table in the same way: only controls of the kind "SeekCtrl" get a
    // slider handler.
    IScrollBar* Slider() const { return static_cast<CSkinSeekCtrl*>(m_object); }
};

class CPlayerSeekEventHandler : public CSliderHandler {
public:
    explicit CPlayerSeekEventHandler(CUIObject* object) : CSliderHandler(object) {
        SetRange();
        // Ticks move it while the song plays; seeks and position reports move it at once.
        Register({ET_SONG_CHANGED, ET_PLAYER_SEEK, ET_PLAYER_POSITION, ET_PLAYBACK_POSITION_TICK,
                  ET_PLAYER_STATUS_CHANGED});
    }
    void OnEvent(IEvent* event) override {
        const CPlayer* player = Player();
        switch (event->type) {
        case ET_SONG_CHANGED: SetRange(); break;
        case ET_PLAYER_STATUS_CHANGED:
            // Only a stop returns the slider to 0. Other states, such as a pause, leave it where
            // it is.
            if (PlayStateOf(event) == kPlayStateStopped)
                Slider()->SetScrollPos(0, true);
            break;
        default:
            // Ticks, seeks and position reports all end here. The position is read from the player
            // whatever the event carries, and an unchanged one causes no redraw.
            if (player && player->GetPosition() != Slider()->GetScrollPos())
                Slider()->SetScrollPos(player->GetPosition(), true);
            break;
        }
    }

private:
    // The range is the song's length and the position starts at 0. Without a player the range is
    // empty.
    void SetRange() {
        const CPlayer* player = Player();
        const int length = player ? static_cast<int>(player->GetLength()) : 0;
        Slider()->SetScrollInfo(0, length, 0, 0, 0, true);
    }
};

class CPlayerVolumeEventHandler : public CSliderHandler {
public:
    explicit CPlayerVolumeEventHandler(CUIObject* object) : CSliderHandler(object) {
        // The slider works in percent, so the volume needs no conversion.
        Slider()->SetScrollInfo(0, 100, 0, Volume(), 0, true);
        Register({ET_PLAYER_SETTING_CHANGED});
    }
    void OnEvent(IEvent* event) override {
        const auto* setting = SettingOf(event, CEventPlayerSettingChanged::kVolume);
        if (setting && setting->value != Slider()->GetScrollPos())
            Slider()->SetScrollPos(setting->value, true);
    }
};

class CToolbarHandler : public CPlayerCtrlHandler {
protected:
    explicit CToolbarHandler(CUIObject* object) : CPlayerCtrlHandler(object) {}
    CSkinToolbar* Toolbar() const { return static_cast<CSkinToolbar*>(m_object); }
};

class CPlayerPlayPauseToolbarHandler : public CToolbarHandler {
public:
    explicit CPlayerPlayPauseToolbarHandler(CUIObject* object) : CToolbarHandler(object) {
        Toolbar()->CheckButton(ID_PLAYPAUSE, IsPlaying(), true);
        Register({ET_PLAYER_STATUS_CHANGED});
    }
    void OnEvent(IEvent* event) override {
        Toolbar()->CheckButton(ID_PLAYPAUSE, PlayStateOf(event) == kPlayStatePlaying, true);
    }
};

// Serves both buttons, and is bound when the toolbar has at least one of them.
class CPlayerShuffleRepeatToolbarHandler : public CToolbarHandler {
public:
    explicit CPlayerShuffleRepeatToolbarHandler(CUIObject* object) : CToolbarHandler(object) {
        Toolbar()->CheckButton(ID_SHUFFLE, Shuffle() != 0, true);
        Toolbar()->CheckButton(ID_REPEAT, Repeat() != 0, true);
        Register({ET_PLAYER_SETTING_CHANGED});
    }
    void OnEvent(IEvent* event) override {
        const bool shuffleOn = Toolbar()->GetButtonStatus(ID_SHUFFLE) != 0;
        const bool repeatOn = Toolbar()->GetButtonStatus(ID_REPEAT) != 0;
        // One event carries one setting, so at most one button changes. As with the single
        // buttons, shuffle is read back from the player while repeat is taken from the event.
        if (const auto* shuffle = SettingOf(event, CEventPlayerSettingChanged::kShuffle)) {
            if ((shuffle->value != 0) != shuffleOn)
                Toolbar()->CheckButton(ID_SHUFFLE, Shuffle() > 0, true);
        } else if (const auto* repeat = SettingOf(event, CEventPlayerSettingChanged::kRepeat)) {
            if ((repeat->value != 0) != repeatOn)
                Toolbar()->CheckButton(ID_REPEAT, repeat->value != 0, true);
        }
    }
};

// Gives the constructors one common function signature, so that the table can hold them as plain
// pointers.
template <class T>
std::unique_ptr<CPlayerCtrlHandler> Make(CUIObject* object) {
    return std::make_unique<T>(object);
}

struct BindRow {
    uint32_t id;
    const wchar_t* kind;
    std::unique_ptr<CPlayerCtrlHandler> (*make)(CUIObject*);
};

// Id and kind must both match. The kind is what makes the casts in the handlers valid, so a new
// row must name the kind its handler casts to.
const BindRow kBindings[] = {
    {ID_PLAYPAUSE, L"NStatusButton", Make<CPlayerPlayPauseBtHandler>},
    {ID_SEEK, L"SeekCtrl", Make<CPlayerSeekEventHandler>},
    {ID_VOLUME, L"SeekCtrl", Make<CPlayerVolumeEventHandler>},
    {ID_SHUFFLE, L"NStatusButton", Make<CPlayerShuffleEventHandler>},
    {ID_REPEAT, L"NStatusButton", Make<CPlayerLoopEventHandler>},
};

} // namespace

// Replaces the remembered types, so a handler should call it once with its full list; Detach could
// not undo an earlier one.
void CPlayerCtrlHandler::Register(std::vector<uint32_t> types) {
    m_types = std::move(types);
    if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find()) {
        for (uint32_t type : m_types)
            dispatcher->RegisterHandler(type, this);
    }
}

void CPlayerCtrlHandler::Detach() {
    if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find()) {
        for (uint32_t type : m_types)
            dispatcher->UnregisterHandler(type, this);
    }
    // With the list empty, a second call does nothing.
    m_types.clear();
}

// Returns the handlers for a control, with ownership; the list is empty for null or for a control
// that nothing fits.
std::vector<std::unique_ptr<CPlayerCtrlHandler>> BindPlayerCtrlHandlers(CUIObject* object) {
    std::vector<std::unique_ptr<CPlayerCtrlHandler>> handlers;
    if (!object)
        return handlers;
    for (const BindRow& row : kBindings) {
        if (object->GetId() == row.id && object->IsKindOf(row.kind)) {
            handlers.push_back(row.make(object));
            // The first matching row ends the search, so such a control gets exactly one handler.
            return handlers;
        }
    }
    // Toolbars are chosen by the buttons they hold, not by their id, and one with play and shuffle
    // buttons gets two handlers.
    if (auto* toolbar = dynamic_cast<CSkinToolbar*>(object)) {
        if (toolbar->HasButton(ID_PLAYPAUSE))
            handlers.push_back(Make<CPlayerPlayPauseToolbarHandler>(object));
        if (toolbar->HasButton(ID_SHUFFLE) || toolbar->HasButton(ID_REPEAT))
            handlers.push_back(Make<CPlayerShuffleRepeatToolbarHandler>(object));
    }
    return handlers;
}
