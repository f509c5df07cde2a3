#include <gmock/gmock.h>

#include "net/protocol/codec.h"
#include "net/protocol/player_text.h"
#include "net/wire.h"
#include "server/local_server.h"

namespace {

using namespace wire;
using namespace std::chrono_literals;

constexpr std::chrono::sys_days kMonday = std::chrono::March / 4 / 2024;

Bytes Score(int account, int score, const std::string& message = "", int version = 4) {
    return Frame(3, I32(account) + I32(score) + Text("???") + Text(message) + I32(0) + I32(0) + I16(version) + I32(1));
}

Bytes Save(int account, const Bytes& inventory) {
    return Frame(1, I16(4) + Record(account, "Ann") + inventory + I8(2));
}

std::string Repeat(const std::string& text, int times) { return times == 0 ? "" : text + Repeat(text, times - 1); }

struct ServerTest : testing::Test {
    Socket Connect() const { return Socket::Connect(server.options.port); }

    /// Opens the next account, which must get the number `account`, and ranks it.
    Socket Join(int account, const std::string& name, int score, const std::string& message = "") const {
        Socket player = Connect();
        EXPECT_EQ(player.Ask(Frame(0, I32(0) + I32(1800))), Frame(0, I32(account)));
        player.Send(Score(account, score, message));
        EXPECT_EQ(player.Ask(Frame(11, Text(name))), Frame(11, I8(1)));
        return player;
    }

    void SetClock(std::chrono::system_clock::time_point time) {
        server.options.now = [time] { return time; };
        server.Restart();
    }

    LocalServer server;
};

TEST_F(ServerTest, NamesAreUniqueAndAreOnlyData) {
    const std::string name = "');--\"";
    const Socket owner = Join(1, name, 10);
    EXPECT_EQ(owner.Ask(Frame(11, Text(name))), Frame(11, I8(1)));
    const Socket other = Join(2, "Bob", 5);
    for (const std::string& refused : {name, std::string("???"), std::string(), std::string(13, 'x')}) {
        EXPECT_EQ(other.Ask(Frame(11, Text(refused))), Frame(11, I8(0))) << refused;
    }
}

TEST_F(ServerTest, RanksBestScoresWithTheEarlierOfATieFirst) {
    const Socket ann = Join(1, "Ann", 100, "first try");
    EXPECT_EQ(ann.Ask(Frame(7, I32(50))), Frame(7, I32(1)));  // Without a score: behind all the others.
    Join(2, "Bob", 300, "hi");
    ann.Send(Score(1, 300, "tied") + Score(1, 200, "worse") + Score(0, 999, "nobody"));

    const Bytes own = I8(1) + I32(1) + Row("Ann", "tied", 300);
    const Bytes rows = I32(2) + Row("Bob", "hi", 300) + Row("Ann", "tied", 300);
    EXPECT_EQ(ann.Ask(Frame(4, I32(1))), Frame(4, own + rows));
    EXPECT_EQ(ann.Ask(Frame(4, I32(0))), Frame(4, I8(0) + rows));
    EXPECT_EQ(ann.Ask(Frame(7, I32(1))), Frame(7, I32(1)));
}

TEST_F(ServerTest, TheNearListFitsTheGamesNumbering) {
    const auto name = [](int rank) { return "P" + std::to_string(rank); };
    const auto expect_rows = [&](int rank, int first_row, int ranked) {
        Bytes list = I8(1) + I32(rank - 1) + Row(name(rank), "", 100 - rank) + I32(10);
        for (int r = first_row; r > first_row - 10; --r)
            list = list + (r > ranked ? Row("", "", 0) : Row(name(r), "", 100 - r));
        EXPECT_EQ(Connect().Ask(Frame(8, I32(rank))), Frame(8, list)) << "rank " << rank;
    };
    EXPECT_EQ(Connect().Ask(Frame(8, I32(0))), Frame(8, I8(0) + I32(0)));
    for (int rank = 1; rank <= 13; ++rank) {
        Join(rank, name(rank), 100 - rank);
        if (rank == 2) expect_rows(2, 10, 2);
    }
    expect_rows(11, 10, 13);
    expect_rows(13, 12, 13);
}

TEST_F(ServerTest, TheLongestTextsStillMakeOneFrame) {
    for (int i = 1; i <= 11; ++i) Join(i, Repeat("\U0001F600", 11) + char('a' + i), i, Repeat("\uAC00", 20));
    for (const int id : {4, 8}) {
        const Bytes frame = Connect().Ask(Frame(id, I32(1)));
        Tidewire::CPacket packet;
        packet.overwrite(frame, 4);
        const auto list = GameServer::Read<GameServer::RankListReply>(packet).value();
        ASSERT_EQ(list.rows.size(), 10u);
        for (const auto& row : list.rows) {
            EXPECT_EQ(GameServer::CharacterCount(row.name), 12);
            EXPECT_THAT(row.message, testing::AnyOf(Repeat("\uAC00", 12), Repeat("\uAC00", 13)));
        }
    }
}

TEST_F(ServerTest, PaysTheRankRewardOnceAWeekAndTheCouponOnce) {
    const Bytes claim = Frame(5, I32(1));
    const Bytes paid = Frame(5, I8(1) + I32(1) + I32(5000) + I32(300));
    const Bytes unpaid = Frame(5, I8(0));
    SetClock(kMonday);
    EXPECT_EQ(Join(1, "Ann", 10).Ask(claim), paid);
    EXPECT_EQ(Connect().Ask(Frame(5, I32(2))), unpaid);
    EXPECT_EQ(Connect().Ask(Frame(10, I32(1))), Frame(10, I8(1)));
    EXPECT_EQ(Connect().Ask(Frame(10, I32(0))), Frame(10, I8(0)));

    SetClock(kMonday + 7 * 24h - 1s);
    EXPECT_EQ(Connect().Ask(claim), unpaid);
    SetClock(kMonday + 7 * 24h);
    EXPECT_EQ(Connect().Ask(claim), paid);
    EXPECT_EQ(Connect().Ask(Frame(10, I32(1))), Frame(10, I8(0)));
}

TEST_F(ServerTest, ACodeOutlivesARestartAndLastsUntilTheNextSave) {
    const auto load_request = [&](const Bytes& inventory) {
        const Bytes reply = Connect().Ask(Save(7, inventory));
        EXPECT_EQ(reply.size(), 8u);
        EXPECT_LT(reply.at(7), 0x80);  // Positive.
        return Frame(2, Bytes(reply.begin() + 4, reply.end()));
    };
    const auto loaded = [](const Bytes& inventory) { return Frame(2, I32(1) + Record(7, "Ann") + inventory + I8(2)); };

    const Bytes first = load_request(I32(2) + Bytes{45, 12, 7, 0});
    server.Restart();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Connect().Ask(first), loaded(I32(2) + Bytes{45, 7, 12, 0}));

