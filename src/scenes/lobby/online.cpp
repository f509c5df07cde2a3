/*
 * Builds the lobby's ranking, score registration and coupon windows, the buttons that open the
 * first and the last, and the connection status. BuildOnline makes the status first because its
 * offline marker is shared: the ranking button's handler, the ranking and score windows and the
 * rank title are given the same node. CRankTitle is wired last, since it refers to both the
 * ranking and the score window. The three window builders also append their windows to
 * lobby.windows, which the back key works through.
 */
#include "coupon/coupon_win.h"
#include "net/protocol/player_text.h"
#include "net/ranking/lobby_rank_window.h"
#include "net/ranking/rank_send_window.h"
#include "net/ranking/rank_title.h"
#include "scenes/kit/kit.h"
#include "scenes/lobby/lobby_parts.h"

namespace {

using namespace kit;

constexpr std::size_t kCodeFieldLimit = 12;  // Ten digits, a sign and a blank.
constexpr std::size_t kCouponFieldLimit = 9;
constexpr float kRowHeight = 58;
/// As large as a 4:3 screen takes with its close button.
constexpr Vec2 kRankWindow{840, 620};

/// The offline marker, and beside it the player's rank while there is a connection.
struct StatusParts {
    Node& marker;
    Label& words;
    Label& rank;
};

StatusParts Status(Node& row) {
    Node& status = row.Child("status");
    Label& rank = Heading(status, "rank-text", "", 22).Align(anchor::kLeft);
    rank.shorten = true;  // It holds the player's name.
    Node& marker = Plate(status, "offline", kRed.Towards(kPlum, 0.3f));
    Node& inside = Row(marker, 6).Margin({10, 4});
    Illustration(inside, "offline-icon", Icon("offline"), 36).node().Size(36, 36);
    Label& words = Heading(inside, "offline-text", "", 24);  // The rank title says whether it is connecting.
    return {marker, words, rank};
}

/// One leaderboard page: the player's own row on top, then the others.
LobbyRankWindow::Rows Leaderboard(Node& page, const std::string& name) {
    LobbyRankWindow::Rows rows;
    ScrollView& list = List(page, name);
    // Slot 0 is the player's own row, tinted gold, and the bound is inclusive, so there are
    // kListRows + 1 rows: a list of 10 would make 11, numbered 0 to 10.
    for (int slot = 0; slot <= GameServer::kListRows; ++slot) {
        const std::string id = name + "-" + std::to_string(slot);
        Node& row = Plate(*list.content, id, slot == 0 ? kGold.Towards(kPaper, 0.55f) : kPaper, 16)
                        .Size(kFill, kRowHeight)
                        .Hide();
        Node& line = Row(row, 12).Margin({16, 4});
        // Sits on the plate itself, so that the component's node is the whole row, the part that
        // starts hidden.
        auto& contant = row.Add<RankContantUI>();
        contant.NameText = Text(line, id + "-name", "", 24).Align(anchor::kLeft);
        // Name and rating have fixed widths, so that the columns line up from row to row and the
        // message takes what is left between them.
        contant.NameText->node().Size(300, kFill);
        contant.MsgText = Text(line, id + "-message", "", 22).Align(anchor::kLeft);
        contant.NameText->shorten = contant.MsgText->shorten = true;  // Players write them, at any length.
        contant.RatingText = Text(line, id + "-rating", "", 24).Align(anchor::kRight);
        contant.RatingText->node().Size(130, kFill);
        rows.emplace_back(contant);
    }
    return rows;
}

void RewardPage(Node& page, LobbyRankWindow& window) {
    Node& column = Column(page, 24).Margin({40, 30});
    Illustration(column, "reward-icon", Icon("medal-0"), 150).node().Size(kFill, 150);
    Text(column, "reward-hint", Msg::WeeklyRewardHint);
    TextButton(column, "check-reward", Msg::CheckReward, kGold, Icon("gift"))
        ->OnTap(window, &LobbyRankWindow::SendRankRewardCheck)
        .node()
        .Size(360, kButtonHeight);
}

void TransferPage(Node& page, LobbyRankWindow& window) {
    Node& halves = Row(page, 20);

    // One well holds two panels in the same place: the one that asks for a code and, hidden at
    // first, the one that shows it. LobbyRankWindow is given both so that it can swap them.
    Node& save = Well(halves, "save-well");
    window.SavePanel = Column(save, 14, "save-panel").Margin(18);
    Text(*window.SavePanel, "save-hint", Msg::SaveHint, 24);
    auto save_button = TextButton(*window.SavePanel, "save", Msg::GetTransferCode, kBlue, Icon("transfer"));
    save_button->OnTap(window, &LobbyRankWindow::CharacterSave).node().Size(kFill, kButtonHeight);
    window.SaveBtn = save_button.button;

    window.CodePanel = Column(save, 8, "code-panel").Margin(18).Hide();
    Text(*window.CodePanel, "code-title", Msg::YourCode, 24);
    window.Codetext = Heading(*window.CodePanel, "code", "", 44);
    window.Codetext->color = kLemon;
    Text(*window.CodePanel, "code-hint", Msg::KeepCodeHint, 20);
    Text(*window.CodePanel, "restart-hint", Msg::RestartHint, 20);
    TextButton(*window.CodePanel, "quit", Msg::Quit, kOrange)
        ->OnTap(window, &LobbyRankWindow::EndGame)
        .node()
        .Size(kFill, kButtonHeight);

    Node& load = Column(Well(halves, "load-well"), 14).Margin(18);
    Text(load, "load-hint", Msg::LoadHint, 24);
    window.LoadCodetext = Field(load, "load-code", Msg::EnterLoadCode, InputField::AtMostCharacters(kCodeFieldLimit));
    TextButton(load, "load", Msg::Load, kOrange)
        ->OnTap(window, &LobbyRankWindow::SaveCodeLoad)
        .node()
        .Size(kFill, kButtonHeight);
}

// Both refer to components that live in the scene tree, so this can be returned by value. The tab
// is handed back for BuildOnline to select again on opening.
struct RankWindowParts {
    LobbyRankWindow& window;
    Toggle& top_tab;
};

RankWindowParts RankWindow(LobbyParts& lobby, Node& offline) {
    const auto parts = Window(lobby.shell.windows, "ranking", Msg::Ranking, kRankWindow);
    auto& window = parts.root.Add<LobbyRankWindow>();
    window.ServerOfflineText = offline;
    window.BackBtn = parts.close.node();
    parts.root.Add<SaveGuard>(parts.close.node());

    Node& tabs = Row(parts.body, 10, "tabs").Size(kFill, 64);
    Node& pages = parts.body.Child("pages");
    // Makes a hidden page and appends it, so the order of the calls sets the index: top 0, near 1,
    // reward 2, transfer 3. kRewardPage and kTransferPage have to agree with that, or a tab opens
    // the wrong page. The reference returned is to the node, not to the array's entry, so it still
    // holds when the array grows.
    const auto page = [&](const std::string& name) -> Node& {
        return *window.UIButtonArray.emplace_back(pages.Child(name).Hide());
    };

    Node& top = page("top-page");
    Toggle& top_tab = Tab(tabs, "top-tab", Msg::TopTen);
    // The two lists have handlers of their own, while the reward and transfer tabs share OnClickUI
    // and differ by the page passed along.
    top_tab.OnTap(window, &LobbyRankWindow::SetRankActive);
    top_tab.Set(true);
    window.UiArray = Leaderboard(top, "top");
    window.NoScoresHint = Text(top, "no-scores", Msg::NoRanking).node().Hide();

    window.NearUiArray = Leaderboard(page("near-page"), "near");
    Tab(tabs, "near-tab", Msg::NearMe).OnTap(window, &LobbyRankWindow::SetNearRankActive);

    RewardPage(page("reward-page"), window);
    Tab(tabs, "reward-tab", Msg::WeeklyReward).OnTap(window, &LobbyRankWindow::OnClickUI, LobbyRankWindow::kRewardPage);

    TransferPage(page("transfer-page"), window);
    Tab(tabs, "transfer-tab", Msg::AccountTransfer)
        .OnTap(window, &LobbyRankWindow::OnClickUI, LobbyRankWindow::kTransferPage);

    // Pages are made hidden, so without this none would be shown until a handler picks one. The
    // front page belongs to the tab that was set above.
    window.UIButtonArray.front()->Show();
    lobby.windows.emplace_back(parts.root);
    return {window, top_tab};
}

RankSendWindow& ScoreWindow(LobbyParts& lobby, Node& offline) {
    const auto parts = Window(lobby.shell.windows, "score-window", Msg::RegisterScore, kMediumWindow);
    auto& window = parts.root.Add<RankSendWindow>();
    window.OfflineCheck = offline;

    // Three panels share the body and start hidden: asking for a name, sending the score, and
    // trying again after a failure. Which one is shown is left to RankSendWindow, so the body is
    // blank until it shows one.
    window.ServerNameSend = Column(parts.body, 16, "name-panel").Hide();
    Text(*window.ServerNameSend, "name-question", Msg::AskName, 30);
    // Each as the server counts it, so that nothing that the field holds is refused or cut on the way.
    window.NameText = Field(*window.ServerNameSend, "name", Msg::EnterName, GameServer::FitsName);
    TextButton(*window.ServerNameSend, "register-name", Msg::Register)
        ->OnTap(window, &RankSendWindow::OnSendName)
        .node()
        .Size(kFill, kButtonHeight);

    window.ServerConnect = Column(parts.body, 16, "score-panel").Hide();
    window.ScoreText = Text(*window.ServerConnect, "score-text", "", 28);
    window.MsgText = Field(*window.ServerConnect, "rank-message", Msg::EnterRankMessage, GameServer::FitsMessage);
    Node& answers = Row(*window.ServerConnect, 24).Size(kFill, kButtonHeight);
    TextButton(answers, "refuse-score", Msg::DontRegister, kOrange)->OnTap(window, &RankSendWindow::ClearRankPoint);
    TextButton(answers, "send-score", Msg::Send)->OnTap(window, &RankSendWindow::OnSendMsg);

    window.ServerConnectFailed = Column(parts.body, 16, "failure-panel").Hide();
    window.FailedScoreText = Text(*window.ServerConnectFailed, "failure-text", "", 28);
    Node& choices = Row(*window.ServerConnectFailed, 24).Size(kFill, kButtonHeight);
    TextButton(choices, "give-up-score", Msg::DontRegister, kOrange)->OnTap(window, &RankSendWindow::ClearRankPoint);
    TextButton(choices, "reconnect", Msg::Reconnect, kBlue)->OnTap(window, &RankSendWindow::ReConnect);

    // Kept because no button here opens this window; the lobby's start shows it.
    lobby.server_sender = parts.root;
    lobby.windows.emplace_back(parts.root);
    return window;
}

void CouponWindow(LobbyParts& lobby, Button& opener) {
    const auto parts = Window(lobby.shell.windows, "coupon", Msg::Coupon, kMediumWindow);
    auto& coupon = parts.root.Add<CouponWin>();
    Text(parts.body, "coupon-hint", Msg::EnterCoupon, 30);
    coupon.inputf =
        Field(parts.body, "coupon-code", Msg::EnterCouponHere, InputField::AtMostCharacters(kCouponFieldLimit));
    // Few languages have this line; the others go without it rather than show their default word.
    Label& once = Text(parts.body, "coupon-once", Msg::CouponOncePerAccount, 22);
    if (!HasMessage(GetMyLanguage(), static_cast<int>(Msg::CouponOncePerAccount))) once.node().Hide();
    TextButton(parts.body, "redeem", Msg::UseCouponButton, kGreen, Icon("coupon"))
        ->OnTap(coupon, &CouponWin::SendSuc)
        .node()
        .Size(360, kButtonHeight);

    // Shown directly, whereas the ranking button goes through RankMenuOpen, which may leave its
    // window closed.
    opener.Opens(parts.root);
    lobby.coupon = parts.root;
    lobby.windows.emplace_back(parts.root);
}

}  // namespace

