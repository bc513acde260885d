#pragma once

// The display elements that a skin can name, created by the program's skin factory.

class CSkinWnd;
class CUIObject;

// "LyricsShow" (the agent), "LyricShowMultiRow" and the other styles built so far; null for other names.
CUIObject* CreateDisplayObject(CSkinWnd* window, const wchar_t* elementName);
