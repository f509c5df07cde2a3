#include "scenes/lobby/square.h"

#include "data/play_data_manager.h"
#include "lobby/progress/energy_shop.h"
#include "lobby/progress/stage_select.h"
#include "lobby/shell/scene_start.h"
#include "scenes/kit/figures.h"
#include "scenes/kit/kit.h"

namespace {

using namespace kit;

constexpr int kChapterCount = 16;
constexpr float kWayCaption = 22, kWaySize = 64;

Picture ChapterPicture(int chapter) { return Picture::Find("Card/" + std::to_string(chapter)); }

/// A round button with its caption below, in one of the columns at the sides of the square.
Button& Way(Node& column, std::string name, Picture icon, Msg caption, Color color = kViolet) {
    Node& way = Column(column, 0, name + "-way").Size(112, kWaySize + kWayCaption + 4);
    Button& button = RoundButton(way, name, icon, kWaySize, color);
    Heading(way, name + "-caption", caption, kWayCaption).node().Size(kFill, kWayCaption + 4);
    return button;
}

/// A way into a window that another part of the lobby built, if it did.
void WayInto(Node& column, const Ref<Node>& window, std::string name, Picture icon, Msg caption) {
    if (window) Way(column, std::move(name), icon, caption).Opens(*window);
}

/// The current chapter of each mode, the play button and the video bonus, on the soil in the middle.
void BuildChapterRow(LobbyParts& lobby, StageSelecter& selecter, SceneStart& start) {
    Node& row = Row(lobby.shell.hud, 12, "chapter-row").Size(0, 128).At(anchor::kBottom, {0, -22});
    row.placement.hugs = true;

    auto& bonus = Plate(row, "ads-item", kBlue, 22).Size(100, 128).Add<AdsItemButton>();
    Tappable(bonus.node()).OnTap(bonus, &AdsItemButton::OnAdsClick);
    Node& bonus_column = Column(bonus.node(), 0).Margin(8);
    Illustration(bonus_column, "ads-item-icon", Icon("ad"), 64);
    Heading(bonus_column, "ads-item-caption", Msg::WatchAd, 20).node().Size(kFill, 40);
    bonus.Pending = Illustration(bonus.node(), "ads-item-pending", Icon("check"), 56).node();
    bonus.Pending->At(anchor::kTopRight, {12, -12});

    Node& cards = row.Child("cards").Size(360, 128);
    for (int mode = 0; mode < 2; ++mode) {
        StageBtn& card = ChapterCard(cards, mode == kNormalMode ? "chapter" : "hard-chapter", {360, 128});
        Ref(card.node().Get<Button>())->Opens(*lobby.chapters);
        selecter.MainStageBtn[mode] = card;
    }
    // The flip between the modes sits on the card's corner.
    const Picture flips[] = {Icon("skull"), Icon("left")};
    const Color colours[] = {kRed, kGreen};
    for (int mode = 0; mode < 2; ++mode) {
        Button& flip =
            RoundButton(cards, mode == kNormalMode ? "hard-mode" : "normal-mode", flips[mode], 64, colours[mode]);
        flip.node().At(anchor::kTopRight, {20, -30});
        selecter.NormalHardBtn[mode] = flip.node();
    }
    Ref(selecter.NormalHardBtn[kNormalMode]->Get<Button>())->Opens(*lobby.hard_mode);
    Ref(selecter.NormalHardBtn[kHardMode]->Get<Button>())->OnTap(selecter, &StageSelecter::StartingFlip, kNormalMode);

    auto play = TextButton(row, "play", Msg::Play, kOrange, Icon("play"));
    play.button.node().Size(200, 128);
    play.label.size = 40;
    play->OnTap(start, &SceneStart::OnPlayGameClick);
}

}  // namespace

/// The picture, name and progress of a chapter. Tapping it is up to the caller.
StageBtn& ChapterCard(Node& parent, std::string name, Vec2 size) {
    Node& card = Plate(parent, name, kPaper, 22).Size(size.x, size.y);
    auto& chapter = card.Add<StageBtn>();
    Tappable(card);
    Node& row = Row(card, 10).Margin(10);
    chapter.StageImage = Illustration(row, "picture", {}, size.y - 20);
    chapter.StageImage->node().Size((size.y - 20) * 1.5f, size.y - 20);
    Node& words = Column(row, 4);
    chapter.StageNameText = Text(words, name + "-name", {}, 28);
    chapter.StageProgressText = Text(words, name + "-progress", {}, 22);
    Node& lock = Plate(card, "lock", kPlum.WithAlpha(0.7f), 22).Hide();
    Illustration(lock, "lock-icon", Icon("lock"), 64);
    chapter.LockObj = lock;
    return chapter;
}

void BuildSquare(LobbyParts& lobby) {
    Scene& scene = lobby.shell.scene;
    Node& hero = scene.world.Child("hero");
    hero.position.x = kArenaCentre;
    Shadow(hero, 90);
    Node& figure = hero.Child("figure");
    kit::Hero(figure, 0);
    if (lobby.hero_look) lobby.hero_look->looks.push_back(HeroLook(figure));

    auto& selecter = lobby.shell.managers.Add<StageSelecter>();
    for (int chapter = 0; chapter < kChapterCount; ++chapter) selecter.StageSprite.push_back(ChapterPicture(chapter));
    auto& start = lobby.shell.managers.Add<SceneStart>();
    BuildSquareWindows(lobby, start);
    BuildChapterRow(lobby, selecter, start);

    Node& right = Column(lobby.shell.hud, 6, "ways-right").Size(112, 0).At(anchor::kTopRight, {-12, 84});
    right.placement.hugs = true;
    WayInto(right, lobby.hero_shop, "heroes", Icon("heroes"), Msg::Heroes);
    WayInto(right, lobby.relics, "relics", Icon("relics"), Msg::Relics);
    WayInto(right, lobby.item_upgrade, "upgrades", Icon("upgrade"), Msg::Upgrades);
    WayInto(right, lobby.stat_roll, "training", Icon("dice"), Msg::Training);
    WayInto(right, lobby.boxes, "boxes", Icon("box"), Msg::Boxes);

    Node& left = Column(lobby.shell.hud, 6, "ways-left").Size(112, 0).At(anchor::kTopLeft, {12, 176});
    left.placement.hugs = true;
    WayInto(left, lobby.package_shop, "packs", Icon("shop"), Msg::Packs);
    WayInto(left, lobby.currency_shop, "exchange", Icon("gem"), Msg::Exchange);
    WayInto(left, lobby.trophy_book, "trophies", Icon("trophy"), Msg::Trophies);
    Button& events = Way(left, "events", Icon("event"), Msg::Events, kOrange);
    events.Opens(*lobby.events);
    selecter.EventStageBtn = events.node().Parent();
}
