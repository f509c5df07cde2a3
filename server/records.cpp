#include "server/records.h"

#include <sqlite3.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <vector>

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

constexpr std::chrono::seconds kCheckpointPause{1};
/// The most that the log of changes may hold, so that the disk holds little more than the records and a start after a
/// crash, which reads the whole log, is quick.
constexpr std::int64_t kLongestLog = std::int64_t{64} << 20;
/// A change that leaves the log this long begins it again, which leaves room for that change however large it is.
constexpr std::int64_t kLogToBeginAgain = kLongestLog / 2;
constexpr std::int64_t kLogPageHeader = 24;
constexpr std::chrono::milliseconds kCheckpointRetry{1};

// Before the first connection: without a count of all memory in use, the threads do not queue for it at every step.
[[maybe_unused]] const int kConfigured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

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
            code INTEGER PRIMARY KEY, account INTEGER NOT NULL, record BLOB NOT NULL, saved INTEGER NOT NULL,
            loaded INTEGER);
        CREATE INDEX IF NOT EXISTS transfer_age ON transfer_codes(saved);
    )");
    // Older records used a code up at its first load, and kept no time of it.
    if (!Find("SELECT 1 FROM pragma_table_info('transfer_codes') WHERE name = 'loaded'")) {
        database_.Execute("ALTER TABLE transfer_codes ADD COLUMN loaded INTEGER");
    }
    // In place of the automatic checkpoints, which would copy the log into the file in the middle of a change: that
    // is left to a thread of its own, and to the change that finds the log too long.
    database_.CountLogPages();
    log_pages_to_begin_again_ = kLogToBeginAgain / (*Find("PRAGMA page_size") + kLogPageHeader);
    // Older records kept one code an account. Those codes stay good, for a lifetime from now.
    if (Find("SELECT 1 FROM sqlite_schema WHERE name = 'transfers'")) {
        database_.Transaction([&] {
            database_.Change(
                "INSERT OR IGNORE INTO transfer_codes(code, account, record, saved) "
                "SELECT code, account, record, ? FROM transfers",
                Seconds(options_.now()));
            database_.Execute("DROP TABLE transfers");
        });
    }

    // Read as they lie and sorted here, which takes a fraction of the time that a walk along the ranking's index
    // takes, looking up each row's account.
    std::vector<Standings::Entry> ranked;
    const int count = *Find("SELECT count(*) FROM scores");
    ranked.reserve(count);
    shown_.reserve(count);
    auto scores = database_.Prepare("SELECT score, arrival, account, message FROM scores");
    while (scores.Step()) {
        const Standings::Entry entry{scores.Integer(0), scores.Integer(1), scores.Integer(2)};
        ranked.push_back(entry);
        shown_[entry.account] = {entry, std::string(GameServer::kNoName), scores.Text(3)};
    }
    std::sort(ranked.begin(), ranked.end());
    for (const auto& entry : ranked) standings_.Append(entry);
    auto accounts = database_.Prepare("SELECT number, name FROM accounts ORDER BY number");
    while (accounts.Step()) {
        numbers_.Take(accounts.Integer(0));
        const auto shown = shown_.find(accounts.Integer(0));
        if (auto name = accounts.Text(1); shown != shown_.end() && !name.empty()) shown->second.name = std::move(name);
    }
    ranked_ = database_.Prepare("SELECT score, arrival FROM scores WHERE account = ?");
    name_ = database_.Prepare("SELECT coalesce(name, ?) FROM accounts WHERE number = ?");
    enter_ = database_.Prepare("INSERT OR IGNORE INTO accounts(number) VALUES(?)");
    best_ = database_.Prepare("INSERT OR REPLACE INTO scores(account, score, message) VALUES(?, ?, ?)");

    checkpoints_ = std::jthread([this](const std::stop_token& stop) {
        platform::SqlDatabase checkpointer(options_.database);
        std::mutex mutex;
        std::condition_variable_any pause;
        for (std::unique_lock lock(mutex);;) {
            pause.wait_for(lock, stop, kCheckpointPause, [] { return false; });
            if (stop.stop_requested()) return;
            try {
                checkpointer.Execute("PRAGMA wal_checkpoint(PASSIVE)");
            } catch (const platform::SqliteError&) {  // Busy: the next one catches up.
            }
        }
    });
}

Records::~Records() = default;

std::optional<int> Records::Find(const char* query, const auto&... values) {
    auto rows = database_.Prepare(query);
    return rows.With(values...).Step() ? std::optional(rows.Integer(0)) : std::nullopt;
}

void Records::Write(auto body) {
    const std::scoped_lock lock(writing_);
    Transact(body);
}

void Records::Transact(auto body) {
    database_.Transaction(body);
    KeepLogShort();
}

void Records::KeepLogShort() {
    if (database_.LogPages() < log_pages_to_begin_again_) return;
    // Once the file holds all that the log does and no reader looks at the log any more, the next change writes it
    // from its beginning. Changes wait meanwhile: under a flood of them the log would never be free.
    try {
        auto checkpoint = database_.Prepare("PRAGMA wal_checkpoint(RESTART)");
        while (checkpoint.With().Step() && checkpoint.Integer(0) != 0) std::this_thread::sleep_for(kCheckpointRetry);
    } catch (const platform::SqliteError&) {  // The change is kept all the same; the next one tries again.
    }
}

void Records::Enter(int account) {
    if (account > 0 && database_.Change(enter_, account)) {
        numbers_.Take(account);
    }
}

