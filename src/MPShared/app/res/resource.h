// Resource ids of the library. Plain macros: the resource script includes this file too.
#pragma once

#define IDI_TUNESTRAND 138
// The tray's player-control icons.
#define IDI_TRAY_PLAY_PAUSE 156
#define IDI_TRAY_PREV 159
#define IDI_TRAY_NEXT 161
