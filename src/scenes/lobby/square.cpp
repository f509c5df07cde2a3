#include "scenes/lobby/square.h"

#include "data/play_data_manager.h"
#include "lobby/progress/energy_shop.h"
#include "lobby/progress/rewards.h"
#include "lobby/progress/stage_select.h"
#include "lobby/shell/scene_start.h"
#include "lobby/story/lobby_actors.h"
#include "scenes/kit/figures.h"
#include "scenes/kit/kit.h"

namespace {

using namespace kit;

/// The ground of the square that the hero walks, in world units: all of it in view on a 4:3 screen, and clear of the
/// column of ways at the right, which would hide the hero.
constexpr float kSquareLeft = 0.32f, kSquareRight = 2.05f;
/// How high above the ground a character's prompt floats, in pixels.
constexpr float kPromptHeight = 205;
/// Where Wick's bubble stands, in pixels: high enough to leave his prompt below it in view, and leaning to his right
/// so that on a 4:3 screen it clears the top ways at the left and the column of ways at the right.
constexpr float kBubbleHeight = kPromptHeight + 110, kBubbleLean = 56;
/// The bubble springs up with each new saying.
const Clip kSaying{0.3f, false, {{"", Channel::Scale, {{0, 0.85f}, {0.6f, 1.05f}, {1, 1}}}}};
/// The characters stand a little smaller than in the story, so that the square holds five of them and the hero.
constexpr float kCharacterSize = 0.8f;

/// The ground's line on the canvas, and the canvas's middle, in pixels down from its top.
constexpr float kGroundLine = 528, kCanvasMiddle = 360;

/// Where a spot above the ground lies on the canvas, from its middle; the camera stands still in the square.
Vec2 OnCanvas(float x, float height) {
    return {(x - kArenaCentre) * kPixelsPerUnit, kGroundLine - kCanvasMiddle - height};
}

/// A story character who stands in the square from a point of the story on, with a prompt over its head.
struct Character {
    const char* name;
    int figure;
    int from_flow;
    float x;
    const char* icon;
    Msg caption;
    Ref<Node> LobbyParts::*opens;
};
constexpr Character kCharacters[] = {
    {"brenna", 1, 3, 0.45f, "relics", Msg::Relics, &LobbyParts::relics},
    {"cinder", 6, 6, 0.78f, "skull", Msg::HardMode, &LobbyParts::hard_mode},
    {"velvet", 5, 6, 1.1f, "heroes", Msg::Heroes, &LobbyParts::hero_shop},
    {"wick", 0, 0, 1.7f, "play", Msg::Chapters, &LobbyParts::chapters},
    {"curator", 4, 9, 2.0f, "trophy", Msg::Trophies, &LobbyParts::trophy_book},
};
constexpr float kWayCaption = 20, kWaySize = 64, kWayWidth = 124;

/// A round button with its caption below, in one of the columns at the sides of the square.
Button& Way(Node& column, std::string name, Picture icon, Msg caption, Color color = kViolet) {
    Node& way = Column(column, 0, name + "-way").Size(kWayWidth, kWaySize + kWayCaption + 4);
    Button& button = RoundButton(way, name, icon, kWaySize, color);
    Heading(way, std::move(name) + "-caption", caption, kWayCaption).node().Size(kFill, kWayCaption + 4);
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
    // On the corner away from the mode flip.
    bonus.Pending->At(anchor::kTopLeft, {-12, -12});

    Node& cards = row.Child("cards").Size(360, 128);
    for (int mode = 0; mode < 2; ++mode) {
        StageBtn& card = ChapterCard(cards, mode == kNormalMode ? "chapter" : "hard-chapter", {360, 128}, mode);
        Ref(card.node().Get<Button>())->Opens(*lobby.chapters);
        selecter.MainStageBtn[mode] = card;
    }
    // While an event run waits, its card stands in for the chapters' and leads to the other events.
    StageBtn& event = ChapterCard(cards, "event-chapter", {360, 128}, kEventMode);
    Ref(event.node().Get<Button>())->Opens(*lobby.events);
    event.node().Hide();
    selecter.EventRunCard = event;
    // The flip between the modes sits on the card's corner, clear of the video bonus beside the card.
    const Picture flips[] = {Icon("skull"), Icon("left")};
    const Color colours[] = {kRed, kGreen};
    for (int mode = 0; mode < 2; ++mode) {
        Button& flip =
            RoundButton(cards, mode == kNormalMode ? "hard-mode" : "normal-mode", flips[mode], 64, colours[mode]);
        flip.node().At(anchor::kTopLeft, {-4, -38});
        selecter.NormalHardBtn[mode] = flip.node();
    }
    Ref(selecter.NormalHardBtn[kNormalMode]->Get<Button>())->Opens(*lobby.hard_mode);
    Ref(selecter.NormalHardBtn[kHardMode]->Get<Button>())->OnTap(selecter, &StageSelecter::StartingFlip, kNormalMode);

    auto play = TextButton(row, "play", Msg::Play, kOrange, Icon("play"));
    play.button.node().Size(200, 128);
    play.label.size = 40;
    play->OnTap(start, &SceneStart::OnPlayGameClick);
}

/// The hero, who turns and walks on the arrows' presses.
Node& BuildHero(LobbyParts& lobby) {
    Node& hero = lobby.shell.scene.world.Child("hero");
    hero.position.x = kArenaCentre;
    hero.order = 1;  // In front of the characters.
    Shadow(hero, 90);
    Node& figure = hero.Child("figure");
    kit::Hero(figure, 0);
    if (lobby.hero_look) lobby.hero_look->looks.push_back(HeroLook(figure));
    auto& player = hero.Add<LobbyPlayer>();
    auto& stroll = hero.Add<Stroll>();
    stroll.left = kSquareLeft;
    stroll.right = kSquareRight;
    for (const int key : {LobbyPlayer::kLeft, LobbyPlayer::kRight}) {
        const bool left = key == LobbyPlayer::kLeft;
        Button& arrow =
            RoundButton(lobby.shell.hud, left ? "walk-left" : "walk-right", Icon(left ? "left" : "right"), 80, kNight);
        arrow.node().At(left ? anchor::kBottomLeft : anchor::kBottomRight, {left ? 16.f : -16.f, -46});
        arrow.on_press.Add(player, [&player, key] { player.OnClick(key); });
        arrow.on_release.Add(player, [&player] { player.OnClick(LobbyPlayer::kIdle); });
    }
    return hero;
}

/// Wick's speech bubble, over his head.
void BuildBubble(LobbyParts& lobby, Node& wick, float x) {
    auto& talk = wick.Add<NpcTalk>();
    Node& bubble = Plate(lobby.shell.hud, "bubble", kPaper, 20).Size(340, 110).Hide();
    bubble.At(anchor::kCentre, OnCanvas(x, kBubbleHeight) + Vec2{kBubbleLean, 0});
    bubble.Add<Animator>().On("Start", kSaying);
    talk.TalkOjbect = bubble;
    talk.TalkText = Text(bubble, "saying", {}, 22);
    talk.TalkText->node().Margin({14, 8});
}

void BuildCharacters(LobbyParts& lobby, Node& hero) {
    for (const Character& character : kCharacters) {
        Node& figure = lobby.shell.scene.world.Child(character.name);
        figure.position.x = character.x;
        Shadow(figure, 70);
        Node& body = figure.Child("figure");
        body.scale = {kCharacterSize, kCharacterSize};
        Npc(body, character.figure);
        auto& active = figure.Add<LobbyNPCActive>();
        active.StoryIndex = character.from_flow;
        active.PlayerPos = hero;
        const Ref<Node>& window = lobby.*character.opens;
        Node& prompt = Column(lobby.shell.hud, 0, std::string(character.name) + "-prompt").Size(110, 100).Hide();
        prompt.At(anchor::kCentre, OnCanvas(character.x, kPromptHeight));
        Button& button = RoundButton(prompt, std::string(character.name) + "-opens", Icon(character.icon), 72, kOrange);
        if (window) button.Opens(*window);
        Heading(prompt, std::string(character.name) + "-caption", character.caption, 22).node().Size(kFill, 28);
        active.ShopUI = prompt;
        if (character.figure == 0) BuildBubble(lobby, figure, character.x);
    }
}

}  // namespace

