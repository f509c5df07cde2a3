#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "drive/driver.h"
#include "engine/ui/layout.h"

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

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// The largest balances fit their pills, and the pills keep clear of what stands beside them.
TEST(LanguagesJourney, TheCurrencyBarHoldsTheLargestBalances) {
    constexpr long long kLargest = 2147483647;
    const struct {
        std::string scene;
        std::vector<std::string> neighbours;
    } scenes[] = {{"Lobby", {"meters", "options"}}, {"main", {"stage", "options"}}};
    for (const auto& [scene, neighbours] : scenes) {
        for (const int width : {960, 1280, 1680}) {
            Driver game({.width = width, .height = 720});
            game.Set("ID", "Tester");
            game.Set("TutoFir", 1010);
            game.Set("TrophyData", (1ll << 34) - 1);
            game.Set("Coin", kLargest);
            game.Set("Gem", kLargest);
            game.Set("Star", 9999999);
            game.Load(scene);
            game.Wait(1);
            const std::string where = scene + " " + std::to_string(width);
            EXPECT_THAT(game.Faults(), testing::IsEmpty()) << where;
            const Rect bar = CanvasBox(*game.Find("currencies"));
            for (const std::string& name : neighbours) {
                EXPECT_FALSE(Overlap(bar, CanvasBox(*game.Find(name)))) << where << " " << name;
            }
        }
    }
}
