/*
 * Builds the lobby's reward windows: the idle reward, the pop-up for a cleared chapter with its
 * review prompt, and the trophy book. The builders lay out nodes, hand references to the changing
 * labels and pictures to a component, wire taps to that component's methods and record the window
 * roots in LobbyParts. BuildRewards is the entry point and its order matters: the trophy pop-up is
 * set up first, because the clear reward needs a GetTrophyWindow, and the window lists are filled
 * last, from the fields the builders have set.
 */
#include "lobby/progress/rewards.h"
#include "common/trophies.h"
#include "common/visual_helpers.h"
#include "data/trophy_data_info.h"
#include "lobby/shell/trophy_book.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/trophies.h"
#include "scenes/lobby/square.h"

namespace {

using namespace kit;

// Bounds the loop that writes ScrollArray, so that array needs at least this many elements.
constexpr int kScrollKinds = 6;

// The component is added to the shell's managers, not to the window, so it reaches the window
// through RewardWindow.
void BuildIdleReward(LobbyParts& lobby) {
    const auto window = Window(lobby.shell.windows, "idle-reward", Msg::IdleReward, kSmallWindow);
    auto& reward = lobby.shell.managers.Add<TimeRewardWindow>();
    reward.RewardWindow = window.root;
    reward.RewardTimeText = Text(window.body, "idle-time", {}, 28);
    reward.RewardTimeText->node().Size(kFill, 44);
    Node& gains = Grid(Well(window.body, "idle-gains").Size(kFill, 180), 8).Margin(12);
    Node& coins = Row(gains, 4, "idle-coins").Size(140, 48);
    Illustration(coins, "coin", Icon("coin"), 44);
    // Each amount sits against its own picture, so that it is plain what it counts.
    reward.CoinText = Text(coins, "idle-coin-amount", {}, 24).Align(anchor::kLeft);
    // The kind number ties picture, label and array slot together: kind 3 shows "Scroll/3" and its
    // amount goes to the label in ScrollArray[3].
    for (int kind = 0; kind < kScrollKinds; ++kind) {
        const std::string name = "idle-scroll-" + std::to_string(kind);
        Node& row = Row(gains, 4, name + "-row").Size(140, 48);
        Illustration(row, "scroll", Picture::Find("Scroll/" + std::to_string(kind)), 44);
        reward.ScrollArray[kind] = Text(row, name, {}, 24).Align(anchor::kLeft);
    }
    Node& answers = Row(window.body, 24).Size(kFill, kButtonHeight);
    TextButton(answers, "idle-claim", Msg::Claim)->OnTap(reward, &TimeRewardWindow::GetRewardClick);
    TextButton(answers, "idle-watch", Msg::WatchAd, kBlue, Icon("ad"))->OnTap(reward, &TimeRewardWindow::OnAdsClick);
    lobby.idle_reward = window.root;
}

/// The pop-up that pays for a cleared chapter, and the review prompt that may follow it.
void BuildClearReward(LobbyParts& lobby, GetTrophyWindow& trophies) {
    auto& reward = lobby.shell.managers.Add<LobbyClearReward>();
    // Above the square's buttons, which it would otherwise sit under.
    Node& pop_up = Plate(lobby.shell.windows, "clear-reward", kPaper, 26).Size(520, 180).At(anchor::kTop, {0, 200});
    // Starts hidden; the component gets hold of it as ActiveWidow below.
    pop_up.Hide();
    PopIn(pop_up);
    Node& column = Column(pop_up, 6).Margin(16);
    Node& heading = Row(column, 8).Size(kFill, 48);
    Text(heading, "clear-reward-title", Msg::ChapterCleared, 32);
    reward.LevelText = Text(heading, "clear-reward-chapter", {}, 32);
    reward.LevelText->node().Size(70, kFill);
    Node& gains = Row(column, 20).Size(kFill, 48);
    reward.EnergyText = PriceTag(gains, "clear-reward-energy", Icon("energy"));
    reward.GemText = PriceTag(gains, "clear-reward-gems", Icon("gem"));
    reward.ActiveWidow = pop_up;

    const auto review =
        Prompt(lobby.shell.dialogs, "review", Msg::WriteReview, Msg::ReviewPrompt, Msg::WriteReview, Msg::Later);
    auto& answers = review.window.root.Add<ReviewOpen>();
    // Writing a review is what the last trophy is for.
    review.yes.OnTap(answers, &ReviewOpen::OnYesClick).OnTap(trophies, &GetTrophyWindow::OpenTrophy, kReviewTrophy);
    review.no.OnTap(answers, &ReviewOpen::OnNoClick);
    reward.ReviewReq = review.window.root;
    lobby.clear_reward = pop_up;
    lobby.review = review.window.root;
}

// The left half shows one trophy in detail, the right half the tiles and the overall progress.
// QuestInfo sits on the window's root and holds references into both halves.
void BuildTrophyBook(LobbyParts& lobby) {
    const auto window = Window(lobby.shell.windows, "trophy-book", Msg::Trophies, kLargeWindow);
    auto& book = window.root.Add<QuestInfo>();
    Node& halves = Row(window.body, 16);
    Node& detail = Well(halves, "trophy-detail").Size(300, kFill);
    Node& column = Column(detail, 8).Margin(14);
    book.SelectImage = Illustration(column, "trophy-picture", {}, 130);
    // Until a trophy is tapped, the empty side says what it is for.
    book.SelectNameText = Text(column, "trophy-name", Msg::SelectItem, 28);
    book.SelectNameText->node().Size(kFill, 40);
    book.SelectContantText = Text(column, "trophy-story", {}, 20);
    book.SelectConditionText = Text(column, "trophy-condition", {}, 20);
    book.SelectConditionText->color = kViolet;

    Node& right = Column(halves, 10);
    ScrollView& list = List(right, "trophy-list", Flow::Grid, 10);
    // Tiles are added in trophy order and start without a picture; the button keeps a reference to
    // its icon so that one can be set later.
    for (int trophy = 0; trophy < kTrophies; ++trophy) {
        const auto tile = Tile(*list.content, "trophy-" + std::to_string(trophy), {}, 88);
        auto& button = tile.root.Add<QuestBtn>();
        button.ItemImage = tile.icon;
        Tappable(tile.root).OnTap(button, &QuestBtn::OnClick);
    }
    // The parent of the tiles, whose children follow the trophy numbers.
    book.parTrans = list.content;
    Node& progress = Row(right, 12).Size(kFill, 36);
    book.ProgressBar = Bar(progress, "trophy-progress", kGold);
    // Made a child of the bar's own node, so the share is written on the bar and not beside it.
    book.ProgressText = Heading(book.ProgressBar->node(), "trophy-share", {}, 22);
    book.PlayTimeText = Text(progress, "play-time", {}, 22);
    book.PlayTimeText->node().Size(220, kFill);
    lobby.trophy_book = window.root;
}

}  // namespace

void BuildRewards(LobbyParts& lobby) {
    TrophyPopUp(lobby.shell);
    BuildIdleReward(lobby);
    // The result of Get is dereferenced at once, so a GetTrophyWindow must be among the managers
    // by now.
    BuildClearReward(lobby, *Ref(lobby.shell.managers.Get<GetTrophyWindow>()));
    // A book that is already in LobbyParts is kept, so a second one is not built; the line below
    // lists whichever book is there.
    if (!lobby.trophy_book) BuildTrophyBook(lobby);
    // The clear-reward pop-up goes into neither list; it is reachable through lobby.clear_reward
    // alone.
    lobby.windows.insert(lobby.windows.end(), {lobby.idle_reward, lobby.trophy_book});
    lobby.upper_windows.push_back(lobby.review);
}
