#pragma once

#include <chrono>
#include <optional>

#include "engine/engine.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sdl_handles.h"
#include "platform/app.h"

/// The real device: an SDL window that turns events into the engine's input and shows its scene.
class Window final : public platform::App {
public:
    /// Throws `std::runtime_error` when there is no display.
    Window(std::optional<std::string> language, bool fullscreen);

    /// Plays until the game quits or the window is closed.
    void Run(Engine& engine);
    /// One turn of `Run`: the events, then a frame stepped and drawn. While the window is hidden or the app is in the
    /// background, only the events: it waits a little for one, and no game time passes.
    void Turn(Engine& engine);
    bool Running() const { return running_; }
    /// Shows a box with that text in place of the game, and waits until the player has read it.
    void Alert(const std::string& text);

    std::string Language() const override { return language_; }
    platform::ScreenSize Resolution() const override;
    void SetResolution(int width, int height) override;
    void Quit() override { running_ = false; }

private:
    void OpenInBrowser(const std::string& url) override;
    platform::ScreenSize OutputSize() const;
    void Forward(const SDL_Event& event, Engine& engine);
    void Hide();
    void Show();
    void Present(Scene& scene);

    std::string language_;
    WindowHandle window_;
    RendererHandle sdl_;
    std::optional<Renderer> renderer_;
    TextureHandle offscreen_;  ///< Drawn to when the drawing resolution is not the window's.
    float density_ = 1;        ///< Drawing pixels for each of the window's.
    bool running_ = true;
    bool hidden_ = false;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();  ///< The last frame's start.
};
