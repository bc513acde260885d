#pragma once

// One factory per page of the preferences dialog. Each page's own source file defines its factory; the
// dialog's table of pages (preference_dlg.cpp) names them in tree order.

#include "MPShared/dialogs/prefs/preference_page_base.h"

#include <memory>

using PrefPagePtr = std::unique_ptr<CPreferencePageBase>;

// floating: the display mode that the lyrics display page starts in; the other pages ignore it.
PrefPagePtr CreatePageUI(bool floating);
PrefPagePtr CreatePageSkin(bool floating);
PrefPagePtr CreatePageThemes(bool floating);
PrefPagePtr CreatePageLyrDisplay(bool floating);
PrefPagePtr CreatePageDispBgPic(bool floating);
PrefPagePtr CreatePageInternet(bool floating);
PrefPagePtr CreatePageStartup(bool floating);
PrefPagePtr CreatePageLyricsDownload(bool floating);
PrefPagePtr CreatePageLyrOutput(bool floating);
PrefPagePtr CreatePageAdvanced(bool floating);
