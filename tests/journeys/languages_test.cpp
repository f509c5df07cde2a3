#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/global_data.h"
#include "data/item_data_manager.h"
#include "data/play_data_manager.h"
#include "data/relic_code.h"
#include "drive/driver.h"
#include "engine/graphics/font.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "fight/hud/fight_ui_manager.h"
#include "fight/hud/result_window.h"
#include "fight/items/item_manager.h"
#include "fight/items/shops.h"
#include "fight/stage/waves.h"
#include "fight/walk.h"
#include "lobby/equipment/relics.h"
#include "lobby/shops/item_upgrade.h"
#include "text/language_mgr.h"
#include "text/msg_printer.h"

namespace {

/// Each screen that a new player can reach: a scene, and the widgets tapped on the way in.
struct Screen {
    std::string scene;
    std::vector<std::string> taps;
};

std::vector<Screen> Screens() {
    std::vector<Screen> screens = {{"Logo", {}}, {"Story1", {}}, {"Lobby", {"close"}}, {"main", {"tip-close", "bag"}}};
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

namespace {

/// Shows each stage item in turn on the star shop's first card, and names those whose texts do not fit it.
std::vector<std::string> OffersThatDoNotFit(Driver& game) {
    std::vector<std::string> faults;
    auto& offer = *game.Find("star-shop/offers")->Children().front()->Get<ShopItemBtn>();
    for (int item = 2; item < GlobalData::ItemMaxIndex; ++item) {
        offer.ItemSetting(0, item);
        game.Step();
        for (const std::string& fault : game.Faults()) faults.push_back(std::to_string(item) + " " + fault);
    }
    return faults;
}

/// Shows each food card of the food shop in turn in place of the first of the four on offer, and names those that
/// do not fit.
std::vector<std::string> FoodsThatDoNotFit(Driver& game) {
    std::vector<std::string> faults;
    std::vector<Node*> shown, hidden;
    for (Node* card : game.Find("food-shop/foods")->Children()) (card->Shown() ? shown : hidden).push_back(card);
    shown.front()->Hide();
    for (Node* card : hidden) {
        card->Show();
        game.Step();
        for (const std::string& fault : game.Faults()) faults.push_back(card->name + " " + fault);
        card->Hide();
    }
    shown.front()->Show();
    return faults;
}

/// Opens what the star shop opens over itself, the offer of bonus chests and the choice of a slot for a weapon that is
/// bought, and names what does not fit in them.
std::vector<std::string> StarShopDialogsThatDoNotFit(Driver& game) {
    std::vector<std::string> faults;
    const auto look = [&](const std::string& dialog) {
        game.Wait(0.5f);
        const std::string in = dialog + " ";
        for (const std::string& fault : game.Faults()) faults.push_back(in + fault);
    };
    game.Tap("star-shop/bonus-chests");
    look("bonus-prompt");
    game.Tap("bonus-prompt/no");
    for (Node* card : game.Find("star-shop/offers")->Children()) {
        if (ItemDataManager::GetItemType(card->Get<ShopItemBtn>()->Itemindex)) continue;  // Not a weapon.
        game.Tap("star-shop/" + card->name);
        if (!game.Shows("weapon-choice")) return {"a weapon bought asks for no slot"};
        look("weapon-choice");
        game.Tap("weapon-choice/close");
        break;
    }
    return faults;
}

}  // namespace

/// Every window of the rest rooms opens and fits in the longest languages at every width: the star and food shops,
/// the wheel and each event.
TEST(LanguagesJourney, TheRestRoomsWindowsFitInTheLongestLanguages) {
    /// A rest room, reached by clearing the stage before it, and the windows of its stands from left to right.
    const struct RestRoom {
        int cleared;
        std::vector<std::string> windows;
    } rooms[] = {
        {1, {"gift", "star-shop", "fallen-stars"}}, {2, {"bargain", "food-shop"}}, {3, {"wheel"}}, {5, {"spring"}}};
    for (const char* language : {"en", "de", "fr", "ru"}) {
        for (const int width : {960, 1280, 1680}) {
            for (const RestRoom& room : rooms) {
                Driver game({.language = language, .width = width, .height = 720});
                game.Set("TutoFir", 1010);
                game.Set("Star", 500);
                // Every food at its highest level, which its name shows as "Lv.Max".
                for (int food = 0; food < kFoodKinds; ++food) game.Set("Upfood" + std::to_string(food), 15);
                if (room.cleared > 1) {
                    game.Set("FirstStart", 1);
                    game.Set("SNNUM", room.cleared - 1);
                    game.Set("PlaItemInfo0", 0);
                    game.Set("PlaItemInfo1", 1);
                    game.Set("pHp", 450);
                }
                game.Load("main");
                for (float played = 0; game.GetInt("SNNUM") < room.cleared && played < 90; played += 0.25f) {
                    game.Bot(0.25f);
                }
                const std::string where = std::string(language) + " " + std::to_string(width) + "x720 ";
                ASSERT_EQ(game.GetInt("SNNUM"), room.cleared) << where << "the bot cleared no stage";
                for (const std::string& window : room.windows) {
                    ASSERT_TRUE(WalkRight(game, [&] { return game.Shows(window); })) << where << window;
                    game.Wait(0.5f);
                    EXPECT_THAT(game.Faults(), testing::IsEmpty()) << where << window;
                    // The shops' cards are as large at every width, so that every offer is tried at one.
                    if (window == "star-shop") {
                        EXPECT_THAT(StarShopDialogsThatDoNotFit(game), testing::IsEmpty()) << where;
                        if (width == 960) {
                            EXPECT_THAT(OffersThatDoNotFit(game), testing::IsEmpty()) << where;
                        }
                    }
                    if (window == "food-shop" && width == 960) {
                        EXPECT_THAT(FoodsThatDoNotFit(game), testing::IsEmpty()) << where;
                    }
                    if (window == "wheel") {
                        game.Tap("wheel/spin");
                        game.Wait(1);
                        EXPECT_THAT(game.Faults(), testing::IsEmpty()) << where << "the wheel turning";
                        game.Wait(4.5f);
                        EXPECT_FALSE(game.Shows("wheel")) << where << "the wheel goes once it has stopped";
                        continue;
                    }
                    game.Tap(window + "/close");
                }
            }
        }
    }
}

namespace {

constexpr const char* kLanguages[] = {"ko", "en", "ja", "zh", "de", "fr", "es", "it", "ru"};

/// The faults that the screen shows now, each named by what was shown.
void Note(Driver& game, const std::string& shown, std::vector<std::string>& faults) {
    game.Step();
    const std::string in = shown + " ";
    for (const std::string& fault : game.Faults()) faults.push_back(in + fault);
}

/// Shows every stage item in the inventory's detail panel, as a tap on the place that holds it does.
std::vector<std::string> StageItemsThatDoNotFit(const char* language) {
    Driver game({.language = language});
    game.Set("TutoFir", 1010);
    game.Load("main");
    game.Wait(0.5f);
    game.Tap("bag");
    game.Wait(0.5f);
    std::vector<std::string> faults;
    for (int item = 0; item < GlobalData::ItemMaxIndex; ++item) {
        ItemManager::current->InvenSlotList.front()->Setitem(item);
        game.Tap("place-0");
        Note(game, "stage item " + std::to_string(item), faults);
    }
    // A weapon taken up with both hands full asks for a slot, beside its name and stats.
    game.Tap("inventory/close");
    for (int item = 0; item < GlobalData::ItemMaxIndex; ++item) {
        if (ItemDataManager::GetItemType(item) != 0) continue;  // Not a weapon.
        ItemManager::current->GetItem(item);
        Note(game, "weapon " + std::to_string(item) + " in hand", faults);
        game.Tap("weapon-choice/close");
    }
    return faults;
}

/// Enters the lobby with a name registered and every trophy won, so that nothing pops up.
void EnterLobby(Driver& game) {
    game.Set("ID", "Tester");
    game.Set("TrophyData", (1ll << 34) - 1);
    game.Load("Lobby");
    game.WaitUntil([&] { return !game.Shows("opening"); }, 3);
}

void OpenLobbyWindow(Driver& game, const std::string& way) {
    EnterLobby(game);
    game.Tap(way);
    game.Wait(0.3f);
}

/// Opens the relic window's details on every relic, of every kind and class, at its highest level.
std::vector<std::string> RelicsThatDoNotFit(const char* language) {
    Driver game({.language = language});
    OpenLobbyWindow(game, "relics");
    std::vector<std::string> faults;
    for (int code = 0; code < kRelicKinds * kRelicClasses; ++code) {
        game.Set("LBEQITEM0", code);
        game.Set("LBEQITEMLEVEL0", 20 * (RelicClass(code) + 1));
        LobbyEquipWindow::current->OnRefresh();
        game.Tap("relic-0");
        Note(game, "relic " + std::to_string(code), faults);
        game.Tap("relic-info/frame/close");
    }
    return faults;
}

/// Shows each upgrade item at its lowest, a middle and its highest level.
std::vector<std::string> UpgradesThatDoNotFit(const char* language) {
    Driver game({.language = language});
    OpenLobbyWindow(game, "upgrades");
    std::vector<std::string> faults;
    for (const int level : {0, 30, ItemUpgrade::UpgradeMaxlevel}) {
        for (int item = 0; item < 6; ++item) {
            game.Set("ITLvl" + std::to_string(item), level);
            game.Tap("upgrade-item-" + std::to_string(item));
            Note(game, "upgrade item " + std::to_string(item) + " +" + std::to_string(level), faults);
        }
    }
    return faults;
}

}  // namespace

/// Every item's window, the fight's inventory, the relic window and the item upgrade, shows every item in every
/// language with each text inside its own box, so that no text runs over another.
TEST(LanguagesJourney, EveryItemsWindowFitsEveryItemInEveryLanguage) {
    for (const char* language : kLanguages) {
        EXPECT_THAT(StageItemsThatDoNotFit(language), testing::IsEmpty()) << language;
        EXPECT_THAT(RelicsThatDoNotFit(language), testing::IsEmpty()) << language;
        EXPECT_THAT(UpgradesThatDoNotFit(language), testing::IsEmpty()) << language;
    }
}

/// No line breaks inside a number, a word written in katakana or a French word and its mark, nor begins with closing
/// punctuation, at any width: each case names a label and the pieces of its text that stay on one line.
TEST(LanguagesJourney, NoLineBreaksInsideANumberOrAWord) {
    constexpr char kNoBreakSpace[] = "\u00A0";
    using Saved = std::vector<std::pair<std::string, long long>>;
    const Saved top_stage_9{{"StageClearLevel0", 19}, {"SNLEVEL0", 1}}, cleared{{"StageClearLevel0", 10}};
    const struct {
        const char* language;
        Saved saved;
        std::optional<Msg> said;  ///< Shown in the message pop-up, followed by where the save is kept.
        std::string label;
        std::vector<std::string> whole;
    } cases[] = {
        {"ja", top_stage_9, {}, "chapter-progress", {"9/10"}},
        {"ko", top_stage_9, {}, "chapter-progress", {"9/10"}},
        {"zh", top_stage_9, {}, "chapter-progress", {"9/10"}},
        {"ja", cleared, {}, "chapter-progress", {"チャプタークリア"}},
        {"fr", {}, Msg::SaveSetAside, "message-text", {std::string("lue") + kNoBreakSpace + ":"}},
        {"fr", {}, Msg::SaveRewritten, "message-text", {std::string("endommagé") + kNoBreakSpace + ";"}},
        {"fr", {}, Msg::SaveFailing, "message-text", {std::string("pleine") + kNoBreakSpace + "?"}},
    };
    constexpr std::u32string_view kClosing = U";:?!,.)»%、。）」ーッャュョ";
    for (const auto& test : cases) {
        for (const int width : {960, 1280, 1680}) {
            const std::string where = std::string(test.language) + " " + std::to_string(width) + " " + test.label;
            Driver game({.language = test.language, .width = width, .height = 720});
            for (const auto& [key, value] : test.saved) game.Set(key, value);
            EnterLobby(game);
            if (test.said) MsgPrinter::current->PrintMsg(GetMsg(*test.said) + "\n/home/player/.local/share/tendoors");
            game.Wait(0.3f);
            const std::vector<std::string> lines = game.Find(test.label)->Get<Label>()->Lines();
            for (const std::string& piece : test.whole) {
                EXPECT_TRUE(
                    std::ranges::any_of(lines, [&](const auto& line) { return line.find(piece) != std::string::npos; }))
                    << where << ": \"" << piece << "\" is broken in " << testing::PrintToString(lines);
            }
            for (const std::string& line : lines) {
                const std::u32string codes = DecodeUtf8(line);
                EXPECT_TRUE(codes.empty() || kClosing.find(codes.front()) == kClosing.npos)
                    << where << ": a line begins " << line;
            }
        }
    }
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

/// The result is as tall as what it shows. The most relics that a run can win all show, each whole, readable, on
/// screen and on the paper, with the way to the lobby free; a run that wins none shows no empty well.
TEST(LanguagesJourney, TheResultShowsEveryRelicThatARunCanWin) {
    // One relic, and one more for each chapter before the run's own.
    constexpr int kMostRelics = waves::kChapters;
    const struct {
        int mode, level;
        std::size_t relics;  ///< Brought up to this many, beyond those that the run drew.
    } runs[] = {{0, waves::kChapters - 1, kMostRelics}, {2, 4, 0}};  // The last chapter, and the coins' event.
    for (const auto& run : runs) {
        for (const char* language : {"en", "de", "fr", "ru"}) {
            for (const int width : {960, 1280, 1680}) {
                const std::string where =
                    std::string(language) + " " + std::to_string(width) + "x720 mode " + std::to_string(run.mode);
                Driver game({.language = language, .width = width, .height = 720});
                game.Set("TutoFir", 1010);
                game.Set("STAGEMODE", run.mode);
                game.Set("SNLEVEL" + std::to_string(run.mode), run.level);
                game.Set("FirstStart", 1);
                game.Set("SNNUM", 10);  // Cleared.
                game.Set("PlaItemInfo0", 0);
                game.Set("PlaItemInfo1", 1);
                game.Load("main");
                ASSERT_TRUE(game.WaitUntil([&] { return game.Shows("result"); }, 2)) << where;
                Node& grid = *game.scene().canvas.Find("relic-grid");
                for (int kind = 0; grid.Children().size() < run.relics; ++kind) {
                    FightUIManager::current->result->AddRewardItem(kind % kRelicKinds);
                }
                game.Wait(4);  // The level's pop-up has gone.
                EXPECT_THAT(game.Faults(), testing::IsEmpty()) << where;
                const Rect paper = CanvasBox(*game.Find("result/body")->Parent());
                EXPECT_TRUE(Inside(CanvasBox(*game.Find("result-lobby")), paper)) << where;
                EXPECT_FALSE(Overlap(CanvasBox(*game.Find("result-stage")), CanvasBox(*game.Find("result/ribbon"))))
                    << where << " the paper is too short for what it shows";
                EXPECT_TRUE(game.CanTap("result-lobby")) << where;
                EXPECT_EQ(game.Shows("relics"), run.relics > 0) << where << " an empty well";
                if (run.relics == 0) continue;
                const Rect well = CanvasBox(*game.Find("relics"));
                EXPECT_TRUE(Inside(well, paper)) << where;
                std::vector<Rect> seen;
                for (const Node* tile : grid.Children()) {
                    ASSERT_TRUE(tile->Shown()) << where;
                    const Rect box = CanvasBox(*tile);
                    EXPECT_TRUE(Inside(box, well)) << where << " a relic lies outside its well";
                    for (const Rect& other : seen) EXPECT_FALSE(Overlap(box, other)) << where << " two relics overlap";
                    seen.push_back(box);
                }
            }
        }
    }
}
