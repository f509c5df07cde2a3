/*
 * Turns one request frame into the bytes that answer it. Answer checks the disk, then Dispatch
 * reads the message and calls its handler, which works on the shared records and queues replies in
 * answer_ for Answer to hand out. Wait must come before Answer for a load, because Load uses the
 * turn left in load_turn_. The last account named stays in account_ for later requests, and
 * Identify tells the handlers when it is banned.
 */
#include "server/conversation.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include "net/protocol/player_text.h"

namespace server {
namespace {

using namespace GameServer;
using Tidewire::CPacket;

struct Prize {
    int down_to_rank;
    int coins;
    int gems;
};
// Ranks rise down the table and the first row that reaches a rank wins, so the order matters. The
// last row has no bound, which lets WeeklyReward use its match unchecked.
constexpr Prize kWeeklyPrizes[] = {
    {1, 5000, 300}, {3, 3000, 200}, {10, 2000, 100}, {100, 1000, 50}, {std::numeric_limits<int>::max(), 500, 20},
};

/// Weeks begin on Monday, UTC.
int WeekOf(std::chrono::system_clock::time_point time) {
    // The epoch, day 0, was a Thursday. The Monday after it is day 4, and 4 + 3 = 7 begins week 1,
    // while the Sunday before gives 6 and stays in week 0.
    constexpr std::chrono::days kMondayToEpoch{3};
    return static_cast<int>(floor<std::chrono::weeks>(time.time_since_epoch() + kMondayToEpoch).count());
}

template <class Message>
Message Expect(CPacket& request) {
    if (auto message = Read<Message>(request)) return *message;
    throw std::runtime_error("a request is shorter than its fields");
}

CPacket Frame(PROTOCOL id, const auto& message) {
    CPacket packet;
    packet.set_protocol(static_cast<std::int16_t>(id));
    Write(packet, message);
    packet.record_size();
    return packet;
}

/// The requests that make the records grow. A load takes a record away, and goes on when the disk is short.
constexpr PROTOCOL kGrowing[] = {PROTOCOL::FIRST_SN_REQ,   PROTOCOL::SAVE_USER_REQ, PROTOCOL::END_GAME_REQ,
                                 PROTOCOL::FIRST_NAME_REQ, PROTOCOL::COUPON_REQ,    PROTOCOL::REWARD_REQ};
constexpr std::uintmax_t kMegabyte = 1024 * 1024;

Verdict VerdictOf(bool granted) { return {granted ? kYes : kNo}; }

/// A page of long texts in a script of three bytes a character passes a frame. Its longest messages give way.
RankListReply FittedToFrame(RankListReply list) {
    // Each pass takes one character off the longest message and tries again, so texts shrink only
    // as far as they must. On a tie the player's own message gives way first. Once all are empty,
    // the error goes on to the caller.
    for (;;) {
        try {
            Frame(PROTOCOL::RANK_LIST_REQ, list);
            return list;
        } catch (const std::out_of_range&) {
            std::string* longest = &list.own.message;
            for (auto& row : list.rows) {
                if (row.message.size() > longest->size()) longest = &row.message;
            }
            if (longest->empty()) throw;
            longest->resize(WithoutLastCharacter(*longest).size());
        }
    }
}

}  // namespace

void Conversation::Send(PROTOCOL id, const auto& message) {
    const CPacket frame = Frame(id, message);
    answer_.insert(answer_.end(), frame.written().begin(), frame.written().end());
}

std::chrono::steady_clock::duration Conversation::Wait(const Tidewire::FrameBuffer& frame) {
    CPacket request(frame);
    if (static_cast<PROTOCOL>(request.pop_protocol_id()) != PROTOCOL::LOAD_USER_REQ) return {};
    load_turn_ = wrong_codes_.TakeTurn();
    return load_turn_.wait;
}

Conversation::Bytes Conversation::Answer(const Tidewire::FrameBuffer& frame) {
    CPacket request(frame);
    const auto id = static_cast<PROTOCOL>(request.pop_protocol_id());
    // Before the dispatch, so that a refused request has changed nothing yet.
    KeepRoom(id);
    Dispatch(id, request);
    return std::exchange(answer_, {});
}

void Conversation::KeepRoom(PROTOCOL id) const {
    if (options_.min_free_mb == 0 || std::find(std::begin(kGrowing), std::end(kGrowing), id) == std::end(kGrowing)) {
        return;
    }
    std::error_code error;
    // A bare file name has an empty parent path; made absolute first, it yields the working
    // folder.
    const auto folder = std::filesystem::absolute(options_.database, error).parent_path();
    const auto space = std::filesystem::space(folder, error);
    if (error) return;  // The records say for themselves what is wrong with their disk.
    // The division drops the remainder: with 256 to keep, 255.9 MB free counts as 255 and is
    // refused, while exactly 256 passes.
    if (const auto free_mb = space.available / kMegabyte; free_mb < options_.min_free_mb) {
        throw std::runtime_error(fmt::format(
            "refused to write: fewer than {} MB are free on the records' disk (--min-free-mb)", options_.min_free_mb));
    }
}

void Conversation::Dispatch(PROTOCOL id, CPacket& request) {
    switch (id) {
        case PROTOCOL::FIRST_SN_REQ:
            Expect<NewAccountRequest>(request);
            Send(id, Number{account_ = records_.OpenAccount()});
            Identify(account_);
            break;
        case PROTOCOL::SAVE_USER_REQ: Save(Expect<SaveRequest>(request)); break;
        case PROTOCOL::LOAD_USER_REQ: Load(Expect<Number>(request).value); break;
        case PROTOCOL::END_GAME_REQ: RegisterScore(Expect<ScoreRequest>(request)); break;
        case PROTOCOL::FIRST_NAME_REQ: RegisterName(Expect<NameRequest>(request)); break;
        case PROTOCOL::RANK_LIST_REQ:
        case PROTOCOL::RANK_NEAR_LIST_REQ:
        case PROTOCOL::MY_RANK_REQ:
        case PROTOCOL::REWARD_REQ:
        case PROTOCOL::COUPON_REQ:
            if (Identify(Expect<Number>(request).value)) AnswerAccount(id);
            break;
        case PROTOCOL::PING_REQ: break;
        default: throw std::runtime_error("a frame is no request");
    }
}

void Conversation::AnswerAccount(PROTOCOL id) {
    switch (id) {
        case PROTOCOL::RANK_LIST_REQ: return Send(id, FittedToFrame(TopList()));
        case PROTOCOL::RANK_NEAR_LIST_REQ: return Send(id, FittedToFrame(NearList()));
        case PROTOCOL::REWARD_REQ: return Send(id, WeeklyReward());
        case PROTOCOL::COUPON_REQ: return Send(id, VerdictOf(records_.UseCoupon(account_)));
        // Positions count from 0, so an account without a score gets the place after the last:
        // with 40 ranked they hold 0 to 39, and it gets 40.
        default: return Send(id, Number{records_.Position(account_).value_or(records_.RankedCount())});
    }
}

bool Conversation::Identify(int account) {
    account_ = std::max(account, 0);
    if (options_.banned_accounts.contains(account)) {
        Send(PROTOCOL::SN_USER_BAN, NoFields{});
        return false;
    }
    return true;
}

bool Conversation::CheckVersion(int version) {
    if (version >= options_.min_version) return true;
    Send(PROTOCOL::VERSION_CHECK_REQ, NoFields{});
    return false;
}

void Conversation::RegisterName(const NameRequest& request) {
    // The request names no account, so the last one named is used, or a new one is opened.
    if (!Identify(account_ != 0 ? account_ : records_.OpenAccount())) return;
    Send(PROTOCOL::FIRST_NAME_REQ, VerdictOf(IsValidName(request.name) && records_.ClaimName(account_, request.name)));
}

void Conversation::RegisterScore(const ScoreRequest& request) {
    if (!Identify(request.account) || !CheckVersion(request.version) || account_ == 0) return;
    // An admitted account brings its name along.
    if (!records_.HasName(account_) && IsValidName(request.name)) records_.ClaimName(account_, request.name);
    // An unfit message is blanked and the score still counts. The records keep it only if it beats
    // the account's earlier one.
    records_.OfferScore(account_, request.score, FitsMessage(request.message) ? request.message : "");
}

void Conversation::Save(SaveRequest request) {
    TransferRecord& record = request.record;
    // The game would refuse to load such a record, having wiped its own copy for it.
    if (!record.FitsInventory()) throw std::runtime_error("a record holds an impossible inventory");
    if (!saves_.Allow(address_)) {
        throw std::runtime_error(
            fmt::format("refused a save: its address group has made {} within a minute", options_.saves_a_minute));
    }
    // The new number goes into the record itself, so that the reply stored below carries it.
    if (record.account <= 0) record.account = records_.OpenAccount();
    if (!Identify(record.account)) return;
    CheckVersion(request.version);  // Too old to rank is not too old to move to a newer game.

    // The whole reply to a later load is framed now and stored as bytes, which Load sends back as
    // they are.
    const CPacket reply = Frame(PROTOCOL::LOAD_USER_REQ, LoadReply{kYes, record, request.status});
    Send(PROTOCOL::SAVE_USER_REQ, Number{records_.StoreTransfer(account_, reply.written())});
}

void Conversation::Load(int code) {
    if (ended_ || wrong_codes_.Paused(address_)) {
        ended_ = true;
        return;
    }
    if (const auto reply = records_.TakeTransfer(code)) {
        wrong_codes_.Forgive(load_turn_);
        answer_.insert(answer_.end(), reply->begin(), reply->end());
        return;
    }
    Send(PROTOCOL::LOAD_USER_REQ, LoadReply{});
    wrong_codes_.Count(address_);
    // Counts over the whole connection; a good load does not reset it. With a limit of 5, the
    // fifth wrong code still gets its reply and then the connection ends.
    ended_ = ++wrong_codes_sent_ >= options_.wrong_codes;
}

RankListReply Conversation::OwnRow() {
    const auto position = records_.Position(account_);
    if (!position) return {};
    return {.has_own_row = kYes, .own_position = *position, .own = records_.Rows(*position, 1).at(0)};
}

RankListReply Conversation::TopList() {
    RankListReply list = OwnRow();
    list.rows = records_.Rows(0, kListRows);
    return list;
}

RankListReply Conversation::NearList() {
    RankListReply list = OwnRow();
    // The ten places above the player's own, or the top ten, counting down.
    list.rows = records_.Rows(std::max(list.own_position - kListRows, 0), kListRows);
    std::reverse(list.rows.begin(), list.rows.end());
    return list;
}

RewardReply Conversation::WeeklyReward() {
    const auto position = records_.Position(account_);
    // An unranked account is turned away before its week is marked as used, so it can still claim
    // after its first score.
    if (!position || !records_.UseWeeklyReward(account_, WeekOf(options_.now()))) return {};
    const int rank = *position + 1;
    // Position 3 is rank 4: it passes the rows for 1 and 3 and takes the one for 10, so 2000 coins
    // and 100 gems.
    const Prize* prize = std::find_if(std::begin(kWeeklyPrizes), std::end(kWeeklyPrizes),
                                      [rank](const Prize& row) { return rank <= row.down_to_rank; });
    return {kYes, rank, prize->coins, prize->gems};
}

}  // namespace server
