#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "drive/driver.h"

namespace {

/// Each screen that a new player can reach: a scene, and the widgets tapped on the way in.
struct Screen {
    std::string scene;
    std::vector<std::string> taps;
};

std::vector<Screen> Screens() {
    std::vector<Screen> screens = {
        {"Logo", {}}, {"Story1", {}}, {"Lobby", {"close"}}, {"main", {"message-close", "bag"}}};
    for (const char* window : {"ranking-button", "coupon-button", "energy-plus", "ads-item", "chapter", "heroes",
                               "relics", "upgrades", "training", "boxes", "packs", "exchange", "trophies", "options"}) {
        screens.push_back({"Lobby", {"close", window}});
    }
    return screens;
}

TEST(LanguagesJourney, EveryScreenFitsInEveryLanguageAndShape) {
    const std::vector<Screen> screens = Screens();
    for (const char* language : {"ko", "en", "ja", "zh", "de", "fr", "es", "it", "ru"}) {
        for (const int width : {960, 1280, 1680}) {
            for (const Screen& screen : screens) {
                Driver game({.language = language, .width = width, .height = 720});
                game.Load(screen.scene);
                for (const std::string& name : screen.taps) {
                    game.Wait(0.5f);
                    game.Tap(name);
                }
                game.Wait(1);
                EXPECT_THAT(game.Faults(), testing::IsEmpty()) << language << " " << width << "x720 " << screen.scene
                                                               << " " << testing::PrintToString(screen.taps);
            }
        }
    }
}

}  // namespace
