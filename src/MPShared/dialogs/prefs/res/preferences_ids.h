#pragma once

// The preferences dialog, its page frame and the pages of the lyrics, system and advanced settings.

#define IDD_PREFERENCES 140
#define IDC_PREF_TREE 1366
#define IDC_PREF_PAGE_FRAME 1373

#define IDD_PREF_PENDING 299
#define IDC_PREF_PENDING_FRAME 1999
