#include "MPShared/dialogs/prefs/preference_pages.h"

// The user-interface, skin, themes and lyrics display pages, until they are built.

PrefPagePtr CreatePageUI(bool) {
    return CreatePendingPage(L"User Interface");
}

PrefPagePtr CreatePageSkin(bool) {
    return CreatePendingPage(L"Skins");
}

PrefPagePtr CreatePageThemes(bool) {
    return CreatePendingPage(L"Themes");
}

PrefPagePtr CreatePageLyrDisplay(bool) {
    return CreatePendingPage(L"Lyrics Display");
}

PrefPagePtr CreatePageDispBgPic(bool) {
    return CreatePendingPage(L"Lyrics Background Picture");
}
