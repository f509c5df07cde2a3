#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "net/wire.h"
#include "platform/sqlite.h"
#include "server/server_process.h"
#include "support/temp_folder.h"

namespace {

using namespace wire;
using Clock = std::chrono::steady_clock;

Bytes Score(int account, int score) {
    return Frame(3, I32(account) + I32(score) + Text("???") + Text("") + I32(0) + I32(0) + I16(4) + I32(1));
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

    /// The number of a new account.
    int OpenAny() const {
        const Bytes reply = Connect().Ask(Frame(0, I32(0) + I32(0)));
        return reply.size() == 8 ? reply[4] | reply[5] << 8 | reply[6] << 16 | reply[7] << 24 : -1;
    }
    /// Opens the next account, which must get the number `account`.
    Socket Open(int account) const {
        Socket player = Connect();
        EXPECT_EQ(player.Ask(Frame(0, I32(0) + I32(0))), Frame(0, I32(account)));
        return player;
    }

    TempFolder folder;
    std::filesystem::path database = folder.path() / "server.db";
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

}  // namespace
