#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/clock.h"
#include "platform/log.h"

/// An engine with one scene, "test", built by whatever the test hands to `Open`. Logged errors are collected, not
/// thrown, so that a test can say which it expects.
class EngineTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    EngineTest()
        : capture_([this](platform::LogLevel level, std::string_view line) {
              if (level == platform::LogLevel::Error) errors.emplace_back(line);
          }) {
        engine.AddScene("test", [this](Scene& scene) { build(scene); });
        engine.AddScene("other", [](Scene&) {});
    }

    /// Loads the scene, built by `with`, and runs no frame of it yet.
    Scene& Open(std::function<void(Scene&)> with) {
        build = std::move(with);
        engine.LoadScene("test");
        engine.Step(0);
        return *engine.scene();
    }
    /// Takes the scene down, for a test whose components keep references to its locals.
    void Close() {
        engine.LoadScene("other");
        engine.Step(0);
    }
    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) engine.Step(seconds);
    }

    std::vector<std::string> errors;

private:
    platform::LogCapture capture_;
    std::function<void(Scene&)> build;

protected:
    Engine engine;
};
