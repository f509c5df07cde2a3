#pragma once

#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "net/protocol/messages.h"
#include "platform/sqlite.h"
#include "server/account_numbers.h"
#include "server/options.h"
#include "server/standings.h"

namespace server {

/// All that the server remembers. A change is on disk when its call returns; a failure throws. Any thread may call:
/// the changes take turns, and the ranking is read beside them from a copy in memory. A read never writes. A change for
/// an account number that was handed out before these records began enters it, so that its player can play on.
class Records {
public:
    /// Opens `options.database`, bringing the records of an older server up to date.
    explicit Records(const Options& options);
    ~Records();

    int OpenAccount();

    /// False if another account has the name.
    bool ClaimName(int account, std::string_view name);
    bool HasName(int account);
    /// True the first time only.
    bool UseCoupon(int account);
    /// True the first time in each week only.
    bool UseWeeklyReward(int account, int week);

    /// Keeps the score and its message if it is the account's best.
    void OfferScore(int account, int score, std::string_view message);
    /// Counting from 0, the earlier of two equal scores first. Nothing for an account without a score.
    std::optional<int> Position(int account);
    int RankedCount();
    std::vector<GameServer::RankRow> Rows(int first_position, int count);

    /// Keeps a record under a new code, beside the codes given before, and forgets those that have expired.
    int StoreTransfer(int account, std::span<const std::uint8_t> record);
    /// The record of a code that has not expired. The first load starts the code's grace, after which it is used up:
    /// until then it loads again, since the game may never have had the reply.
    std::optional<std::string> TakeTransfer(int code);

private:
    /// What the lists show of a ranked player.
    struct Shown {
        Standings::Entry entry;
        std::string name;
        std::string message;
    };

    /// Runs `body` as one transaction, after the changes before it and before those after it.
    void Write(auto body);
    /// The same, under `writing_`.
    void Transact(auto body);
    /// After a change, under `writing_`: begins the log again once it has grown too long.
    void KeepLogShort();
    /// Makes sure that the account has a row, unless it is nobody's. Inside `Write`.
    void Enter(int account);
    std::optional<Standings::Entry> Ranked(platform::SqlStatement& ranked, int account);
    /// The first column of the query's first row, if it has one. Under `writing_`.
    std::optional<int> Find(const char* query, const auto&... values);
    /// Seconds since the epoch before which a code has expired.
    std::int64_t Expired();
    /// Seconds since the epoch before which a loaded code is used up.
    std::int64_t UsedUp();

    const Options& options_;

    std::mutex writing_;
    platform::SqlDatabase database_;
    platform::SqlStatement ranked_;
    AccountNumbers numbers_;  ///< Under `writing_`.
    int log_pages_to_begin_again_ = 0;

    platform::SqlStatement name_;
    platform::SqlStatement enter_;
    platform::SqlStatement best_;

    /// Both change under `writing_` as well, so that a change may read them without it.
    std::shared_mutex standing_;
    Standings standings_;
    std::unordered_map<int, Shown> shown_;  ///< By account.

    /// Copies the changes into the file now and then, beside the reads and the changes, which wait for it only once
    /// the log has grown too long.
    std::jthread checkpoints_;
};

}  // namespace server
