#pragma once

#include <mutex>

#include "engine/ui/controls.h"
#include "platform/log.h"
#include "scenes/game.h"

/// Runs the real game without a window and plays it through real input. Whatever cannot be done, and any error that
/// the game logs, is thrown as `std::runtime_error`.
/// Whether the node's box takes in the whole of that screen.
bool CoversScreen(const Node& node, const Rect& screen);

class Driver {
public:
    struct Options {
        std::filesystem::path save;  ///< A fresh temporary folder when empty.
        std::optional<std::filesystem::path> settings;
        std::string language = "en";
        std::uint64_t seed = 1;
        int width = 1280, height = 720;
    };

    explicit Driver(const Options& options);
    Driver() : Driver(Options{}) {}

    /// Runs one line of the `drive` program and returns its output.
    std::string Command(const std::string& line);

    /// A saved value as text; an absent one is empty.
    void Set(const std::string& key, const std::string& value);
    void Set(const std::string& key, long long value) { Set(key, std::to_string(value)); }
    std::string Get(const std::string& key) const;
    long long GetInt(const std::string& key) const { return std::atoll(Get(key).c_str()); }

    /// Loads a scene and runs its first frame.
    void Load(const std::string& name);
    std::string SceneName() const;
    Scene& scene();
    void Step();
    void Wait(float seconds);
    /// Steps until `done`, for at most that many game seconds, and says whether it came true. With `real_time` each
    /// frame takes a millisecond or more, which gives sockets their time.
    bool WaitUntil(const std::function<bool()>& done, float seconds, bool real_time = false);

    /// A widget is named by its node's name, after those of any ancestors: "energy-shop/close".
    void Tap(const std::string& name);
    /// A tap on that very widget, one of several that share a name.
    void Tap(Node& widget);
    void Press(const std::string& name);
    void Release(const std::string& name);
    /// Turns the wheel over the list that holds the widget until the widget is in view.
    void ScrollTo(const std::string& name);
    void SetKey(const std::string& name, bool down);
    void TapKey(const std::string& name);
    void Type(const std::string& text);

    /// The visible widget of that name, or null.
    Node* Find(const std::string& name);
    bool Shows(const std::string& name) { return Find(name) != nullptr; }
    bool CanTap(const std::string& name) { return Reachable(name) != nullptr; }
    /// What the visible label of that name says, without colour tags.
    std::string Text(const std::string& name);
    std::vector<Label*> Labels();
    /// Every control that a finger can reach.
    std::vector<Node*> Buttons();
    std::vector<std::string> Faults();
    void Shot(const std::string& file);

    /// A fair player: see bot.cpp. Stops early when the scene changes.
    void Bot(float seconds);
    /// Random input that never quits and never wipes the save. Every so often it checks that whatever covers the
    /// screen can be left by the back key or a close button.
    void Monkey(int steps);
    /// Whatever covers the whole screen and takes its touches: the scrims of open windows and the like.
    std::vector<Node*> Covers();
    /// Closes what covers the screen by the back key, close buttons and taps on a tap-anywhere pop-up, or else by the
    /// top window's own buttons, such as a way to the lobby; throws if nothing leaves it.
    void Leave();

private:
    /// A folder that goes with its owner.
    struct Scratch {
        std::filesystem::path path;
        ~Scratch();
    };

    std::vector<Node*> Named(const std::string& name);
    Node* Reachable(const std::string& name);
    bool Reaches(Node& node);
    void ThrowLoggedErrors();

    std::mutex errors_mutex_;
    std::string errors_;
    platform::LogCapture capture_;
    Scratch scratch_;
    std::vector<std::pair<std::string, Ref<Node>>> fingers_;  ///< A finger's id is its place here.
    int monkey_runs_ = 0;

public:
    const Options options;
    platform::HeadlessApp app;
    Game game;
};
