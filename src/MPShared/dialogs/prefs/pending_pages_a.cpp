#include "MPShared/dialogs/prefs/preference_pages.h"

// The lyrics, system and advanced pages, until they are built.

PrefPagePtr CreatePageInternet(bool) {
    return CreatePendingPage(L"Internet");
}

PrefPagePtr CreatePageStartup(bool) {
    return CreatePendingPage(L"Startup");
}

PrefPagePtr CreatePageLyricsDownload(bool) {
    return CreatePendingPage(L"Lyrics Download");
}

PrefPagePtr CreatePageLyrOutput(bool) {
    return CreatePendingPage(L"Lyrics Output Plug-ins");
}

PrefPagePtr CreatePageAdvanced(bool) {
    return CreatePendingPage(L"Advanced");
}
