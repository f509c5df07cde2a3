#pragma once

#include <optional>
#include <vector>

#include "net/protocol/messages.h"
#include "platform/sqlite.h"
#include "server/options.h"
#include "server/standings.h"

namespace server {

/// All that the server remembers. A change is on disk when its call returns; a failure throws.
class Records {
public:
    /// Opens `options.database`, bringing the records of an older server up to date.
    explicit Records(const Options& options);

    int OpenAccount();
    /// Enters an account number that was handed out before these records began, so that its player can play on.
    void Admit(int account);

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
    /// The record of a code that has neither been taken nor expired. Taking it uses the code up.
    std::optional<std::string> TakeTransfer(int code);

private:
    /// The first column of the query's first row, if it has one.
    std::optional<int> Find(const char* query, const auto&... values);
    std::optional<Standings::Entry> Ranked(int account);
    /// Seconds since the epoch before which a code has expired.
    std::int64_t Expired();

    const Options& options_;
    platform::SqlDatabase database_;
    Standings standings_;
    platform::SqlStatement ranked_;
    platform::SqlStatement row_;
};

}  // namespace server
