#include "scenes/fight/hud.h"

#include "common/level_up_reward_window.h"
#include "common/reward_item_image.h"
#include "common/top_ui_print.h"
#include "common/visual_helpers.h"
#include "data/play_data_manager.h"
#include "engine/engine.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/layout.h"
#include "fight/combat/layers.h"
#include "fight/hero/player.h"
#include "fight/hud/combo_manager.h"
#include "fight/hud/damage_text.h"
#include "fight/hud/fight_ui_manager.h"
#include "fight/hud/hero_controls.h"
#include "fight/hud/result_window.h"
#include "fight/hud/resurrection_win.h"
#include "fight/hud/tutorial_win.h"
#include "fight/stage/waves.h"
#include "platform/services.h"
#include "scenes/kit/kit.h"

namespace {

using namespace kit;

const Clip kComboBeat{0.22f, false, {{"", Channel::Scale, {{0, 1.35f}, {0.5f, 0.92f}, {1, 1}}}}};
const Clip kMarkerPulse{
    0.9f,
    true,
    {{"ring", Channel::Scale, {{0, 1}, {0.5f, 1.08f}, {1, 1}}}, {"pointer", Channel::Y, {{0, 0}, {0.5f, 14}, {1, 0}}}}};
const Clip kSlideIn{
    0.5f,
    false,
    {{"", Channel::X, {{0, -160}, {0.7f, 14}, {1, 0}}}, {"", Channel::Alpha, {{0, 0}, {0.5f, 1}, {1, 1}}}}};
/// The tomb is put up a world unit above the hero, and drops onto the ground.
const Clip kTombFall{0.45f, false, {{"", Channel::Y, {{0, 0}, {1, -kPixelsPerUnit}}}}};

constexpr float kStagePlateWidth = 300, kCurrencyGap = 12, kCurrencyRight = 116;
/// A narrower screen has the currencies below the pause button, to leave the stage plate its room. The bar is as
/// wide as its pills, their gaps and the first icon's overhang.
constexpr float kCurrencyBarWidth = kit::kStarPill + 2 * kit::kBalancePill + 2 * kit::kPillGap + 8;
constexpr float kWideCanvas = 2 * (kStagePlateWidth / 2 + kCurrencyGap + kCurrencyBarWidth + kCurrencyRight);
/// World units above where a damage text is made.
constexpr float kTextLift = 0.24f;
/// The soil below the ground line holds the controls, so that they cover no fighter.
constexpr float kPad = 116, kAttackPad = 148, kSmallPad = 88, kEdge = 36, kFromBottom = 30;

/// A key that works a control, shown on a cap at its corner.
Button& WithKey(Button& button, std::string_view cap) {
    const float width = cap.size() > 1 ? 54 : 38;
    Node& plate = Plate(button.node(), "key", kPlum, 10).Size(width, 32).At(anchor::kTopLeft, {-6, -6});
    Heading(plate, "key-cap", std::string(cap), 20);
    return button;
}

Button& Pad(Node& controls, std::string name, const char* icon, float size, Vec2 anchor, Vec2 at,
            Color color = kViolet) {
    Button& button = RoundButton(controls, std::move(name), Icon(icon), size, color);
    button.node().At(anchor, at);
    return button;
}

Node& HitPoints(Node& hud, FightUIManager& manager) {
    // Narrow enough to leave the stage plate its room on a 4:3 screen.
    Node& root = hud.Child("hit-points").Size(300, 48).At(anchor::kTopLeft, {20, 18});
    Slider& bar = Bar(root, "hp-bar", kRed);
    bar.node().Size(262, 40).At(anchor::kRight);
    manager.HpBar = bar;
    manager.Hptext = Heading(bar.node(), "hp-text", "0/0", 24);
    Illustration(root, "heart", Icon("heart"), 62).node().At(anchor::kLeft, {-8, 0});
    manager.ScoreText = Heading(hud, "score", "0", 24).Align(anchor::kLeft);
    manager.ScoreText->node().Size(240, 32).At(anchor::kTopLeft, {62, 70});
    return root;
}

Label& StagePlate(Node& hud, FightUIManager& manager) {
    Node& plate = Plate(hud, "stage", kNight, 20).Size(kStagePlateWidth, 80).At(anchor::kTop, {0, 12});
    Label& stage_text = Heading(plate, "stage-text", {}, 28);
    stage_text.node().Size(kFill, 40).At(anchor::kTop, {0, 4});
    Slider& kills = Bar(plate, "kills", kGold);
    kills.node().Size(264, 28).At(anchor::kBottom, {0, -8});
    manager.KillSlider = kills;
    manager.Counttext = Heading(kills.node(), "kills-left", {}, 19);
    return stage_text;
}

void Combo(Node& hud) {
    Node& root = hud.Child("combo").Size(170, 130).At(anchor::kTopLeft, {30, 104});
    Node& beat = root.Child("beat");
    auto& combo = beat.Add<ComboManager>();
    beat.Add<Animator>().On("Add", kComboBeat);
    Node& count = beat.Child("count").Size(kFill, 62).At(anchor::kTop);
    count.tint = kLemon;  // The manager fades the labels' own white.
    combo.ComboText = Heading(count, "combo-count", "0", 56);
    combo.ComboText2 = Heading(beat, "combo-caption", Msg::Combo, 22);
    combo.ComboText2->node().Size(kFill, 28).At(anchor::kTop, {0, 60});
    combo.BonuseText = Heading(root, "combo-bonus", {}, 19);
    combo.BonuseText->color = kGreen;
    combo.BonuseText->node().Size(kFill, 24).At(anchor::kTop, {0, 88});
    combo.ComboSlider = Bar(root, "combo-meter", kLemon);
    combo.ComboSlider->node().Size(140, 18).At(anchor::kTop, {0, 114});
}

HeroControls& Controls(Node& hud, Player& player, FightUIManager& manager) {
    Node& pads = hud.Child("controls");
    auto& controls = pads.Add<HeroControls>();
    controls.player = player;
    // The tutorial's marker, first so that it lies behind the button that it rings.
    Node& target = pads.Child("tutorial-marker").Hide().Child("target");
    target.Add<Animator>().Otherwise(kMarkerPulse);
    Illustration(target, "ring", Picture::Find("Kit/ring"));
    Illustration(target, "pointer", Icon("pointer"), 64).node().At(anchor::kTop, {0, -56});
    const float low = -kFromBottom;
    controls.left = WithKey(Pad(pads, "left", "left", kPad, anchor::kBottomLeft, {kEdge, low}), "A");
    controls.right = WithKey(Pad(pads, "right", "right", kPad, anchor::kBottomLeft, {kEdge + kPad + 28, low}), "D");
    controls.attack =
        WithKey(Pad(pads, "attack", "attack", kAttackPad, anchor::kBottomRight, {-kEdge, low + 12}, kOrange), "J");
    const float jump_x = -kEdge - kAttackPad - 28;
    controls.jump = WithKey(Pad(pads, "jump", "jump", kPad, anchor::kBottomRight, {jump_x, low}), "W");
    const float swap_x = jump_x - kPad - 24;
    controls.swap = WithKey(Pad(pads, "swap", "swap", kSmallPad, anchor::kBottomRight, {swap_x, low - 14}, kBlue), "K");
    controls.bag =
        WithKey(Pad(pads, "bag", "bag", kSmallPad, anchor::kBottomRight, {swap_x - kSmallPad - 20, low - 14}), "I");
    manager.SpDealy = Illustration(controls.attack->node(), "cooldown", Picture::Find("Kit/disc"), kAttackPad);
    manager.SpDealy->fill = 0;

    for (Key key : {Key::A, Key::Left}) controls.Bind(key, *controls.left);
    for (Key key : {Key::D, Key::Right}) controls.Bind(key, *controls.right);
    for (Key key : {Key::Space, Key::W, Key::Up, Key::H, Key::Digit2}) controls.Bind(key, *controls.jump);
    controls.Bind(Key::J, *controls.attack);
    for (Key key : {Key::K, Key::Y, Key::Digit1}) controls.Bind(key, *controls.swap);
    controls.Bind(Key::I, *controls.bag);
    return controls;
}

ResurrectionWin& ReviveWindow(Node& windows) {
    const auto window = Window(windows, "revive", Msg::Revive, {660, 470}, Closing::Custom);
    auto& revive = window.root.Add<ResurrectionWin>();
    revive.appId = platform::Get().settings.ads.revive_unit;
    window.close.OnTap(revive, &ResurrectionWin::CloseWindow);

    Text(window.body, "revive-text", Msg::RevivePrompt, 30).node().Size(kFill, 80);
    Node& clock = Plate(window.body, "countdown", kNight, 60).Size(120, 120);
    revive.CountText = Heading(clock, "revive-seconds", "8", 64);
    Node& offers = Row(window.body, 24).Size(kFill, kButtonHeight);
    auto gems = TextButton(offers, "revive-gems", std::to_string(ResurrectionWin::kGemPrice), kBlue, Icon("gem"));
    gems->OnTap(revive, &ResurrectionWin::OnGemBuyClick);
    auto ad = TextButton(offers, "revive-ad", Msg::WatchAd, kGreen, Icon("ad"));
    ad->OnTap(revive, &ResurrectionWin::OnAdsBuyClick);
    revive.AdsBtn = ad.button.node();
    TextButton(window.body, "revive-give-up", Msg::GiveUp, kOrange)->OnTap(revive, &ResurrectionWin::CloseWindow);
    return revive;
}

/// A won relic's place in the result: wider than its tile, so that the longest class name under it has room.
constexpr Vec2 kRelicCell{124, 96};
constexpr float kRelicGap = 8, kRelicMargin = 10;
/// A run wins a relic, and may win one more for each chapter index: the screen holds three rows of them.
constexpr int kRelicColumns = 6, kRelicRows = 3;
static_assert(kRelicColumns * kRelicRows >= waves::kChapters);

/// Fits the result to what it shows: the relics stand centred in as many rows as they need, the relics' well and the
/// scrolls' row go when they hold nothing, and the paper is as tall as the rest.
class ResultFit : public Component {
public:
    ResultFit(Node& frame, Node& body, Node& scrolls, Node& relics, Node& grid)
        : frame_(frame), body_(body), scrolls_(scrolls), relics_(relics), grid_(grid) {}

private:
    static int Shown(const Node& node) {
        int shown = 0;
        node.ForEachShownChild([&](const Node&) { ++shown; });
        return shown;
    }

