// The real program on a real X display: started, taken by mouse clicks from the title into a fight, and quit from
// the fight's options, after which its save opens with the run in it. And the real window in a fight, hidden and shown
// again.

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "app/window.h"
#include "common/options.h"
#include "drive/driver.h"
#include "engine/audio/audio.h"
#include "engine/scene/clock.h"
#include "engine/ui/controls.h"
#include "engine/ui/layout.h"
#include "scenes/game.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 1280, kHeight = 720;  // The window's first size, at which a canvas point is a pixel.

/// A program started here, ended with it unless it has ended by itself.
class Child {
public:
    Child(std::vector<std::string> arguments, const std::vector<std::string>& environment,
          const posix_spawn_file_actions_t* files = nullptr) {
        std::vector<char*> argv, envp;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables(environment);
        for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], files, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    }
    ~Child() {
        if (!Running()) return;
        kill(pid_, SIGTERM);
        if (Wait(2s)) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }
    bool Running() { return pid_ > 0 && !status_ && Poll(); }

    /// Waits for the end, and gives its exit status, or nothing if it has not ended in time or ended by a signal.
    std::optional<int> Wait(std::chrono::milliseconds patience) {
        for (auto waited = 0ms; Running() && waited < patience; waited += 50ms) std::this_thread::sleep_for(50ms);
        if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
        return WEXITSTATUS(*status_);
    }

private:
    bool Poll() {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
        status_ = status;
        return false;
    }

    pid_t pid_ = 0;
    std::optional<int> status_;
};

/// A virtual X display of its own, which picks a free number.
class Display {
public:
    Display() {
        int pipe_ends[2];
        if (pipe(pipe_ends) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addclose(&files, pipe_ends[0]);  // First, since it may be the 3 below.
        posix_spawn_file_actions_adddup2(&files, pipe_ends[1], 3);
        const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", size, "-nolisten", "tcp"},
                        std::vector<std::string>{}, &files);
        posix_spawn_file_actions_destroy(&files);
        close(pipe_ends[1]);
        // The server writes its number once it takes connections, or closes the pipe if it cannot start.
        std::string number;
        char digit = 0;
        while (read(pipe_ends[0], &digit, 1) == 1 && digit != '\n') number += digit;
        close(pipe_ends[0]);
        if (!number.empty()) name_ = ":" + number;
    }

    /// Empty when no display could start.
    const std::string& name() const { return name_; }

private:
    std::optional<Child> server_;
    std::string name_;
};

