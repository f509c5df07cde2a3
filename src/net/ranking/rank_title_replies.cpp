/*
 * Decodes each packet from the server and applies it to saved progress, the leaderboard or the
 * name window. `on_recv` picks a handler by protocol id, and `Handle` reads the fields and calls
 * it only if they are complete. Account numbers, rewards and coupons must also pass `Asked`, which
 * uses up the waiting request; transfer codes and loaded progress are checked against the lobby
 * window instead.
 */
#include <fmt/core.h>

#include <algorithm>
#include <climits>

#include "data/play_data_manager.h"
#include "data/security_player_prefs.h"
#include "engine/engine.h"
#include "engine/graphics/font.h"
#include "net/protocol/codec.h"
#include "net/protocol/player_text.h"
#include "net/ranking/account_transfer.h"
#include "net/ranking/lobby_rank_window.h"
#include "net/ranking/network_manager.h"
#include "net/ranking/rank_send_window.h"
#include "net/ranking/rank_title.h"
#include "platform/log.h"
#include "platform/numbers.h"
#include "text/language_mgr.h"
#include "text/msg_printer.h"

namespace {

using namespace GameServer;

constexpr int kCouponGems = 500;

// Positions count from 0 and ranks from 1, so position 0 is shown as rank 1.
int RankAt(int position) { return SaturatingAdd(position, 1); }

void LogIgnored(std::string_view what) { platform::LogWarning(fmt::format("Ignored {} from the server.", what)); }

/// What of a grant a balance takes before it reaches the limit of its 32 bits. The rest is lost, and the player told.
int Payable(int balance, int amount) {
    // With a balance of 2147483600 and a grant of 500, 47 is paid. The subtraction runs in 64 bits
    // because a negative balance would overflow an int. The amount must not be negative, since
    // clamp needs an upper bound of at least 0.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{INT_MAX} - balance, 0, amount));
}

/// A grant's text, with the word that the balance was full when less than all of it was paid.
std::string Granted(const std::string& text, bool cut_short) {
    return cut_short ? text + "\n" + GetMsg(Msg::BalanceFull) : text;
}

}  // namespace

// The reply type follows from the handler's parameter, so a case in the switch names only the
// method.
template <class Reply>
void CRankTitle::Handle(Tidewire::CPacket& msg, void (CRankTitle::*handler)(const Reply&)) {
    if (const auto reply = Read<Reply>(msg)) return (this->*handler)(*reply);
    LogIgnored("a reply shorter than its fields");
}

void CRankTitle::on_recv(Tidewire::CPacket& msg) {
    const auto id = static_cast<PROTOCOL>(msg.pop_protocol_id());
    // Reads no fields and serves as a check on the id just popped. It has to come before the
    // switch, so that a failed id reaches no handler.
    if (!Read<NoFields>(msg)) return LogIgnored("a frame without an id");

    switch (id) {
        case PROTOCOL::FIRST_SN_REQ: return Handle(msg, &CRankTitle::OnAccountNumber);
        case PROTOCOL::SAVE_USER_REQ: return Handle(msg, &CRankTitle::OnSaveCode);
        case PROTOCOL::LOAD_USER_REQ: return OnLoad(msg);
        case PROTOCOL::RANK_LIST_REQ: return Handle(msg, &CRankTitle::OnTopList);
        case PROTOCOL::REWARD_REQ: return Handle(msg, &CRankTitle::OnReward);
        case PROTOCOL::MY_RANK_REQ: return Handle(msg, &CRankTitle::OnOwnPosition);
        case PROTOCOL::RANK_NEAR_LIST_REQ: return Handle(msg, &CRankTitle::OnNearList);
        // A ban, like the version notice below, is acted on by its id alone; no fields are read.
        case PROTOCOL::SN_USER_BAN: return OnBan();
        case PROTOCOL::COUPON_REQ: return Handle(msg, &CRankTitle::OnCoupon);
        case PROTOCOL::FIRST_NAME_REQ: return Handle(msg, &CRankTitle::OnName);
        case PROTOCOL::VERSION_CHECK_REQ: return RankSendWin->FailedRank();
        // An unknown id is dropped without a line in the log.
        default: return;
    }
}

bool CRankTitle::Asked(PROTOCOL id) { return network_manager && network_manager->TakeAwaited(id); }

void CRankTitle::OnAccountNumber(const Number& account) {
    // A reply that is too short has already been dropped in `Handle`, so its request is still
    // waiting for a complete one.
    if (!Asked(PROTOCOL::FIRST_SN_REQ)) return LogIgnored("an account number that nobody asked for");
    saved::kAccountNumber.Set(account.value);
    // Written at once: without a saved number, `on_connected()` would request a new account next
    // time.
    SecurityPlayerPrefs::Save();
}

