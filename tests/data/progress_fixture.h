#pragma once

#include <gtest/gtest.h>

#include "data/play_data_manager.h"
#include "engine/engine.h"
#include "platform/services.h"
#include "support/temp_folder.h"

/// A new player's save folder, and an engine that has no scene yet.
class Progress : public testing::Test {
protected:
    /// Loads a scene with a progress manager, and whatever `more` adds beside it.
    PlayDataManager& Enter(const Template& more = [](Node&) {}) {
        engine.AddScene("progress", [more](Scene& scene) {
            scene.world.Child().Add<PlayDataManager>();
            more(scene.canvas.Child());
        });
        engine.LoadScene("progress");
        engine.Step(0);
        return *PlayDataManager::current;
    }

    TempFolder folder;
    platform::Settings settings = platform::LoadSettings(SOURCE_DIR "/settings.toml");
    platform::Preferences prefs{folder.path()};
    platform::HeadlessApp app;
    platform::StandInAds ads;
    platform::StandInPurchases purchases;
    platform::Services services{settings, prefs, app, ads, purchases};
    platform::ServicesScope scope{services};
    Engine engine;
};