    void Animate() override {
        scrolls_->Show(Shown(*scrolls_) > 0);
        const int relics = Shown(*grid_);
        relics_->Show(relics > 0);
        const float columns = static_cast<float>(std::min(relics, kRelicColumns));
        grid_->placement.size.x = std::max(columns * (kRelicCell.x + kRelicGap) - kRelicGap, 0.f);
        const Margins& margins = body_->placement.margins;
        frame_->placement.size.y = WantedSize(*body_, frame_->placement.size.x).y + margins.top + margins.bottom;
    }

    Ref<Node> frame_, body_, scrolls_, relics_, grid_;
};

/// A relic won, as the result shows it.
void RewardTile(Node& node) {
    node.Size(kRelicCell.x, kRelicCell.y);
    auto tile = Tile(node, "relic", {}, 72);
    tile.root.At(anchor::kTop);
    auto& reward = node.Add<RewardItemImage>();
    reward.ItemImage = tile.icon;
    reward.ItemType = Illustration(tile.root, "type", {}, 30);
    reward.ItemType->node().At(anchor::kTopRight, {6, -6});
    reward.ClassText = Heading(node, "relic-class", {}, 18);
    reward.ClassText->node().Size(kFill, 22).At(anchor::kBottom);
}

Label& Gain(Node& row, std::string name, Picture icon) {
    Node& pill = Well(row, name + "-row").Size(150, 48);
    Illustration(pill, "icon", icon, 44).node().At(anchor::kLeft, {6, 0});
    Label& amount = Text(pill, std::move(name), {}, 26);
    amount.node().Margin({52, 0, 12, 0});
    return amount;
}

LevelUpRewardWindow& LevelUpPopUp(Node& parent) {
    // Over the corner of the result, so that the result itself stays in view.
    Node& plate = Plate(parent, "level-up", kNight, 26).Size(400, 200).At(anchor::kTopRight, {-20, 20}).Hide();
    PopIn(plate);
    plate.Add<Touchable>();
    auto& pop_up = plate.Add<LevelUpRewardWindow>();
    Label& title = Heading(plate, "level-up-title", Msg::LevelUp, 36);
    title.color = kLemon;
    title.node().Size(kFill, 50).At(anchor::kTop, {0, 14});
    Node& level = Row(plate, 10).Size(kFill, 44).At(anchor::kTop, {0, 66});
    Heading(level, "level-caption", Msg::Level, 26).node().Size(120, kFill);
    pop_up.LevelText = Heading(level, "level-value", {}, 30);
    pop_up.LevelText->node().Size(80, kFill);
    Node& gifts = Row(plate, 16).Size(kFill, 48).At(anchor::kBottom, {0, -20}).Margin({30, 0});
    pop_up.EnergyText = PriceTag(gifts, "level-energy", Icon("energy"));
    pop_up.GemText = PriceTag(gifts, "level-gems", Icon("gem"));
    return pop_up;
}

ResultWindow& ResultPanel(Node& windows) {
    const auto window = Window(windows, "result", Msg::Result, kLargeWindow, Closing::Never);
    auto& result = window.root.Add<ResultWindow>();
    window.body.placement.hugs = true;

    result.StageText = Text(window.body, "result-stage", {}, 34);
    result.StageText->node().Size(kFill, 44);
    Node& run = Row(window.body, 16).Size(kFill, 48);
    result.ComboText = Text(Well(run), "result-combo", {}, 28);
    result.ScoreText = Text(Well(run), "result-score", {}, 28);
    result.CoinText = Gain(run, "result-coins", Icon("coin"));
    result.GemText = Gain(run, "result-gems", Icon("gem"));

    Node& scrolls = Row(window.body, 10, "scrolls").Size(kFill, 48);
    for (int kind = 0; kind < ResultWindow::kScrollKinds; ++kind) {
        result.ScrollArray.at(static_cast<std::size_t>(kind)) =
            Gain(scrolls, "result-scroll-" + std::to_string(kind), Picture::Find("Scroll/", kind));
        result.ScrollArray.at(static_cast<std::size_t>(kind))->node().Parent()->Size(120, 48);
    }
    Node& relics = Well(window.body, "relics");
    relics.placement.flow = Flow::Column;
    relics.placement.hugs = true;
    Node& grid = Grid(relics, kRelicGap, "relic-grid").Margin(kRelicMargin);
    grid.placement.hugs = true;
    result.RewardParent = grid;
    result.RewardItemPrefab = RewardTile;

    Node& buttons = Row(window.body, 24).Size(kFill, kButtonHeight);
    auto doubled = TextButton(buttons, "result-double", Msg::DoubleReward, kBlue, Icon("ad"));
    doubled->OnTap(result, &ResultWindow::OnDoubleClick);
    result.double_button = doubled.button.node();
    auto& restart = window.root.Add<GameRestart>();
    TextButton(buttons, "result-lobby", Msg::Lobby, kGreen, Icon("play"))->OnTap(restart, &GameRestart::StartLobby);
    result.LevelUpWindow = LevelUpPopUp(window.root);
    window.root.Add<ResultFit>(window.frame, window.body, scrolls, relics, grid);
    return result;
}

/// The banner that opens a fight with the chapter's name, and leaves.
Node& StartBanner(Node& hud) {
    constexpr float kSecondsShown = 2.5f;
    const int mode = saved::kStageMode.Get(), chapter = saved::kStageLevel[mode].Get();
    const bool named = mode != kEventMode && chapter >= 0 && chapter < waves::kChapters;
    Node& ribbon = Illustration(hud, "start-banner", Picture::Find("Kit/ribbon")).node();
    ribbon.Size(560, 84).At(anchor::kTop, {0, 284}).Hide();      // Below the pop-up, which the lesson uses.
    ribbon.Add<Animator>().Otherwise(kSlideIn).unscaled = true;  // A run may resume into a pause.
    ribbon.Add<AutoDestroy>(kSecondsShown);
    Heading(ribbon, "start-title", named ? Msg(static_cast<int>(Msg::ChapterName0) + chapter) : Msg::Events, 34)
        .node()
        .Margin({40, 8});
    return ribbon;
}

void Tomb(Node& node) {
    node.name = "tomb";
    node.order = orders::kProps + 1;
    Node& stone = node.Child("stone");
    stone.Add<Sprite>("Prop/tomb");
    stone.Add<Animator>().Otherwise(kTombFall);
    node.Add<TombSpawn>();
}

}  // namespace