void CRankTitle::OnSaveCode(const Number& code) {
    const auto& window = LobbyRankWindow::current;
    // A window that is gone counts the same as one that did not ask. This check must stand before
    // the wipe below, or a stray packet could erase the progress.
    if (!window || !window->AwaitsSaveCode) return LogIgnored("a transfer code that nobody asked for");
    // The window receives the code before the local data is deleted, because `SEND_LOAD_USER_REQ`
    // takes such a code to ask for the account again.
    window->RecvSaveCode(code.value);
    SecurityPlayerPrefs::DeleteAll();  // The account now lives on the server only.
    PlayDataManager::current->CurrencyChanged();
}

void CRankTitle::OnLoad(Tidewire::CPacket& msg) {
    const auto& window = LobbyRankWindow::current;
    if (!window || !window->TakeLoadReply()) return LogIgnored("progress that nobody asked for");

    const auto reply = Read<LoadReply>(msg);
    // The record is looked at only if the reply could be read in full.
    const bool sound = reply && IsReachable(reply->record);
    if (!sound) LogIgnored("a damaged record, or progress that no player can have");
    // A code without a record gives the player the same message as a damaged reply, but writes no
    // log line. Either way the present progress is untouched.
    if (!sound || reply->found == 0) return MsgPrinter::current->PrintMsg("Load Failed!");

    ReplaceProgress(reply->record);
    PlayDataManager::current->TutoEnd();
    // The server lets the code go once its grace is over, so the device must hold the progress before it says so.
    SecurityPlayerPrefs::Save();
    MsgPrinter::current->PrintMsg("Load Complate!");
    Engine::Get().LoadScene("Logo");
}

void CRankTitle::OnTopList(const RankListReply& list) {
    RankLobbyWin->ClearRank();
    if (list.has_own_row == kYes) RankLobbyWin->SetMyPlayer(RankAt(list.own_position), list.own);
    // The rows come in order from the top, so the slot is also the rank.
    for (int slot = 1; const RankRow& row : list.rows) {
        RankLobbyWin->SetOther(slot, slot, row);
        ++slot;
    }
}

void CRankTitle::OnNearList(const RankListReply& list) {
    RankLobbyWin->ClearNearRank();
    if (list.has_own_row == kYes) RankLobbyWin->NearSetMyPlayer(RankAt(list.own_position), list.own);
    // Slots count up while ranks count down: if the first rank is 12, slots 1, 2 and 3 show ranks
    // 12, 11 and 10.
    for (int slot = 1, rank = list.FirstNearRank(); const RankRow& row : list.rows) {
        RankLobbyWin->NearSetOther(slot++, rank--, row);
    }
}

void CRankTitle::OnReward(const RewardReply& reward) {
    // The request is used up here, even if the reply is then refused.
    if (!Asked(PROTOCOL::REWARD_REQ)) return LogIgnored("a reward that nobody asked for");
    if (reward.result != kYes) return MsgPrinter::current->PrintMsg(Msg::NoReward);
    // One negative amount refuses the whole reward, and this also keeps the rule that `Payable`
    // relies on.
    if (reward.coins < 0 || reward.gems < 0) {
        LogIgnored(fmt::format("a reward of {} coins and {} gems, which would take away", reward.coins, reward.gems));
        return MsgPrinter::current->PrintMsg(Msg::NoReward);
    }
    auto& progress = *PlayDataManager::current;
    // Both amounts are settled before either is added, so the message names what was really paid.
    const int coins = Payable(progress.GetCoin(), reward.coins), gems = Payable(progress.GetGem(), reward.gems);
    progress.AddCoin(coins);
    progress.AddGem(gems);
    MsgPrinter::current->PrintMsg(Granted(fmt::format("{} : {}\n{} +{}\n{} +{}", GetMsg(Msg::Ranking), reward.rank,
                                                      GetMsg(Msg::Coin), coins, GetMsg(Msg::Gem), gems),
                                          coins < reward.coins || gems < reward.gems));
}

void CRankTitle::OnOwnPosition(const Number& position) {
    RankText->text =
        fmt::format("Rank.{} {}", RankAt(position.value), font::WithGlyphs(PlainLine(saved::kPlayerName.Get())));
}

void CRankTitle::OnBan() {
    saved::kBan.Set(saved::kBanMarker);
    PlayDataManager::current->EndApplication1();
}

void CRankTitle::OnCoupon(const Verdict& verdict) {
    if (!Asked(PROTOCOL::COUPON_REQ)) return LogIgnored("a coupon that nobody asked for");
    if (verdict.result == kNo) return MsgPrinter::current->PrintMsg(Msg::CouponAlreadyUsed);
    const int gems = Payable(PlayDataManager::current->GetGem(), kCouponGems);
    MsgPrinter::current->PrintMsg(Granted(GetMsg(Msg::CouponGranted), gems < kCouponGems));
    PlayDataManager::current->AddGem(gems);
    // Set even when a full balance took only part of the gems, or none; the rest is not kept for
    // later.
    saved::kCouponUsed.Set(1);
}

// Needs no `Asked`, because `NameSetting` drops a verdict when it holds no sent name.
void CRankTitle::OnName(const Verdict& verdict) { RankSendWin->NameSetting(verdict.result == kYes); }
