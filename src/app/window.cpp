#include "app/window.h"

#include <SDL_image.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/resources.h"
#include "engine/ui/controls.h"
#include "platform/services.h"

namespace {

constexpr std::int64_t kMouseFinger = -1;
constexpr float kNarrowest = 4.f / 3, kWidest = 21.f / 9;
/// Holds the pace where there is no vertical sync, and is too short to get in its way where there is.
constexpr std::chrono::microseconds kShortestFrame{16000};
/// How long a hidden window waits for an event before it looks again: short enough to end at once when asked to.
constexpr int kHiddenWaitMs = 100;

std::string SystemLanguage() {
    const Handle<SDL_Locale, SDL_free> locales(SDL_GetPreferredLocales());
    if (!locales || !locales->language) return "en";
    return locales->language + (locales->country ? std::string("_") + locales->country : "");
}

/// The part of an output that the game fills: all of it from 4:3 to 21:9, else the middle.
SDL_Rect Letterbox(platform::ScreenSize output) {
    const auto width = static_cast<float>(output.width), height = static_cast<float>(output.height);
    const int w = static_cast<int>(std::lround(std::min(width, height * kWidest)));
    const int h = static_cast<int>(std::lround(std::min(height, width / kNarrowest)));
    return {(output.width - w) / 2, (output.height - h) / 2, w, h};
}

}  // namespace

Window::Window(std::optional<std::string> language, bool fullscreen) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Left to itself, SDL falls back on a driver that shows nothing.
    if (SDL_Init(SDL_INIT_VIDEO) != 0 ||
        (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_getenv("SDL_VIDEODRIVER"))) {
        throw std::runtime_error("there is no display to open a window on");
    }
    language_ = language ? *std::move(language) : SystemLanguage();

    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    for (const Uint32 drawing : {Uint32{SDL_WINDOW_OPENGL}, Uint32{0}}) {
        if (window_) break;
        window_.reset(
            SDL_CreateWindow("Ten Doors", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, flags | drawing));
    }
    if (window_) sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (!sdl_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_.get(), 480, 270);
    renderer_.emplace(*sdl_);
}

platform::ScreenSize Window::OutputSize() const {
    platform::ScreenSize size;
    SDL_GetRendererOutputSize(sdl_.get(), &size.width, &size.height);
    return size;
}

platform::ScreenSize Window::Resolution() const {
    const SDL_Rect view = Letterbox(OutputSize());
    return {static_cast<int>(static_cast<float>(view.w) * density_),
            static_cast<int>(static_cast<float>(view.h) * density_)};
}

void Window::SetResolution(int, int height) {
    density_ = std::clamp(static_cast<float>(height) / static_cast<float>(Letterbox(OutputSize()).h), 0.5f, 2.f);
    if (std::abs(density_ - 1) < 0.01f) density_ = 1;
}

void Window::Alert(const std::string& text) {
    // The window has nothing to show yet; the box stands alone rather than before an empty window.
    SDL_HideWindow(window_.get());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ten Doors", text.c_str(), nullptr);
}

void Window::OpenInBrowser(const std::string& url) { SDL_OpenURL(url.c_str()); }