int Records::OpenAccount() {
    int account = 0;
    Write([&] {
        // The lowest free number, as it always was. It is taken before the change is kept, so that a number whose
        // change fails is never handed out either.
        const auto number = numbers_.LowestFree();
        if (number == 0) throw std::runtime_error("no account number is free");
        numbers_.Take(number);
        database_.Change("INSERT INTO accounts(number) VALUES(?)", number);
        account = static_cast<int>(number);
    });
    return account;
}

bool Records::ClaimName(int account, std::string_view name) {
    const std::scoped_lock lock(writing_);
    bool claimed = false;
    Transact([&] {
        Enter(account);
        claimed = database_.Change("UPDATE OR IGNORE accounts SET name = ? WHERE number = ?", name, account);
    });
    if (const auto shown = shown_.find(account); claimed && shown != shown_.end()) {
        const std::scoped_lock standing(standing_);
        shown->second.name = name;
    }
    return claimed;
}

bool Records::HasName(int account) {
    const std::scoped_lock lock(writing_);
    return Find("SELECT 1 FROM accounts WHERE number = ? AND name IS NOT NULL", account).has_value();
}

bool Records::UseCoupon(int account) {
    bool used = false;
    Write([&] {
        Enter(account);
        used = database_.Change("UPDATE accounts SET coupon_used = 1 WHERE number = ? AND NOT coupon_used", account);
    });
    return used;
}

bool Records::UseWeeklyReward(int account, int week) {
    bool used = false;
    Write([&] {
        Enter(account);
        used = database_.Change(
            "UPDATE accounts SET reward_week = ?2 WHERE number = ?1 AND (reward_week IS NULL OR reward_week < ?2)",
            account, week);
    });
    return used;
}

std::optional<Standings::Entry> Records::Ranked(platform::SqlStatement& ranked, int account) {
    if (!ranked.With(account).Step()) return std::nullopt;
    Standings::Entry entry{ranked.Integer(0), ranked.Integer(1), account};
    ranked.With();  // Done with the row.
    return entry;
}

void Records::OfferScore(int account, int score, std::string_view message) {
    const std::scoped_lock lock(writing_);
    std::optional<Standings::Entry> before;
    std::optional<Standings::Entry> after;
    std::string name;
    // A score lost to a power cut costs a place in the ranking only, so it does not wait for the disk: scores come
    // far more often than anything else.
    database_.Execute("PRAGMA synchronous = NORMAL");
    try {
        database_.Transaction([&] {
            Enter(account);
            before = Ranked(ranked_, account);
            if (score <= (before ? before->score : 0)) return;
            database_.Change(best_, account, score, message);
            after = Ranked(ranked_, account);
            if (!before && name_.With(GameServer::kNoName, account).Step()) name = name_.Text(0);
            name_.With();  // Done with the row.
        });
    } catch (...) {
        database_.Execute("PRAGMA synchronous = FULL");
        throw;
    }
    database_.Execute("PRAGMA synchronous = FULL");
    KeepLogShort();
    if (!after) return;
    const std::scoped_lock standing(standing_);
    if (before) standings_.Erase(*before);
    standings_.Insert(*after);
    Shown& shown = shown_[account];
    shown.entry = *after;
    shown.message = message;
    if (!before) shown.name = std::move(name);
}

std::optional<int> Records::Position(int account) {
    const std::shared_lock standing(standing_);
    const auto shown = shown_.find(account);
    if (shown == shown_.end()) return std::nullopt;
    return standings_.Position(shown->second.entry);
}

int Records::RankedCount() {
    const std::shared_lock standing(standing_);
    return standings_.Size();
}

std::vector<GameServer::RankRow> Records::Rows(int first_position, int count) {
    const std::shared_lock standing(standing_);
    std::vector<GameServer::RankRow> rows;
    for (const int account : standings_.Accounts(first_position, count)) {
        const Shown& shown = shown_.at(account);
        rows.push_back({shown.name, shown.message, shown.entry.score});
    }
    return rows;
}

std::int64_t Records::Expired() { return Seconds(options_.now() - options_.transfer_lifetime); }
std::int64_t Records::UsedUp() { return Seconds(options_.now() - options_.load_grace); }

int Records::StoreTransfer(int account, std::span<const std::uint8_t> record) {
    const std::scoped_lock lock(writing_);
    int code = 0;
    database_.Transaction([&] {
        Enter(account);
        database_.Change("DELETE FROM transfer_codes WHERE saved <= ? AND (loaded IS NULL OR loaded <= ?)", Expired(),
                         UsedUp());
        do {
            code = RandomCode();
        } while (
            !database_.Change("INSERT OR IGNORE INTO transfer_codes(code, account, record, saved) VALUES(?, ?, ?, ?)",
                              code, account, record, Seconds(options_.now())));
    });
    return code;
}

std::optional<std::string> Records::TakeTransfer(int code) {
    const std::scoped_lock lock(writing_);
    std::optional<std::string> record;
    database_.Transaction([&] {
        if (database_.Change("DELETE FROM transfer_codes WHERE code = ? AND loaded <= ?", code, UsedUp())) return;
        // Within its grace a code loads even past its lifetime, which only bounds the wait for the first load.
        auto query = database_.Prepare(
            "SELECT record FROM transfer_codes WHERE code = ?1 AND (loaded IS NOT NULL OR saved > ?2)");
        if (!query.With(code, Expired()).Step()) return;
        record = query.Text(0);
        query.With();
        database_.Change("UPDATE transfer_codes SET loaded = ? WHERE code = ? AND loaded IS NULL",
                         Seconds(options_.now()), code);
    });
    return record;
}

}  // namespace server
