#include "server/records.h"

#include <sqlite3.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>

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

// Before the first connection: without a count of all memory in use, the threads do not queue for it at every step.
[[maybe_unused]] const int kConfigured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

}  // namespace

Records::Reader::Reader(const std::filesystem::path& file) : database(file) {
    database.Execute("PRAGMA busy_timeout = 2000");
    ranked = database.Prepare("SELECT score, arrival FROM scores WHERE account = ?");
    rows = database.Prepare(R"(
        SELECT account, coalesce(name, ?), message, score FROM scores JOIN accounts ON number = account
        WHERE account IN (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");
}

class Records::Borrowed {
public:
    explicit Borrowed(Records& records) : records_(records) {
        {
            const std::scoped_lock lock(records_.lending_);
            if (!records_.idle_readers_.empty()) {
                reader_ = std::move(records_.idle_readers_.back());
                records_.idle_readers_.pop_back();
            }
        }
        if (!reader_) reader_ = std::make_unique<Reader>(records_.options_.database);
    }
    ~Borrowed() {
        const std::scoped_lock lock(records_.lending_);
        records_.idle_readers_.push_back(std::move(reader_));
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    Reader* operator->() const { return reader_.get(); }

private:
    Records& records_;
    std::unique_ptr<Reader> reader_;
};

Records::Records(const Options& options) : options_(options), database_(options.database) {
    // The game wipes its own progress once a save is answered, so every commit waits for the disk.
    database_.Execute(R"(
        PRAGMA busy_timeout = 2000;
        PRAGMA journal_mode = WAL;
        PRAGMA synchronous = FULL;
        PRAGMA wal_autocheckpoint = 0; -- The checkpoints have a thread of their own.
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

    auto ranking = database_.Prepare("SELECT score, arrival, account FROM scores ORDER BY score DESC, arrival");
    while (ranking.Step()) standings_.Append({ranking.Integer(0), ranking.Integer(1), ranking.Integer(2)});
    ranked_ = database_.Prepare("SELECT score, arrival FROM scores WHERE account = ?");
    auto taken = database_.Prepare("SELECT number FROM accounts ORDER BY number");
    while (taken.Step()) numbers_.Take(taken.Integer(0));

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
    database_.Transaction(body);
}

void Records::Enter(int account) {
    if (account > 0 && database_.Change("INSERT OR IGNORE INTO accounts(number) VALUES(?)", account)) {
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
    bool claimed = false;
    Write([&] {
        Enter(account);
        claimed = database_.Change("UPDATE OR IGNORE accounts SET name = ? WHERE number = ?", name, account);
    });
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
    // A score lost to a power cut costs a place in the ranking only, so it does not wait for the disk: scores come
    // far more often than anything else.
    database_.Execute("PRAGMA synchronous = NORMAL");
    try {
        database_.Transaction([&] {
            Enter(account);
            before = Ranked(ranked_, account);
            if (score <= (before ? before->score : 0)) return;
            database_.Change("INSERT OR REPLACE INTO scores(account, score, message) VALUES(?, ?, ?)", account, score,
                             message);
            after = Ranked(ranked_, account);
        });
    } catch (...) {
        database_.Execute("PRAGMA synchronous = FULL");
        throw;
    }
    database_.Execute("PRAGMA synchronous = FULL");
    if (!after) return;
    const std::scoped_lock standing(standing_);
    if (before) standings_.Erase(*before);
    standings_.Insert(*after);
}

std::optional<int> Records::Position(int account) {
    const auto entry = Ranked(Borrowed(*this)->ranked, account);
    if (!entry) return std::nullopt;
    const std::shared_lock standing(standing_);
    return standings_.Position(*entry);
}

int Records::RankedCount() {
    const std::shared_lock standing(standing_);
    return standings_.Size();
}

std::vector<GameServer::RankRow> Records::Rows(int first_position, int count) {
    std::array<int, GameServer::kListRows> accounts{};  // Account 0 has no score.
    std::vector<GameServer::RankRow> rows;
    for (int page = 0; page < count; page += GameServer::kListRows) {
        {
            const std::shared_lock standing(standing_);
            const auto found =
                standings_.Accounts(first_position + page, std::min(count - page, GameServer::kListRows));
            if (found.empty()) break;
            std::fill(std::copy(found.begin(), found.end(), accounts.begin()), accounts.end(), 0);
        }
        std::unordered_map<int, GameServer::RankRow> by_account;
        {
            const Borrowed reader(*this);
            auto& query = reader->rows;
            std::apply([&](auto... account) { query.With(GameServer::kNoName, account...); }, accounts);
            while (query.Step()) by_account[query.Integer(0)] = {query.Text(1), query.Text(2), query.Integer(3)};
        }
        for (const int account : accounts) {
            if (const auto row = by_account.find(account); row != by_account.end()) rows.push_back(row->second);
        }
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