void Window::Forward(const SDL_Event& event, Engine& engine) {
    using Phase = FingerEvent::Phase;
    platform::ScreenSize size;
    SDL_GetWindowSize(window_.get(), &size.width, &size.height);
    const SDL_Rect view = Letterbox(size);
    const auto on_canvas = [&](auto x, auto y) {
        return Vec2{static_cast<float>(x - view.x), static_cast<float>(y - view.y)} *
               (engine.CanvasSize().y / static_cast<float>(view.h));
    };
    const auto touch = [&](Phase phase) {
        engine.Post(FingerEvent{phase, event.tfinger.fingerId,
                                on_canvas(event.tfinger.x * size.width, event.tfinger.y * size.height)});
    };

    switch (event.type) {
        case SDL_QUIT: return Quit();
        // A phone may end an app that it has sent to the background without a word.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: return Hide();
        case SDL_APP_DIDENTERFOREGROUND: return Show();
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED: return Hide();
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: return Show();
                default: return;
            }
        case SDL_FINGERDOWN: return touch(Phase::Down);
        case SDL_FINGERMOTION: return touch(Phase::Move);
        case SDL_FINGERUP: return touch(Phase::Up);
        case SDL_MOUSEMOTION:
            return engine.Post(FingerEvent{Phase::Move, kMouseFinger, on_canvas(event.motion.x, event.motion.y)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            return engine.Post(FingerEvent{event.button.state == SDL_PRESSED ? Phase::Down : Phase::Up, kMouseFinger,
                                           on_canvas(event.button.x, event.button.y)});
        case SDL_MOUSEWHEEL:
            return engine.Post(WheelEvent{on_canvas(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY});
        case SDL_TEXTINPUT: return engine.Post(TextEvent{event.text.text});
        case SDL_TEXTEDITING: return engine.Post(TextEvent{event.edit.text, true});
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // By place and not by letter, so that A and D lie side by side in every keyboard layout.
            const SDL_Scancode code = event.key.keysym.scancode;
            const auto key = code == SDL_SCANCODE_AC_BACK ? Key::Escape : KeyNamed(SDL_GetScancodeName(code));
            if (key && (!event.key.repeat || key == Key::Backspace))
                engine.Post(KeyEvent{*key, event.type == SDL_KEYDOWN});
            return;
        }
    }
}

void Window::Present(Scene& scene) {
    const SDL_Rect view = Letterbox(OutputSize());
    const auto [width, height] = Resolution();
    if (density_ == 1) {
        offscreen_.reset();
        SDL_RenderSetViewport(sdl_.get(), &view);
        renderer_->Draw(scene, width, height);
    } else {
        platform::ScreenSize held;
        if (offscreen_) SDL_QueryTexture(offscreen_.get(), nullptr, nullptr, &held.width, &held.height);
        if (held != platform::ScreenSize{width, height}) {
            offscreen_.reset(
                SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height));
            SDL_SetTextureScaleMode(offscreen_.get(), SDL_ScaleModeLinear);
        }
        SDL_SetRenderTarget(sdl_.get(), offscreen_.get());
        renderer_->Draw(scene, width, height);
        SDL_SetRenderTarget(sdl_.get(), nullptr);
        SDL_RenderSetViewport(sdl_.get(), nullptr);
        SDL_SetRenderDrawColor(sdl_.get(), 0, 0, 0, 255);
        SDL_RenderClear(sdl_.get());
        SDL_RenderCopy(sdl_.get(), offscreen_.get(), nullptr, &view);
    }
    SDL_RenderPresent(sdl_.get());
}

/// Nobody sees the game, and on a phone the system may end it now: the store goes to disk at once, and the game
/// holds still, as a phone holds an app in the background.
void Window::Hide() {
    if (std::exchange(hidden_, true)) return;
    platform::Get().prefs.Save();
    AudioDevice::Hold(true);
}

void Window::Show() {
    if (!std::exchange(hidden_, false)) return;
    AudioDevice::Hold(false);
    last_ = std::chrono::steady_clock::now();  // The time away is no frame of the game.
}

void Window::Run(Engine& engine) {
    const SurfaceHandle icon(IMG_Load(resources::File("Icon/app", ".png").c_str()));
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
    last_ = std::chrono::steady_clock::now();
    while (running_) Turn(engine);
}

void Window::Turn(Engine& engine) {
    if (hidden_) {
        SDL_Event event;
        for (bool more = SDL_WaitEventTimeout(&event, kHiddenWaitMs) != 0; more;
             more = hidden_ && SDL_PollEvent(&event)) {
            Forward(event, engine);
        }
        // The system may end a hidden game at any time: a save that failed is tried again meanwhile.
        platform::Get().prefs.Commit();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const SDL_Rect view = Letterbox(OutputSize());
    engine.SetScreenSize(view.w, view.h);
    for (SDL_Event event; !hidden_ && SDL_PollEvent(&event);) Forward(event, engine);
    if (hidden_) return;
    engine.Step(std::chrono::duration<float>(now - std::exchange(last_, now)).count());

    if (const bool typing = static_cast<bool>(InputField::focused); typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
        typing ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    if (engine.scene()) Present(*engine.scene());
    std::this_thread::sleep_until(now + kShortestFrame);
}
