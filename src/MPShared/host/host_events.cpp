/*
 * Finds the registered dispatcher and gives it events, queued or dispatched at once; while no
 * dispatcher is registered, the calls do nothing.
 */
#include "MPShared/host/host_events.h"

#include "base/events.h"
#include "base/program_wide.h"

void PostSongChangedEvent() {
    if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find())
        dispatcher->PostNewEvent(ET_SONG_CHANGED);
}

void DispatchLyricsChangedEvent() {
    DispatchEventOfType(ET_LYRICS_CHANGED);
}

void DispatchEventOfType(uint32_t type) {
    if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find())
        dispatcher->Dispatch(new IEvent(type));
}
