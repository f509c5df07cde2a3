/*
 * Starts the game from the command line: it reads the options, checks the settings, opens the
 * window, then builds the game, the audio and the first scene before it hands control to the
 * window's loop. A refusal of the save folder is shown in a box as well as on the error stream,
 * and other failures travel up to main. Either way the exit code is 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <random>

#include "app/window.h"
#include "common/save_notices.h"
#include "engine/audio/audio.h"
#include "scenes/game.h"
#include "text/catalogue.h"

namespace {

std::string DefaultSaveFolder() {
    const Handle<char, SDL_free> folder(SDL_GetPrefPath("", "tendoors"));
    if (!folder) {
        throw platform::Preferences::Refusal(platform::Preferences::Refusal::Reason::Unwritable, {},
                                             "the user's data directory cannot be written; name a folder with --save");
    }
    // The path is copied into the string before the handle frees SDL's buffer.
    return folder.get();
}

int Play(int argc, char** argv) {
    // These stay empty unless the option is given, which is how the default save folder is told
    // from a chosen one.
    std::optional<std::string> save, settings, language;
    bool fullscreen = false;

    CLI::App options("Ten Doors, a side-scrolling action game", "tendoors");
    options.set_version_flag("--version", "Ten Doors " TENDOORS_VERSION);
    options.add_option("--save", save, "The folder that holds the saved game")->type_name("DIR");
    options.add_option("--settings", settings, "Settings that override the defaults")->type_name("FILE");
    options.add_option("--lang", language, "Stands for the system language: ko en ja zh de fr es it ru")
        ->type_name("CODE")
        ->check(CheckLanguageCode);
    options.add_flag("--fullscreen", fullscreen, "Fill the screen");
    try {
        // Help and version requests arrive as CLI::Success and end the run normally. A mistaken
        // option throws another type, which main reports.
        options.parse(argc, argv);
    } catch (const CLI::Success& answer) {
        return options.exit(answer);
    }

    Game::ReadSettings(settings);  // A bad file is named before anything else can go wrong.
    Window window(language, fullscreen);
    // Declared before the game though filled after it: locals are destroyed in reverse, so the
    // game goes first, then the audio, and the window last.
    std::optional<AudioDevice> audio;
    std::optional<Game> game;
    try {
        // The default folder is looked up inside the try, so that its refusal reaches the box too,
        // and only when no folder was named.
        game.emplace(window, save ? *save : DefaultSaveFolder(), settings, std::random_device()());
    } catch (const platform::Preferences::Refusal& refusal) {
        // Started from a menu, the game has no terminal to say it on: the player reads it in a box.
        std::cerr << "tendoors: " << refusal.what() << '\n';
        window.Alert(TextOfTheRefusal(window.Language(), refusal));
        return 1;
    }
    audio.emplace();  // Only now, so that a start that fails says nothing else.
    game->engine.LoadScene("Logo");
    window.Run(game->engine);
    return 0;
}

}  // namespace

// By the time a failure is printed here, Play has unwound and its window is gone, so the error
// stream alone carries the message.
int main(int argc, char** argv) {
    try {
        return Play(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "tendoors: " << error.what() << '\n';
        return 1;
    }
}