void BuildOnline(LobbyParts& lobby) {
    Node& row = *lobby.online_row;
    Button& ranking = RoundButton(row, "ranking-button", Icon("ranking"), 72, kBlue);
    Button& coupon = RoundButton(row, "coupon-button", Icon("coupon"), 72, kGold);
    const StatusParts status = Status(row);

    const RankWindowParts rank = RankWindow(lobby, status.marker);
    LobbyRankWindow& rank_window = rank.window;
    auto& menu = ranking.node().Add<RankMenuOpen>();
    menu.OfflineText = status.marker;
    menu.Menuobj = rank_window.node();
    // Has to run before the handler below, which looks at whether this one has opened the window;
    // in the other order it would see the state before the tap.
    ranking.OnTap(menu, &RankMenuOpen::OnClick);
    // The window opens on the top list, which is asked for the first time it is shown.
    ranking.OnTap([&rank_window, &top_tab = rank.top_tab] {
        // The tap may have left the window closed, and then there is no list to ask for. The
        // captures bind to the Toggle and the window themselves, not to the local rank, which is
        // gone by the time of a tap.
        if (!rank_window.node().Shown()) return;
        top_tab.Set(true);
        rank_window.SetRankActive();
    });

    CouponWindow(lobby, coupon);

    // The connection lasts as long as the lobby: on the managers, which nothing hides, the rank title is disabled only
    // when the scene goes, never when the HUD that shows its label is hidden.
    auto& title = lobby.shell.managers.Add<CRankTitle>();
    title.RankText = status.rank;
    title.LoadingImage = status.marker;
    title.LoadingText = status.words;
    title.RankLobbyWin = rank_window;
    // Made last in the windows layer, so the score window lies over the ranking and coupon windows
    // when they are shown together.
    title.RankSendWin = ScoreWindow(lobby, status.marker);
}
