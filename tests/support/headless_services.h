#pragma once

#include "platform/services.h"
#include "support/temp_folder.h"

/// The platform's services for as long as it lives: a new player's save folder, the default settings and no screen.
struct HeadlessServices {
    TempFolder folder;
    platform::Settings settings = platform::LoadSettings(SOURCE_DIR "/settings.toml");
    platform::Preferences prefs{folder.path()};
    platform::HeadlessApp app;
    platform::StandInAds ads;
    platform::StandInPurchases purchases;
    platform::Services services{settings, prefs, app, ads, purchases};
    platform::ServicesScope scope{services};
};
