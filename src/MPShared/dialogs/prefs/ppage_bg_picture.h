#pragma once

#include "MPShared/dialogs/prefs/preference_page_base.h"

// The main display's background pictures: the switches, the picture folder (chosen through the main
// window's command) and the slide-show delay, which is written when the page closes.
class CPreferPageDispBgPic : public CPreferencePageBase {
public:
    CPreferPageDispBgPic();

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnDestroy() override;

    static constexpr int kMinDelay = 1;
    static constexpr int kMaxDelay = 10000;

private:
    void ShowFolder();
};
