/*
 * Builds the windows that the square's buttons lead to and the prompts about an unfinished run,
 * and hands their nodes to the components that drive them. BuildSquareWindows has to run before
 * BuildSquare, which fetches the StageSelecter added here and links its buttons to the windows
 * stored in `lobby`. BuildLobbyStart in turn looks up a SceneStart that must already be among the
 * managers. Both put their windows at the front of the lobby's lists.
 */
#include "data/play_data_manager.h"
#include "lobby/progress/energy_shop.h"
#include "lobby/progress/rewards.h"
#include "lobby/progress/stage_select.h"
#include "lobby/shell/scene_start.h"
#include "scenes/kit/kit.h"
#include "scenes/loading.h"
#include "scenes/lobby/square.h"

namespace {

using namespace kit;

// Sizes the icon array and drives the card loop alike. An entry left out of the array would be a
// null pointer passed to Picture::Find.
constexpr int kEventStages = 5;
/// What each event stage pays best.
constexpr const char* kEventIcons[kEventStages] = {"Icon/gem", "Icon/relics", "Icon/xp", "Scroll/5", "Icon/coin"};

Node& BuildEnergyShop(LobbyParts& lobby) {
    const auto window = Window(lobby.shell.dialogs, "energy-shop", Msg::EnergyShop, kSmallWindow);
    // Both work while the window is closed: the service serves every video of the lobby.
    auto& shop = lobby.shell.managers.Add<EnergyShop>();
    auto& ads = lobby.shell.managers.Add<VantorAd>();
    Node& offers = Row(window.body, 24).Size(kFill, 250);
    // The name is the stem of the node names and also picks the button's icon: "refill" gives
    // `refill-offer`, `refill-icon` and `refill-amount` with a gem on the button, and any other
    // name gets the video icon.
    auto offer = [&](const std::string& name, int energy, Caption price, Color colour) {
        Node& column = Well(offers, name + "-offer");
        Node& inner = Column(column, 8).Margin(14);
        Illustration(inner, name + "-icon", Icon("energy"), 110);
        Text(inner, name + "-amount", "+" + std::to_string(energy), 32).node().Size(kFill, 40);
        return TextButton(inner, name, std::move(price), colour, name == "refill" ? Icon("gem") : Icon("ad"));
    };
    offer("refill", EnergyShop::kGemEnergy, std::to_string(EnergyShop::kGemPrice), kGreen)
        ->OnTap(shop, &EnergyShop::BuyGem);
    auto watch = offer("watch", EnergyShop::kAdEnergy, Msg::WatchAd, kBlue);
    // The service is shared between the lobby's videos, so the tap has to say which reward this
    // one is for.
    watch->OnTap(ads, &VantorAd::OnAdsClick, VantorAd::kEnergyReward);
    shop.AdsBtn = watch.button.node();
    // The energy button is optional, so it is checked before its Button is looked up.
    if (lobby.energy_button) Ref(lobby.energy_button->Get<Button>())->Opens(window.root);
    return window.root;
}

/// The chapters of both modes; opening one list switches to its mode.
Node& BuildChapters(LobbyParts& lobby, StageSelecter& selecter) {
    const auto window = Window(lobby.shell.windows, "chapters", Msg::Chapters, kLargeWindow);
    for (int mode = 0; mode < 2; ++mode) {
        const std::string name = mode == kNormalMode ? "normal-chapters" : "hard-chapters";
        Node& page = window.body.Child(name + "-page");
        Label& heading = Heading(page, name + "-mode", mode == kNormalMode ? Msg::NormalMode : Msg::HardMode, 30);
        heading.node().Size(kFill, 44).At(anchor::kTop);
        if (mode == kHardMode) heading.color = kRed;
        ScrollView& list = List(page, name, Flow::Row, 24);
        // The heading takes the top 44 pixels of the page, so a margin of 56 starts the list 12
        // pixels below it.
        list.node().Margin({0, 56, 0, 0});
        list.node().Add<StageDrag>(mode);
        for (int chapter = 0; chapter < kChapterCount; ++chapter) {
            StageBtn& stage = ChapterCard(*list.content, name + "-" + std::to_string(chapter), {300, 360}, mode);
            stage.List = window.root;
            Ref(stage.node().Get<Button>())->OnTap(stage, &StageBtn::OnClick);
        }
        // The selecter gets the direct parent of the cards, which lie there in chapter order, and
        // separately the whole page, which carries the heading along with the list. Both arrays
        // are indexed by mode, which relies on the two modes being 0 and 1.
        selecter.StagelistPar[mode] = list.content;
        selecter.NormalHardStageList[mode] = page;
    }
    return window.root;
}

/// Asks before it opens hard mode, and says why it cannot yet.
Node& BuildHardMode(LobbyParts& lobby, StageSelecter& selecter) {
    const auto window = Window(lobby.shell.dialogs, "hard-mode-prompt", Msg::HardMode, kSmallWindow);
    auto& entry = window.root.Add<HellActiveBtn>();
    entry.MsgText = Text(window.body, "hard-mode-text", {}, 30);
    auto enter = TextButton(window.body, "enter-hard-mode", Msg::Enter, kRed, Icon("skull"));
    // One tap starts the flip and closes the prompt. The square's button back to normal mode makes
    // the same call with kNormalMode.
    enter->OnTap(selecter, &StageSelecter::StartingFlip, kHardMode).Closes(window.root);
    entry.obj = enter.button.node();
    return window.root;
}

// Stores its windows in `lobby` itself, as there are two to hand back. One setter on the event
// list's root serves both the cards and the purchase dialog, so it outlives the closing of either.
void BuildEvents(LobbyParts& lobby) {
    const auto window = Window(lobby.shell.windows, "event-list", Msg::Events, kLargeWindow);
    auto& setter = window.root.Add<EventStageSetter>();
    Text(window.body, "events-hint", Msg::EventsHint, 24).node().Size(kFill, 60);
    Node& cards = Row(window.body, 20, "event-cards");
    // The row holds nothing but the cards, so its children 0 to 4 are the stages 0 to 4; the hint
    // stays outside it. Another node added to this row would shift that match.
    setter.ParTrans = cards;
    for (int stage = 0; stage < kEventStages; ++stage) {
        Node& card = Plate(cards, "event-" + std::to_string(stage), kPaper, 22).Size(250, 380);
        auto& event = card.Add<EventStageBtn>();
        event.Setter = setter;
        Tappable(card).OnTap(event, &EventStageBtn::OnClick);
        Node& column = Column(card, 8).Margin(14);
        Illustration(column, "event-icon", Picture::Find(kEventIcons[stage]), 120);
        event.StageNameText = Text(column, "event-name-" + std::to_string(stage), {}, 32);
        event.StageNameText->node().Size(kFill, 50);
        event.StageEnergy = PriceTag(column, "event-energy-" + std::to_string(stage), Icon("energy"));
        event.StageTryCount = Text(column, "event-tries-" + std::to_string(stage), {}, 22);
    }

    const auto buy = Window(lobby.shell.dialogs, "event-buy", Msg::BuyTry, kSmallWindow);
    Text(buy.body, "event-buy-text", Msg::BuyTryPrompt, 26);
    Node& row = Row(buy.body, 24).Size(kFill, kButtonHeight);
    setter.GemTryCountText = PriceTag(row, "event-bought", Icon("event"));
    auto start = TextButton(row, "event-buy-start", std::to_string(kEventTryPrice), kGreen, Icon("gem"));
    start->OnTap(setter, &EventStageSetter::OnStartBuyGame).Closes(buy.root);
    setter.GemTryCountbtn = start.button;
    setter.BuyWindow = buy.root;

    lobby.events = window.root;
    lobby.event_buy = buy.root;
}

}  // namespace