void BuildSquare(LobbyParts& lobby) {
    Node& hero = BuildHero(lobby);

    auto& selecter = *Ref(lobby.shell.managers.Get<StageSelecter>());
    auto& start = *Ref(lobby.shell.managers.Get<SceneStart>());
    BuildChapterRow(lobby, selecter, start);
    BuildCharacters(lobby, hero);

    Node& right = Column(lobby.shell.hud, 6, "ways-right").Size(kWayWidth, 0).At(anchor::kTopRight, {-2, 84});
    right.placement.hugs = true;
    WayInto(right, lobby.hero_shop, "heroes", Icon("heroes"), Msg::Heroes);
    WayInto(right, lobby.relics, "relics", Icon("relics"), Msg::Relics);
    WayInto(right, lobby.item_upgrade, "upgrades", Icon("upgrade"), Msg::Upgrade);
    WayInto(right, lobby.stat_roll, "training", Icon("dice"), Msg::Training);
    WayInto(right, lobby.boxes, "boxes", Icon("box"), Msg::Boxes);

    // Under the online row.
    Node& top =
        Row(lobby.shell.hud, 12, "ways-top").Size(0, kWaySize + kWayCaption + 4).At(anchor::kTopLeft, {12, 174});
    top.placement.hugs = true;
    WayInto(top, lobby.package_shop, "packs", Icon("shop"), Msg::Packs);
    WayInto(top, lobby.currency_shop, "exchange", Icon("gem"), Msg::Exchange);
    WayInto(top, lobby.trophy_book, "trophies", Icon("trophy"), Msg::Trophies);
    Button& events = Way(top, "events", Icon("event"), Msg::Events, kOrange);
    events.Opens(*lobby.events);
    selecter.EventStageBtn = events.node().Parent();
    Button& idle = Way(top, "idle", Icon("gift"), Msg::Reward, kGold);
    auto& reward = *Ref(lobby.shell.managers.Get<TimeRewardWindow>());
    reward.BoxOpener = idle.node().Parent();
    idle.OnTap(reward, &TimeRewardWindow::OpenWindow);
}

