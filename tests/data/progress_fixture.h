#pragma once

#include <gtest/gtest.h>

#include "data/play_data_manager.h"
#include "engine/engine.h"
#include "support/headless_services.h"

/// A new player's save folder, and an engine that has no scene yet.
class Progress : public testing::Test, protected HeadlessServices {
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

    Engine engine;
};
