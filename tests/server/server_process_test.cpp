#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "net/wire.h"
#include "platform/sqlite.h"
#include "server/server_process.h"
#include "support/temp_folder.h"

namespace {

using namespace wire;
using Clock = std::chrono::steady_clock;

Bytes Score(int account, int score, const std::string& message = "") {
    return Frame(3, I32(account) + I32(score) + Text("???") + Text(message) + I32(0) + I32(0) + I16(4) + I32(1));
}

struct ServerProcessTest : testing::Test {
    ServerProcessTest() { Restart(); }

    /// On the same records, as if after a stop or a crash.
    void Restart() {
        server.reset();
        server.emplace(database);
    }

    Socket Connect() const { return Socket::Connect(server->port); }

    int CountRows(const char* table) {
        platform::SqlDatabase records(database);
        auto count = records.Prepare((std::string("SELECT count(*) FROM ") + table).c_str());
        count.Step();
        return count.Integer(0);
    }

    /// The number of a new account, which the connection then speaks for.
    static int OpenOn(const Socket& player) {
        const Bytes reply = player.Ask(Frame(0, I32(0) + I32(0)));
        return reply.size() == 8 ? reply[4] | reply[5] << 8 | reply[6] << 16 | reply[7] << 24 : -1;
    }
    int OpenAny() const { return OpenOn(Connect()); }
    /// Opens the next account, which must get the number `account`.
    Socket Open(int account) const {
        Socket player = Connect();
        EXPECT_EQ(player.Ask(Frame(0, I32(0) + I32(0))), Frame(0, I32(account)));
        return player;
    }

    TempFolder folder;
    std::filesystem::path database = folder.path() / "server.db";
    std::filesystem::path log = folder.path() / "server.db-wal";
    std::optional<ServerProcess> server;
};

TEST_F(ServerProcessTest, AnswersBothRequestsOfOnePacketAtOnce) {
    // Without the answers going out at once, the second waits for the player's acknowledgement of the first, which
    // the player's system holds back for some 40 ms. It acknowledges the first few packets of a connection at once.
    constexpr int kRounds = 24;
    const Socket player = Connect();
    const Bytes ask = Frame(7, I32(0));
    std::vector<double> lags;
    for (int round = 0; round < kRounds; ++round) {
        player.Send(ask + ask);
        EXPECT_EQ(player.ReceiveFrame(), ask);
        const auto first = Clock::now();
        EXPECT_EQ(player.ReceiveFrame(), ask);
        lags.push_back(std::chrono::duration<double, std::milli>(Clock::now() - first).count());
    }
    std::sort(lags.begin(), lags.end());
    EXPECT_LT(lags[kRounds / 2], 20.0) << "the slowest second answer came " << lags.back() << " ms late";
}

TEST_F(ServerProcessTest, AReadOfAnUnknownNumberGetsTheAnswerOfAnEmptyAccountAndWritesNothing) {
    const Socket ranked = Open(1);
    ranked.Send(Score(1, 50));
    ASSERT_EQ(ranked.Ask(Frame(11, Text("Ann"))), Frame(11, I8(1)));
    const Socket empty = Open(2);
    const int top_list = 4, reward = 5, own_rank = 7, near_list = 8;
    for (const int id : {top_list, reward, own_rank, near_list}) {
        const Bytes expected = empty.Ask(Frame(id, I32(2)));
        for (const int unknown : {3, 77, 0x7FFF'FFFF, 0, -5}) {
            EXPECT_EQ(Connect().Ask(Frame(id, I32(unknown))), expected) << "request " << id << " for " << unknown;
        }
    }
    EXPECT_EQ(CountRows("accounts"), 2);
}

TEST_F(ServerProcessTest, ANewAccountTakesTheLowestFreeNumberWithoutReadingTheOthers) {
    // Records as an older server may have left them: numbers from 1 on, with two free among them, and two above them
    // that players entered by naming them, one the highest that a player can name.
    constexpr int kAccounts = 200'000;
    platform::SqlDatabase(database).Execute(R"(
        WITH RECURSIVE player(number) AS (SELECT 1 UNION ALL SELECT number + 1 FROM player WHERE number < 200000)
        INSERT INTO accounts(number, name) SELECT number, 'Player' || number FROM player
            WHERE number NOT IN (1000, 150000);
        INSERT INTO accounts(number) VALUES (200002), (2147483647);
    )");
    Restart();
    const auto records_size = std::filesystem::file_size(database);

    constexpr int kNew = 20;
    std::vector<int> given;
    given.reserve(kNew);
    const auto read_before = server->BytesRead();
    for (int i = 0; i < kNew; ++i) given.push_back(OpenAny());
    EXPECT_LT(server->BytesRead() - read_before, records_size / 10) << "a new account reads the accounts";
    std::vector<int> expected = {1000, 150'000, 200'001};
    for (int number = 200'003; std::ssize(expected) < kNew; ++number) expected.push_back(number);
    EXPECT_EQ(given, expected);

    server->Kill();
    Restart();
    EXPECT_EQ(OpenAny(), expected.back() + 1);
    EXPECT_EQ(CountRows("accounts"), kAccounts + kNew + 1);
}

TEST_F(ServerProcessTest, TheLogStaysShortUnderAFloodOfScoresAndAStartAfterAKillShowsThemAll) {
    // A score changes a few pages, so the flood writes several times the longest log, at whatever pace it comes.
    constexpr std::uintmax_t kLongestLog = 64 << 20;
    constexpr int kPlayers = 8;
    constexpr int kBursts = 5;
    constexpr int kScoresABurst = 200;
    constexpr int kLastStep = kBursts * kScoresABurst;
    const auto name = [](int player) { return player % 2 == 0 ? "P" + std::to_string(player) : "???"; };
    std::atomic<std::uintmax_t> longest = 0;
    {
        std::vector<std::jthread> players;
        players.reserve(kPlayers);
        for (int player = 0; player < kPlayers; ++player) {
            players.emplace_back([&, player] {
                const Socket socket = Connect();
                const int account = OpenOn(socket);
                if (name(player) != "???") socket.Ask(Frame(11, Text(name(player))));
                for (int burst = 0, step = 0; burst < kBursts; ++burst) {
                    Bytes scores;
                    for (int i = 0; i < kScoresABurst; ++i) {
                        scores = scores + Score(account, ++step * kPlayers + player, "again");
                    }
                    socket.Send(scores);
                    if (socket.Ask(Frame(7, I32(account))).empty()) return;  // Answered once the scores are in.
                    std::error_code gone;
                    const auto size = std::filesystem::file_size(log, gone);
                    for (auto was = longest.load(); size > was && !longest.compare_exchange_weak(was, size);) {
                    }
                }
            });
        }
    }
    EXPECT_LE(longest.load(), kLongestLog);

    server->Kill();
    Restart();
    Bytes best_first;
    for (int player = kPlayers - 1; player >= 0; --player) {
        best_first = best_first + Row(name(player), "again", kLastStep * kPlayers + player);
    }
    EXPECT_EQ(Connect().Ask(Frame(4, I32(0))), Frame(4, I8(0) + I32(kPlayers) + best_first));
}

}  // namespace
