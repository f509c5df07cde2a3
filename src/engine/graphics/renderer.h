#pragma once

#include <memory>
#include <string>

class Scene;
struct SDL_Renderer;

/// Draws scenes with SDL, and keeps the textures that were drawn lately.
class Renderer {
public:
    explicit Renderer(SDL_Renderer& target);
    ~Renderer();

    /// Fills the current target, `width` by `height` pixels.
    void Draw(Scene& scene, int width, int height);

    /// Draws without a window and saves a PNG. Throws `std::runtime_error` when it cannot.
    static void SaveScreenshot(Scene& scene, int width, int height, const std::string& file);

private:
    class SdlPainter;
    std::unique_ptr<SdlPainter> painter_;
};