    const Bytes second = load_request(I32(0));
    EXPECT_EQ(Connect().Ask(second), loaded(I32(0)));
    EXPECT_EQ(Connect().Ask(first), Frame(2, I32(0)));
}

TEST_F(ServerTest, PushesTheBanAndTheVersionNotice) {
    server.options.banned_accounts = {5};
    server.options.min_version = 5;
    server.Restart();
    const Socket player = Connect();
    EXPECT_EQ(player.Ask(Frame(7, I32(5))), Frame(9));
    EXPECT_EQ(player.Ask(Score(5, 10, "", 5)), Frame(9));
    EXPECT_EQ(player.Ask(Score(6, 10, "", 4)), Frame(12));
    EXPECT_EQ(player.Ask(Frame(4, I32(6))), Frame(4, I8(0) + I32(0)));
}

TEST_F(ServerTest, AMalformedFrameClosesThatConnectionOnly) {
    const Socket bystander = Join(1, "Ann", 10);
    const Bytes malformed[] = {
        I16(-1),
        I16(1023),
        I16(0),
        Frame(13),
        Frame(7, I16(1)),
        Frame(11, I16(-1)),
        Save(1, I32(1) + Bytes{120, 0}),
        Save(1, I32(257) + Bytes(514)),
        Save(1, I32(0x7FFF'FFFF)),
    };
    for (const Bytes& bytes : malformed) EXPECT_EQ(Connect().Ask(bytes), Bytes());
    EXPECT_EQ(bystander.Ask(Frame(6) + Frame(7, I32(1))), Frame(7, I32(0)));
}

TEST_F(ServerTest, TheClockPageTellsTheDate) {
    SetClock(kMonday + 8h + 9s);
    const Socket browser = Socket::Connect(server.options.clock_port);
    const std::string request = "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n";
    browser.Send({request.begin(), request.end()});
    const Bytes page = browser.Receive(1000);
    EXPECT_THAT(std::string(page.begin(), page.end()),
                testing::StartsWith("HTTP/1.1 200 OK\r\nDate: Mon, 04 Mar 2024 08:00:09 GMT\r\n"));
}

TEST_F(ServerTest, RefusesToStartOnATakenPort) { EXPECT_THROW(server::Server{server.options}, std::runtime_error); }

}  // namespace