/// Opens this process's windows on the display, without sound, until it goes.
class WindowsOn {
public:
    explicit WindowsOn(const Display& display) {
        if (const char* outer = std::getenv("DISPLAY")) outer_ = outer;
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~WindowsOn() { outer_ ? setenv("DISPLAY", outer_->c_str(), 1) : unsetenv("DISPLAY"); }
    WindowsOn(const WindowsOn&) = delete;
    WindowsOn& operator=(const WindowsOn&) = delete;

private:
    std::optional<std::string> outer_;
};

/// Runs a command on the display and gives what it printed.
std::string OnDisplay(const std::string& display, const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(("DISPLAY=" + display + " " + command + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    return output;
}

/// Where the middle of a widget lies on the screen, found by the same scene run without a window.
struct Spot {
    int x, y;
};
Spot Middle(Driver& game, const std::string& widget) {
    const Node* node = game.Find(widget);
    if (!node) throw std::runtime_error(widget + " is not shown");
    const Vec2 middle = CanvasBox(*node).Centre();
    return {static_cast<int>(middle.x), static_cast<int>(middle.y)};
}

/// A player past the story and the lesson, so that the title leads to the lobby.
void Returning(Driver& game) {
    game.Set("ID", "Tester");
    game.Set("TutoFir", 1010);
    game.Set("Stf", 21);
    game.Set("TrophyData", (1ll << 34) - 1);
}

TEST(RealWindow, IsClickedFromTheTitleIntoAFightAndQuitsCleanly) {
    const Display display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb cannot start a display here";

    Spot start{}, play{}, quit{};
    {
        Driver layout;
        Returning(layout);
        layout.Load("Logo");
        layout.Wait(0.5f);
        start = Middle(layout, "start");
        layout.Load("Lobby");
        ASSERT_TRUE(layout.WaitUntil([&] { return layout.CanTap("play"); }, 5));
        play = Middle(layout, "play");
        layout.Load("main");
        layout.Wait(1);
        layout.TapKey("Escape");
        quit = Middle(layout, "quit");
    }
    TempFolder save;
    {
        Driver before({.save = save.path()});
        Returning(before);
    }

    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tendoors";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    Child game({program.string(), "--save", save.path().string(), "--lang", "en"},
               {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(game.Started());
    const std::string window = OnDisplay(display.name(), "timeout 30 xdotool search --sync --name '^Ten Doors$'");
    ASSERT_FALSE(window.empty()) << "no window opened";
    const std::string id = window.substr(0, window.find('\n'));
    const auto click = [&](Spot spot) {
        OnDisplay(display.name(), "xdotool mousemove --window " + id + " " + std::to_string(spot.x) + " " +
                                      std::to_string(spot.y) + " click 1");
    };

    std::this_thread::sleep_for(3s);  // The first frames, drawn by software.
    click(start);
    std::this_thread::sleep_for(4s);  // The lobby, and its cover lifting.
    click(play);
    std::this_thread::sleep_for(5s);  // The loading screen, and the fight's first frames.
    // The back key opens the fight's options, whose last button quits. A round that misses is tried again.
    std::optional<int> status;
    for (int round = 0; round < 3 && !status; ++round) {
        OnDisplay(display.name(), "xdotool key --window " + id + " Escape");
        std::this_thread::sleep_for(1500ms);
        click(quit);
        status = game.Wait(5s);
    }
    ASSERT_TRUE(status) << "the game did not quit";
    EXPECT_EQ(*status, 0);

    Driver after({.save = save.path()});
    EXPECT_EQ(after.Get("ID"), "Tester") << "the save is intact";
    EXPECT_EQ(after.Get("Stf"), "21");
    EXPECT_EQ(after.Get("Energy"), "15") << "a run was paid for";
    EXPECT_EQ(after.Get("SNNUM"), "0") << "and begun";
    EXPECT_NE(after.Get("PlaItemInfo0"), "") << "with the fight's weapons set up";
}

/// Counts the frames in which its node is drawn.
class DrawCount : public Component {
public:
    explicit DrawCount(int& count) : count_(count) {}

private:
    void Draw(Painter& /*painter*/) const override { ++count_; }
    int& count_;
};

/// An integer of `prefs.db` as the file itself holds it, without its log: what only a sync puts there.
std::optional<int> OnDisk(const std::filesystem::path& save, const std::string& name) {
    const std::string uri = "file:" + (save / "prefs.db").string() + "?immutable=1";
    sqlite3* file = nullptr;
    std::optional<int> value;
    sqlite3_stmt* row = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(file, "SELECT value FROM prefs WHERE name = ?", -1, &row, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(row, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(row) == SQLITE_ROW) value = sqlite3_column_int(row, 0);
    }
    sqlite3_finalize(row);
    sqlite3_close(file);
    return value;
}

void Push(std::initializer_list<Uint32> types, Uint8 window_event = 0) {
    for (const Uint32 type : types) {
        SDL_Event event{};
        event.type = type;
        event.window.event = window_event;
        SDL_PushEvent(&event);
    }
}

TEST(RealWindow, HiddenItSavesAtOnceAndHoldsTheFightStillUntilShownAgain) {
    const Display display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb cannot start a display here";
    const WindowsOn here(display);
    TempFolder save;
    {
        Window window("en", false);
        Game game(window, save.path(), std::nullopt, 1);
        const AudioDevice audio;
        int steps = 0, draws = 0;
        game.engine.on_frame_end = [&steps, commit = game.engine.on_frame_end] {
            ++steps;
            commit();
        };
        const auto turns = [&](int count) {
            for (int turn = 0; turn < count; ++turn) window.Turn(game.engine);
        };
        game.engine.LoadScene("main");
        turns(2);
        ASSERT_TRUE(game.engine.scene());
        game.engine.scene()->world.Child("probe").Add<DrawCount>(draws);
        turns(30);
        ASSERT_GT(draws, 0);
        ASSERT_EQ(Clock::Scale(), 1) << "the fight runs";
        ASSERT_TRUE(Mix_PlayingMusic() && !Mix_PausedMusic());

        std::string window_id = OnDisplay(display.name(), "xdotool search --name '^Ten Doors$'");
        window_id = window_id.substr(0, window_id.find('\n'));
        ASSERT_FALSE(window_id.empty());
        const auto xdotool = [&](const std::string& command) {
            OnDisplay(display.name(), "xdotool " + command + " --sync " + window_id);
        };
        // There is no window manager on the display to minimise a window, nor a phone to send the game away.
        const struct {
            std::string way;
            std::function<void()> hide, show;
        } ways[] = {
            {"unmapped", [&] { xdotool("windowunmap"); }, [&] { xdotool("windowmap"); }},
            {"minimised", [] { Push({SDL_WINDOWEVENT}, SDL_WINDOWEVENT_MINIMIZED); },
             [] { Push({SDL_WINDOWEVENT}, SDL_WINDOWEVENT_RESTORED); }},
            {"in the background",
             [] {
                 Push({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
             },
             [] {
                 Push({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
             }},
        };
        for (const auto& [way, hide, show] : ways) {
            game.prefs.SetInt(way, 1);  // Committed at the end of the next frame, and not yet synced.
            turns(1);
            hide();
            turns(1);
            EXPECT_EQ(OnDisk(save.path(), way), 1) << way << ": the store is on disk";
            EXPECT_TRUE(Mix_PausedMusic()) << way;

            const int steps_hidden = steps, draws_hidden = draws;
            const double time_hidden = Clock::Now();
            turns(5);
            EXPECT_EQ(steps, steps_hidden) << way << ": the game stands still";
            EXPECT_EQ(draws, draws_hidden) << way << ": nothing is drawn";
            EXPECT_EQ(Clock::Now(), time_hidden) << way;

            show();
            turns(2);  // The one that sees the window shown, and the first frame after it.
            EXPECT_EQ(steps, steps_hidden + 1) << way;
            EXPECT_LT(Clock::Now() - time_hidden, Engine::kLongestFrame) << way << ": the time away is no frame";
            EXPECT_FALSE(Mix_PausedMusic()) << way;
            turns(10);
            EXPECT_GT(draws, draws_hidden) << way << ": drawn again";
        }

        Push({SDL_APP_WILLENTERBACKGROUND});
        Push({SDL_QUIT});
        turns(2);
        EXPECT_FALSE(window.Running()) << "a hidden window still quits when asked";
    }
}

/// Presses of Backspace that reach the window between two of its frames each delete a character: xdotool sends them
/// while the game waits, so that however far apart they are sent, all of them arrive in one frame.
TEST(RealWindow, EveryBackspaceThatReachesTheWindowDeletesACharacter) {
    const Display display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb cannot start a display here";
    Spot coupons{}, field{};
    {
        Driver layout;
        Returning(layout);
        layout.Load("Lobby");
        ASSERT_TRUE(layout.WaitUntil([&] { return !layout.Shows("opening"); }, 5));
        coupons = Middle(layout, "coupon-button");
        layout.Tap("coupon-button");
        field = Middle(layout, "coupon-code");
    }
    TempFolder save;
    {
        Driver before({.save = save.path()});
        Returning(before);
    }
    const WindowsOn here(display);
    {
        Window window("en", false);
        Game game(window, save.path(), std::nullopt, 1);
        const auto turn_for = [&](std::chrono::milliseconds span) {
            for (const auto end = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < end;) {
                window.Turn(game.engine);
            }
        };
        const auto xdotool = [&](const std::string& command) { OnDisplay(display.name(), "xdotool " + command); };
        const auto click = [&](Spot spot) {
            xdotool("mousemove --sync " + std::to_string(spot.x) + " " + std::to_string(spot.y) + " click 1");
            turn_for(500ms);
        };
        game.engine.LoadScene("Lobby");
        turn_for(4s);  // The first frames, drawn by software, and the lobby's cover lifting.
        click(coupons);
        click(field);
        const auto typed = [&] {
            const Node* node = game.engine.scene()->canvas.Find("coupon-code");
            return node && node->Get<InputField>() ? node->Get<InputField>()->Text() : std::string("no field");
        };
        for (const int apart : {2, 10}) {
            xdotool("type --delay 20 ABCDEFGH");
            turn_for(500ms);
            ASSERT_EQ(typed(), "ABCDEFGH") << "typed into the field";
            xdotool("key --delay " + std::to_string(apart) + " BackSpace BackSpace BackSpace BackSpace BackSpace");
            turn_for(300ms);
            EXPECT_EQ(typed(), "ABC") << "five presses " << apart << " ms apart";
            xdotool("key --delay 20 BackSpace BackSpace BackSpace");
            turn_for(300ms);
            EXPECT_EQ(typed(), "") << apart;
        }
    }
}

TEST(RealWindow, TheHighResolutionSwitchShowsWhatIsInForceFromTheStart) {
    const Display display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb cannot start a display here";
    Spot toggle{};
    {
        Driver layout;
        Returning(layout);
        layout.Load("Lobby");
        ASSERT_TRUE(layout.WaitUntil([&] { return layout.CanTap("play"); }, 5));
        layout.TapKey("Escape");
        toggle = Middle(layout, "high-resolution");
    }
    const char* const old_display = std::getenv("DISPLAY");
    const std::optional<std::string> outer_display =
        old_display ? std::optional<std::string>(old_display) : std::nullopt;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const platform::ScreenSize normal{kWidth, kHeight}, doubled{2 * kWidth, 2 * kHeight};
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved on" : "saved off");
        TempFolder save;
        {
            Driver before({.save = save.path()});
            Returning(before);
            before.Set("HDOn", saved ? 1 : 0);
        }
        Window window("en", false);
        Game game(window, save.path(), std::nullopt, 1);
        const AudioDevice audio;
        EXPECT_EQ(window.Resolution(), saved ? doubled : normal) << "the saved choice is in force from the start";

        game.engine.LoadScene("Lobby");
        std::string window_id = OnDisplay(display.name(), "xdotool search --name '^Ten Doors$'");
        window_id = window_id.substr(0, window_id.find('\n'));
        ASSERT_FALSE(window_id.empty());
        const auto xdotool = [&](const std::string& command) {
            OnDisplay(display.name(), "xdotool " + command);
            for (int turn = 0; turn < 20; ++turn) window.Turn(game.engine);
        };
        const auto switch_shown = [&]() -> Toggle* {
            Node* node = game.engine.scene() ? game.engine.scene()->canvas.Find("high-resolution") : nullptr;
            return node && node->VisibleInScene() ? node->Get<Toggle>() : nullptr;
        };
        // The lobby's cover lifts first, and the back key waits for it.
        for (int round = 0; round < 20 && !switch_shown(); ++round) xdotool("key --window " + window_id + " Escape");
        Toggle* high = switch_shown();
        ASSERT_TRUE(high) << "the options opened";
        EXPECT_EQ(high->IsOn(), saved);

        xdotool("mousemove --window " + window_id + " " + std::to_string(toggle.x) + " " + std::to_string(toggle.y) +
                " click 1");
        EXPECT_EQ(high->IsOn(), !saved);
        EXPECT_EQ(window.Resolution(), saved ? normal : doubled)
            << "the switch doubles a normal picture and halves only "
               "a doubled one";
        EXPECT_EQ(StartingOption::HighResolution(), !saved) << "and is saved";
    }
    outer_display ? setenv("DISPLAY", outer_display->c_str(), 1) : unsetenv("DISPLAY");
}

TEST(RealWindow, HiddenItKeepsTryingASaveThatFoundNoRoomAndSavesOnceThereIs) {
    const Display display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb cannot start a display here";
    const char* const old_display = std::getenv("DISPLAY");
    const std::optional<std::string> outer_display =
        old_display ? std::optional<std::string>(old_display) : std::nullopt;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FullDisk disk(FullDisk::Kind::Layer);
    {
        Window window("en", false);
        Game game(window, disk.Folder(), std::nullopt, 1);
        const AudioDevice audio;
        const auto turns = [&](int count) {
            for (int turn = 0; turn < count; ++turn) window.Turn(game.engine);
        };
        game.engine.LoadScene("Lobby");
        turns(2);
        disk.Fill();
        game.prefs.SetString("letter", std::string(20'000, 'x'));  // More than the room that the save had.
        game.prefs.SetInt("bought", 1);
        turns(1);
        Push({SDL_WINDOWEVENT}, SDL_WINDOWEVENT_MINIMIZED);
        turns(2);
        EXPECT_EQ(OnDisk(disk.Folder(), "bought"), std::nullopt) << "no room, so not saved";

        disk.Free();
        turns(3);  // Each waits a tenth of a second for an event while hidden.
        EXPECT_EQ(OnDisk(disk.Folder(), "bought"), 1) << "saved while hidden, where the system may end the game";
        Push({SDL_QUIT});
        turns(2);
    }
    outer_display ? setenv("DISPLAY", outer_display->c_str(), 1) : unsetenv("DISPLAY");
}

}  // namespace