/// The picture, name and progress of a chapter. Tapping it is up to the caller. A tall card has its words below
/// the picture, a wide one beside it.
StageBtn& ChapterCard(Node& parent, const std::string& name, Vec2 size, int mode) {
    // A hard chapter's card is flushed red and an event's orange, so that the mode shows on the card itself.
    const Color tint = mode == kNormalMode ? kPaper : kPaper.Towards(mode == kHardMode ? kRed : kOrange, 0.22f);
    Node& card = Plate(parent, name, tint, 22).Size(size.x, size.y);
    auto& chapter = card.Add<StageBtn>();
    Tappable(card);
    const bool tall = size.y > size.x;
    Node& layout = (tall ? Column(card, 8) : Row(card, 10)).Margin(10);
    const float picture = tall ? size.x - 20 : size.y - 20;
    chapter.StageImage = Illustration(layout, "picture", {}, picture);
    const Vec2 picture_size = tall ? Vec2{picture, picture / 1.5f} : Vec2{picture * 1.5f, picture};
    chapter.StageImage->node().Size(picture_size.x, picture_size.y);
    Node& words = Column(layout, 4);
    chapter.StageNameText = Text(words, name + "-name", {}, 28);
    chapter.StageProgressText = Text(words, name + "-progress", {}, 22);
    // A locked chapter still shows what lies ahead, dimmed under its lock.
    Node& lock = card.Child("lock").Margin(kOutline).Hide();
    lock.Add<Panel>(kPlum.WithAlpha(0.55f), 22 - kOutline);
    // The lock sits on the picture's middle, clear of the words.
    Node& lock_icon = Illustration(lock, "lock-icon", Icon("lock"), 64).node();
    tall ? lock_icon.At(anchor::kTop, {0, 10 - kOutline + picture_size.y / 2 - 32})
         : lock_icon.At(anchor::kLeft, {10 - kOutline + picture_size.x / 2 - 32, 0});
    chapter.LockObj = lock;
    return chapter;
}