void BuildSquareWindows(LobbyParts& lobby, SceneStart& start) {
    // Added first, because the chapter list and the hard mode prompt are wired to it as they are
    // built.
    auto& selecter = lobby.shell.managers.Add<StageSelecter>();
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        // Pushed in chapter order, so that the picture's index is the chapter's number: chapter 2
        // finds `Card/2` at index 2.
        selecter.StageSprite.push_back(Picture::Find("Card/" + std::to_string(chapter)));
    }
    for (const char* icon : kEventIcons) selecter.EventSprite.push_back(Picture::Find(icon));
    lobby.energy_shop = BuildEnergyShop(lobby);
    start.EnergyShop = lobby.energy_shop;
    lobby.chapters = BuildChapters(lobby, selecter);
    lobby.hard_mode = BuildHardMode(lobby, selecter);
    BuildEvents(lobby);

    // The energy shop opens over the event list when a card lacks the energy.
    lobby.upper_windows.insert(lobby.upper_windows.begin(), {lobby.energy_shop, lobby.event_buy, lobby.hard_mode});
    // The list takes copies of the handles, so both windows must be built by now; one assigned
    // later would not reach the list.
    lobby.windows.insert(lobby.windows.begin(), {lobby.chapters, lobby.events});
}

void BuildLobbyStart(LobbyParts& lobby) {
    auto& start = *Ref(lobby.shell.managers.Get<SceneStart>());
    start.ServerSender = lobby.server_sender;

    const auto prompt =
        Prompt(lobby.shell.dialogs, "continue", Msg::Continue, Msg::ContinueRunPrompt, Msg::Continue, Msg::GiveUp);
    // OnClick is overloaded, and the cast picks the version without parameters.
    prompt.yes.OnTap(start, static_cast<void (SceneStart::*)()>(&SceneStart::OnClick));
    // Deleting the run takes two answers: "no" to continuing, then "yes" here. Refusing or closing
    // this second prompt leads back to the first, so backing out deletes nothing.
    const auto give_up = Prompt(lobby.shell.dialogs, "give-up", Msg::GiveUp, Msg::GiveUpPrompt);
    prompt.no.Opens(give_up.window.root);
    give_up.yes.OnTap(start, &SceneStart::DeletePlayData);
    give_up.no.Opens(prompt.window.root);
    give_up.window.close.Opens(prompt.window.root);
    start.continuePlay = prompt.window.root;
    lobby.continue_prompt = prompt.window.root;
    lobby.give_up_prompt = give_up.window.root;
    lobby.upper_windows.insert(lobby.upper_windows.begin(), {lobby.give_up_prompt, lobby.continue_prompt});

    start.LoadingScreen = LoadingCover(lobby.shell.covers, "run-loading", LoadingScene::kMain).node();
    // Shares the cover that SceneStart holds, so it has to follow the assignment above.
    lobby.play_loading = start.LoadingScreen;
    start.LoadingScene = OpeningCover(lobby.shell.covers);
}
