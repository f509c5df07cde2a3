#include "server/records.h"

#include <limits>
#include <random>

namespace server {
namespace {

constexpr int kLowestCode = 100'000'000;  // A slip of the finger should not hit another player's code.

}  // namespace

Records::Records(const std::filesystem::path& file) : database_(file) {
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
        CREATE TABLE IF NOT EXISTS transfers(
            account INTEGER PRIMARY KEY, code INTEGER NOT NULL UNIQUE, record BLOB NOT NULL);
    )");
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

void Records::OfferScore(int account, int score, std::string_view message) {
    database_.Change(R"(
        INSERT OR REPLACE INTO scores(account, score, message)
        SELECT ?1, ?2, ?3 WHERE ?2 > coalesce((SELECT score FROM scores WHERE account = ?1), 0))",
                     account, score, message);
}

std::optional<int> Records::Position(int account) {
    return Find(R"(
        SELECT (SELECT count(*) FROM scores WHERE score > own.score OR (score = own.score AND arrival < own.arrival))
        FROM scores AS own WHERE account = ?)",
                account);
}

int Records::RankedCount() { return *Find("SELECT count(*) FROM scores"); }

std::vector<GameServer::RankRow> Records::Rows(int first_position, int count) {
    auto query = database_.Prepare(R"(
        SELECT coalesce(name, ?), message, score FROM scores JOIN accounts ON number = account
        ORDER BY score DESC, arrival LIMIT ? OFFSET ?)");
    query.With(GameServer::kNoName, count, first_position);
    std::vector<GameServer::RankRow> rows;
    while (query.Step()) rows.push_back({query.Text(0), query.Text(1), query.Integer(2)});
    return rows;
}

int Records::StoreTransfer(int account, std::span<const std::uint8_t> record) {
    std::random_device entropy("/dev/urandom");
    std::uniform_int_distribution codes(kLowestCode, std::numeric_limits<int>::max());
    int code = codes(entropy);
    while (FindTransfer(code)) code = codes(entropy);
    database_.Change("INSERT OR REPLACE INTO transfers VALUES(?, ?, ?)", account, code, record);
    return code;
}

std::optional<std::string> Records::FindTransfer(int code) {
    auto query = database_.Prepare("SELECT record FROM transfers WHERE code = ?");
    return query.With(code).Step() ? std::optional(query.Text(0)) : std::nullopt;
}

}  // namespace server