Template DamageTextTemplate() {
    return [](Node& node) {
        node.name = "damage-text";
        node.order = orders::kTexts;
        // Made at a fighter's feet, the text starts from about the height of its head.
        Node& text = node.Child("text");
        text.position = {0, kTextLift};
        Label& label = text.Add<Label>("", 40);
        label.outline = 0.14f;
        node.Add<DamageText>(label);
    };
}

Hud BuildHud(const kit::Shell& shell, Player& player) {
    Node& hud = shell.hud;
    auto& manager = shell.managers.Add<FightUIManager>();
    manager.PlayerHealth = player.PlayerHealth;
    manager.TombPrefab = Tomb;
    manager.StartSlide = StartBanner(hud);

    HitPoints(hud, manager);
    Label& stage_text = StagePlate(hud, manager);
    Combo(hud);
    // Beside the stage plate where the screen is wide enough, and below the pause button where it is not.
    Node& currencies = CurrencyBar(hud, true);
    const bool wide = Engine::Get().CanvasSize().x >= kWideCanvas;
    currencies.At(anchor::kTopRight, wide ? Vec2{-kCurrencyRight, 24} : Vec2{-24, 100});
    Node& options =
        WithKey(RoundButton(hud, "options", Icon("pause"), 68), "Esc").node().At(anchor::kTopRight, {-22, 10});
    HeroControls& controls = Controls(hud, player, manager);

    manager.ResurrectionWindow = ReviveWindow(shell.windows);
    manager.result = ResultPanel(shell.dialogs);
    return {manager, controls, stage_text, options};
}

void BuildTutorial(Node& layer, const Hud& hud) {
    Node& lesson = layer.Child("tutorial");
    auto& tutorial = lesson.Add<TutorialWin>();
    HeroControls& controls = hud.controls;
    tutorial.ClickBtn = {controls.right, controls.left, controls.jump, controls.attack, controls.swap};
    // The marker lies among the controls, so that it is placed as they are.
    Node& marker = *controls.node().Find("tutorial-marker");
    tutorial.ClickWindow = marker;
    tutorial.Target = marker.Find("target");
    tutorial.OptionWindo = hud.options_button;
    const kit::NoteParts tip = kit::Note(layer, "tip");
    tip.close.Closes(tip.paper);
    tutorial.TipObj = tip.paper;
    tutorial.TipText = tip.text;
}
