#include "server/records.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace server {
namespace {

std::int64_t Seconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

/// Any code from the whole positive range that the protocol carries, from the system's unpredictable source.
int RandomCode() {
    for (;;) {
        std::uint32_t bits = 0;
        if (getrandom(&bits, sizeof bits, 0) != sizeof bits) throw std::system_error(errno, std::system_category());
        if (const int code = static_cast<int>(bits & 0x7FFF'FFFF); code != 0) return code;
    }
}

}  // namespace

Records::Records(const Options& options) : options_(options), database_(options.database) {
    // The game wipes its own progress once a save is answered, so every commit waits for the disk.
    database_.Execute(R"(
        PRAGMA busy_timeout = 2000;
        PRAGMA journal_mode = WAL;
        PRAGMA synchronous = FULL;
        CREATE TABLE IF NOT EXISTS accounts(
            number INTEGER PRIMARY KEY, name TEXT UNIQUE, coupon_used NOT NULL DEFAULT 0, reward_week);
        CREATE TABLE IF NOT EXISTS scores(
            arrival INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL UNIQUE,
            score INTEGER NOT NULL, message TEXT NOT NULL);
        CREATE INDEX IF NOT EXISTS ranking ON scores(score DESC, arrival);
        CREATE TABLE IF NOT EXISTS transfer_codes(
            code INTEGER PRIMARY KEY, account INTEGER NOT NULL, record BLOB NOT NULL, saved INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS transfer_age ON transfer_codes(saved);
    )");
    // Older records kept one code an account. Those codes stay good, for a lifetime from now.
    if (Find("SELECT 1 FROM sqlite_schema WHERE name = 'transfers'")) {
        database_.Transaction([&] {
            database_.Change("INSERT OR IGNORE INTO transfer_codes SELECT code, account, record, ? FROM transfers",
                             Seconds(options_.now()));
            database_.Execute("DROP TABLE transfers");
        });
    }

    auto ranking = database_.Prepare("SELECT score, arrival, account FROM scores ORDER BY score DESC, arrival");
    while (ranking.Step()) standings_.Append({ranking.Integer(0), ranking.Integer(1), ranking.Integer(2)});
    ranked_ = database_.Prepare("SELECT score, arrival FROM scores WHERE account = ?");
    row_ = database_.Prepare(
        "SELECT coalesce(name, ?), message, score FROM scores JOIN accounts ON number = account WHERE account = ?");
}

std::optional<int> Records::Find(const char* query, const auto&... values) {
    auto rows = database_.Prepare(query);
    return rows.With(values...).Step() ? std::optional(rows.Integer(0)) : std::nullopt;
}

int Records::OpenAccount() {
    // The lowest free number: an admitted one may be the highest there is.
    const int account = *Find(R"(
        SELECT min(number + 1) FROM (SELECT 0 AS number UNION ALL SELECT number FROM accounts)
        WHERE number + 1 NOT IN (SELECT number FROM accounts))");
    Admit(account);
    return account;
}

void Records::Admit(int account) { database_.Change("INSERT OR IGNORE INTO accounts(number) VALUES(?)", account); }

bool Records::ClaimName(int account, std::string_view name) {
    return database_.Change("UPDATE OR IGNORE accounts SET name = ? WHERE number = ?", name, account);
}

bool Records::HasName(int account) {
    return Find("SELECT 1 FROM accounts WHERE number = ? AND name IS NOT NULL", account).has_value();
}

bool Records::UseCoupon(int account) {
    return database_.Change("UPDATE accounts SET coupon_used = 1 WHERE number = ? AND NOT coupon_used", account);
}

bool Records::UseWeeklyReward(int account, int week) {
    return database_.Change(
        "UPDATE accounts SET reward_week = ?2 WHERE number = ?1 AND (reward_week IS NULL OR reward_week < ?2)", account,
        week);
}

std::optional<Standings::Entry> Records::Ranked(int account) {
    if (!ranked_.With(account).Step()) return std::nullopt;
    Standings::Entry entry{ranked_.Integer(0), ranked_.Integer(1), account};
    ranked_.With();  // Done with the row.
    return entry;
}

void Records::OfferScore(int account, int score, std::string_view message) {
    std::optional<Standings::Entry> before;
    std::optional<Standings::Entry> after;
    database_.Transaction([&] {
        before = Ranked(account);
        if (score <= (before ? before->score : 0)) return;
        database_.Change("INSERT OR REPLACE INTO scores(account, score, message) VALUES(?, ?, ?)", account, score,
                         message);
        after = Ranked(account);
    });
    if (!after) return;
    if (before) standings_.Erase(*before);
    standings_.Insert(*after);
}

std::optional<int> Records::Position(int account) {
    const auto entry = Ranked(account);
    return entry ? std::optional(standings_.Position(*entry)) : std::nullopt;
}

int Records::RankedCount() { return standings_.Size(); }

std::vector<GameServer::RankRow> Records::Rows(int first_position, int count) {
    std::vector<GameServer::RankRow> rows;
    for (const int account : standings_.Accounts(first_position, count)) {
        if (!row_.With(GameServer::kNoName, account).Step()) throw std::logic_error("the ranking lost a score");
        rows.push_back({row_.Text(0), row_.Text(1), row_.Integer(2)});
        row_.With();
    }
    return rows;
}

std::int64_t Records::Expired() { return Seconds(options_.now() - options_.transfer_lifetime); }

int Records::StoreTransfer(int account, std::span<const std::uint8_t> record) {
    int code = 0;
    database_.Transaction([&] {
        database_.Change("DELETE FROM transfer_codes WHERE saved <= ?", Expired());
        do {
            code = RandomCode();
        } while (!database_.Change("INSERT OR IGNORE INTO transfer_codes VALUES(?, ?, ?, ?)", code, account, record,
                                   Seconds(options_.now())));
    });
    return code;
}

std::optional<std::string> Records::TakeTransfer(int code) {
    std::optional<std::string> record;
    database_.Transaction([&] {
        auto query = database_.Prepare("SELECT record FROM transfer_codes WHERE code = ? AND saved > ?");
        if (!query.With(code, Expired()).Step()) return;
        record = query.Text(0);
        query.With();
        database_.Change("DELETE FROM transfer_codes WHERE code = ?", code);
    });
    return record;
}

}  // namespace server
