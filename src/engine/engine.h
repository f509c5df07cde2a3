#pragma once

#include <optional>

#include "engine/input/input.h"
#include "engine/scene/scene.h"

class TouchRouter;

/// Runs one scene at a time, a frame for each `Step`. It never draws or looks at a clock, so the same seed and inputs
/// give the same game with or without a window. One exists at a time.
class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    /// A longer stall counts as a frame of this many seconds.
    static constexpr float kLongestFrame = 0.05f;

    Engine();
    ~Engine();
    static Engine& Get();

    void AddScene(std::string name, SceneBuilder build);
    /// Changes to that scene, named in any letter case, at the end of the frame. An unknown name is a logged error.
    void LoadScene(std::string_view name);
    /// True from a `LoadScene` until the end of its frame, when the next scene takes over.
    bool SceneChanging() const { return next_scene_.has_value(); }
    /// Null before the first scene.
    Scene* scene() const { return scene_.get(); }

    /// Queues input for the next frame.
    void Post(const InputEvent& event);
    void Step(float seconds);

    /// The canvas is 720 high and as wide as the screen's shape makes it.
    void SetScreenSize(int width, int height);
    Vec2 CanvasSize() const { return canvas_size_; }

    /// Called between two scenes, and last in every frame.
    std::function<void()> on_scene_unloaded, on_frame_end;

private:
    void DeliverInput();
    void ChangeScene();

    std::vector<std::pair<std::string, SceneBuilder>> builders_;
    std::optional<std::size_t> next_scene_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<TouchRouter> touches_;
    std::vector<InputEvent> events_;
    Vec2 canvas_size_{1280, 720};
};
