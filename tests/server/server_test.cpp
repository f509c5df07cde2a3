/*
 * Talks to a server inside the test's own process over real sockets and compares its replies byte
 * for byte. The fixture owns the clock that the server reads, so weeks, lifetimes and pauses pass
 * by SetClock and not by waiting. Changes to server.options take effect at the next Restart, which
 * keeps the records and the ports. Most requests go out on a fresh connection, since what they
 * check belongs to the account or the code and not to the connection.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <mutex>
#include <set>

#include "net/protocol/codec.h"
#include "net/protocol/player_text.h"
#include "net/wire.h"
#include "platform/log.h"
#include "platform/sqlite.h"
#include "server/local_server.h"

namespace {

using namespace wire;
using namespace std::chrono_literals;

// Midnight UTC at the start of a Monday, where a reward week begins.
constexpr std::chrono::sys_days kMonday = std::chrono::March / 4 / 2024;

Bytes Score(int account, int score, const std::string& message = "", int version = 4) {
    return Frame(3, I32(account) + I32(score) + Text("???") + Text(message) + I32(0) + I32(0) + I16(version) + I32(1));
}

Bytes Save(int account, const Bytes& inventory) {
    return Frame(1, I16(4) + Record(account, "Ann") + inventory + I8(2));
}

std::string Repeat(const std::string& text, int times) { return times == 0 ? "" : text + Repeat(text, times - 1); }

/// The load request for the code that a save reply carries.
Bytes LoadRequest(const Bytes& save_reply) {
    // Two bytes of size, two of request number, four of code. A failed expectation does not stop
    // the test, so at() is there to throw on a short reply where an index would read past its end.
    EXPECT_EQ(save_reply.size(), 8u);
    EXPECT_LT(save_reply.at(7), 0x80);  // Positive.
    return Frame(2, Bytes(save_reply.begin() + 4, save_reply.end()));
}

// The 1 says that the code was found; kUnknown has 0 there and nothing after it.
Bytes Loaded(int account, const Bytes& inventory) {
    return Frame(2, I32(1) + Record(account, "Ann") + inventory + I8(2));
}

const Bytes kUnknown = Frame(2, I32(0));

struct ServerTest : testing::Test {
    ServerTest() {
        // LocalServer has already started a server with its own clock by now, so the Restart below
        // is what puts this one to use.
        server.options.now = [this] { return clock.load(); };
        server.Restart();
    }

    Socket Connect() const { return Socket::Connect(server.options.port); }

    /// Opens the next account, which must get the number `account`, and ranks it.
    Socket Join(int account, const std::string& name, int score, const std::string& message = "") const {
        // Accounts are numbered from 1 in the order they are opened, so joins must come in that
        // order.
        Socket player = Connect();
        EXPECT_EQ(player.Ask(Frame(0, I32(0) + I32(1800))), Frame(0, I32(account)));
        // The name is asked for on the same connection after the score, so once its answer is here
        // the score has been handled too.
        player.Send(Score(account, score, message));
        EXPECT_EQ(player.Ask(Frame(11, Text(name))), Frame(11, I8(1)));
        return player;
    }

    void SetClock(std::chrono::system_clock::time_point time) { clock = time; }

    // Atomic, because the server reads it while the test sets it. It is declared before the
    // server, so that the server is gone before its clock is.
    std::atomic<std::chrono::system_clock::time_point> clock = std::chrono::system_clock::now();
    LocalServer server;
};

TEST_F(ServerTest, NamesAreUniqueAndAreOnlyData) {
    // Quotes, a bracket and a comment sign would break a statement that was pasted together from
    // text.
    const std::string name = "');--\"";
    const Socket owner = Join(1, name, 10);
    // An owner may ask for the name it already has; the same name is refused to the other player
    // below, as are the placeholder, an empty one and one of 13 characters.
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
    // Ann reaches 300 after Bob and so stays behind him. Her 200 does not replace her best, and
    // the score for account 0 appears nowhere.
    ann.Send(Score(1, 300, "tied") + Score(1, 200, "worse") + Score(0, 999, "nobody"));

    // Ranks count from 0, so the second place is sent as 1.
    const Bytes own = I8(1) + I32(1) + Row("Ann", "tied", 300);
    const Bytes rows = I32(2) + Row("Bob", "hi", 300) + Row("Ann", "tied", 300);
    EXPECT_EQ(ann.Ask(Frame(4, I32(1))), Frame(4, own + rows));
    EXPECT_EQ(ann.Ask(Frame(4, I32(0))), Frame(4, I8(0) + rows));
    EXPECT_EQ(ann.Ask(Frame(7, I32(1))), Frame(7, I32(1)));
}

TEST_F(ServerTest, TheNearListHoldsOnlyPlayersCountingDownToTheOwnRank) {
    const auto name = [](int rank) { return "P" + std::to_string(rank); };
    // Expects the own row first, with its rank counted from 0, and then the rows from `first_row`
    // down to `last_row`, both counted from 1.
    const auto expect_rows = [&](int rank, int first_row, int last_row) {
        Bytes rows;
        for (int r = first_row; r >= last_row; --r) rows = rows + Row(name(r), "", 100 - r);
        const Bytes own = I8(1) + I32(rank - 1) + Row(name(rank), "", 100 - rank);
        EXPECT_EQ(Connect().Ask(Frame(8, I32(rank))), Frame(8, own + I32(first_row - last_row + 1) + rows))
            << "rank " << rank;
    };
    EXPECT_EQ(Connect().Ask(Frame(8, I32(0))), Frame(8, I8(0) + I32(0)));
    for (int rank = 1; rank <= 13; ++rank) {
        // Every newcomer scores one less than the one before, so the account number, the name and
        // the rank all agree.
        Join(rank, name(rank), 100 - rank);
        // With two players the rows are P2 and P1, the own one among them. Further down there are
        // ten rows and the own one is not among them: rank 13 gets P12 to P3.
        if (rank == 2) expect_rows(2, 2, 1);
    }
    expect_rows(11, 10, 1);
    expect_rows(13, 12, 3);
}

TEST_F(ServerTest, TheLongestTextsStillMakeOneFrame) {
    // Eleven emoji of four bytes each and a letter make a name of 12 characters, the most allowed;
    // the letter, 'b' to 'l', keeps the names unique. The messages are longer than the server
    // passes on and come back cut.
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
    // Account 2 was never opened, so it is paid nothing, just as account 0 gets no coupon below.
    EXPECT_EQ(Connect().Ask(Frame(5, I32(2))), unpaid);
    EXPECT_EQ(Connect().Ask(Frame(10, I32(1))), Frame(10, I8(1)));
    EXPECT_EQ(Connect().Ask(Frame(10, I32(0))), Frame(10, I8(0)));

    // The last second of the week, Sunday 23:59:59: still the week that was paid. One second later
    // the reward is due again, while the coupon stays used.
    SetClock(kMonday + 7 * 24h - 1s);
    EXPECT_EQ(Connect().Ask(claim), unpaid);
    SetClock(kMonday + 7 * 24h);
    EXPECT_EQ(Connect().Ask(claim), paid);
    EXPECT_EQ(Connect().Ask(Frame(10, I32(1))), Frame(10, I8(0)));
}

TEST_F(ServerTest, EachCodeLoadsTheRecordSavedWithItWithinItsLifetime) {
    const auto code = [&](const Bytes& inventory) { return LoadRequest(Connect().Ask(Save(7, inventory))); };
    const Bytes items = I32(2) + Bytes{45, 12, 7, 0};
    // The same four bytes with the middle two swapped: two entries of two bytes, listed entry by
    // entry in one direction and column by column in the other.
    const Bytes loaded_items = Loaded(7, I32(2) + Bytes{45, 7, 12, 0});
    const Bytes first = code(items);
    // Codes have to outlive the server, so the first one is loaded after a restart.
    server.Restart();
    const Bytes second = code(I32(0));  // Another save under the same number, from anybody.
    EXPECT_EQ(Connect().Ask(first), loaded_items);
    EXPECT_EQ(Connect().Ask(second), Loaded(7, I32(0)));

    const auto saved = clock.load();
    // Both codes are saved at the same moment. One is loaded a second before the 30 days are over
    // and the other is not, so the difference at the end comes from that load alone.
    const Bytes kept = code(items);
    const Bytes expired = code(items);
    SetClock(saved + 30 * 24h - 1s);
    EXPECT_EQ(Connect().Ask(kept), loaded_items);
    SetClock(saved + 30 * 24h);
    EXPECT_EQ(Connect().Ask(expired), kUnknown);
    EXPECT_EQ(Connect().Ask(kept), loaded_items);  // Its grace began before the end of its lifetime.
}

TEST_F(ServerTest, ALoadedCodeLoadsAgainForItsGraceAcrossARestartAndIsThenUsedUp) {
    server.options.load_grace = 10min;
    server.Restart();
    const Bytes request = LoadRequest(Connect().Ask(Save(7, I32(0))));
    const Bytes record = Loaded(7, I32(0));
    const auto first_load = clock.load();
    EXPECT_EQ(Connect().Ask(request), record);  // And the reply is lost on its way.

    server.Stop();
    server.Restart();
    // The grace runs from the first load. If this one started it anew, the code would still load
    // at 10 minutes.
    SetClock(first_load + 5min);
    EXPECT_EQ(Connect().Ask(request), record);  // A later load does not make the grace longer.
    SetClock(first_load + 10min - 1s);
    EXPECT_EQ(Connect().Ask(request), record);
    SetClock(first_load + 10min);
    const Socket player = Connect();
    EXPECT_EQ(player.Ask(request), kUnknown);
    // With the one above, five wrong codes on this connection; the next request is cut off without
    // a reply.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(player.Ask(request), kUnknown);
    EXPECT_EQ(player.Ask(request), Bytes());  // A used-up code is a wrong one.

    server.options.load_grace = 0s;  // Used up at the first load.
    // The new server has no memory of those five wrong codes, which would otherwise hold up the
    // loads from this address, as the clock has not moved.
    server.Restart();
    const Bytes once = LoadRequest(Connect().Ask(Save(8, I32(0))));
    EXPECT_EQ(Connect().Ask(once), Loaded(8, I32(0)));
    EXPECT_EQ(Connect().Ask(once), kUnknown);
}

TEST_F(ServerTest, ACodeGivenByAnOlderServerStillLoads) {
    // One code an account, then codes without the time of their first load.
    struct OldRecords {
        const char* tables;
        const char* code;
    };
    const OldRecords olds[] = {
        {"CREATE TABLE transfers(account INTEGER PRIMARY KEY, code INTEGER NOT NULL UNIQUE, record BLOB NOT NULL)",
         "INSERT INTO transfers VALUES(3, 123456789, ?)"},
        {"CREATE TABLE transfer_codes("
         "code INTEGER PRIMARY KEY, account INTEGER NOT NULL, record BLOB NOT NULL, saved INTEGER NOT NULL)",
         "INSERT INTO transfer_codes VALUES(123456789, 3, ?, unixepoch())"},
    };
    const Bytes record = Loaded(3, I32(0));
    for (const auto& [tables, code] : olds) {
        server.Stop();
        {
            // In a block of its own, so that the database is closed again before the server opens
            // it.
            platform::SqlDatabase old_records(server.options.database);
            // The server made this table when it started. It has to go, since the second of the
            // old layouts uses the same name with fewer columns.
            old_records.Execute("DROP TABLE transfer_codes");
            old_records.Execute(tables);
            // What is stored with a code is the complete reply frame, so the record goes in as the
            // very bytes that the load must return.
            old_records.Change(code, std::span<const std::uint8_t>(record));
        }
        server.Restart();
        EXPECT_EQ(Connect().Ask(Frame(2, I32(123456789))), record) << tables;
        // The load above was the first and started the grace, also for a code whose old table had
        // no place for that time.
        SetClock(clock.load() + server.options.load_grace);
        EXPECT_EQ(Connect().Ask(Frame(2, I32(123456789))), kUnknown) << tables;
    }
}

TEST_F(ServerTest, CodesComeFromTheWholePositiveRange) {
    // The clock stands still, so all 300 saves fall into one minute and would run into the usual
    // limit.
    server.options.saves_a_minute = 300;
    server.Restart();
    const Socket player = Connect();
    std::set<Bytes> codes;
    bool below_a_hundred_million = false;
    for (int i = 0; i < 300; ++i) {
        const Bytes request = LoadRequest(player.Ask(Save(7, I32(0))));
        codes.insert(request);
        // The code, lowest byte first. One code in about 21 is below a hundred million
        // (100,000,000 of 2,147,483,648), so 300 that all miss it mean a narrower range: 0.953 to
        // the power of 300 is below one in a million.
        below_a_hundred_million |= (request[4] | request[5] << 8 | request[6] << 16 | request[7] << 24) < 100'000'000;
    }
    EXPECT_EQ(codes.size(), 300u);
    EXPECT_TRUE(below_a_hundred_million);  // Missed by chance once in a million runs.
}

TEST_F(ServerTest, WrongCodesEndTheConnectionAndPauseLoadsFromTheAddress) {
    server.options.wrong_codes_in_all = 100;  // Not to be reached here.
    server.Restart();
    std::mutex mutex;
    std::vector<std::string> lines;
    // The server logs from its own threads, so the lines need the lock, here and where they are
    // read at the end.
    const platform::LogCapture capture([&](platform::LogLevel, std::string_view line) {
        const std::scoped_lock lock(mutex);
        lines.emplace_back(line);
    });
    const Bytes good = LoadRequest(Connect().Ask(Save(7, I32(0))));
    const auto start = clock.load();

    // Five on one connection end it, however slowly they come.
    const Socket slow = Connect();
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(slow.Ask(Frame(2, I32(i))), kUnknown);
        // A minute between the codes keeps the group's count for one minute low, so what ends this
        // connection is its own count of five.
        SetClock(start + i * 1min);
    }
    // Even the right code is not looked at any more.
    EXPECT_EQ(slow.Ask(good), Bytes());

    // Five from one address group within a minute pause its loads, on every connection, for fifteen minutes.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Connect().Ask(Frame(2, I32(i))), kUnknown);
    const Socket player = Connect();
    EXPECT_EQ(player.Ask(Frame(7, I32(0))), Frame(7, I32(0)));  // Everything else goes on.
    EXPECT_EQ(player.Ask(good), Bytes());
    // Another /24: its wrong code is answered as usual, not cut off.
    EXPECT_EQ(Socket::ConnectFrom("127.0.1.2", server.options.port).Ask(Frame(2, I32(1))), kUnknown);
    // One second before the fifteen minutes are over; the refused load in between must not have
    // made the pause longer.
    SetClock(clock.load() + 15min - 1s);
    EXPECT_EQ(Connect().Ask(good), Bytes());
    SetClock(clock.load() + 1s);
    EXPECT_EQ(Connect().Ask(good), Loaded(7, I32(0)));

    const std::scoped_lock lock(mutex);
    EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr("127.0.0.0/24 sent 5 wrong transfer codes")));
}

TEST_F(ServerTest, AnAddressHoldsItsShareOfTheConnections) {
    server.options.max_connections = 4;
    server.options.max_connections_per_address = 3;
    server.Restart();
    const Bytes ask = Frame(7, I32(0));
    const Bytes answer = Frame(7, I32(0));
    std::vector<Socket> held;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(held.emplace_back(Connect()).Ask(ask), answer);
    // A place is still free, but this address already has its three.
    EXPECT_EQ(Connect().Ask(ask), Bytes());

    // When all places are taken, the newest connection of the address that holds the most gives its place up.
    const auto other = [&] { return Socket::ConnectFrom("127.0.0.2", server.options.port); };
    const Socket first_other = other();
    EXPECT_EQ(first_other.Ask(ask), answer);
    const Socket second_other = other();
    EXPECT_EQ(second_other.Ask(ask), answer);
    // The close may reach the test later than the answer to the newcomer, hence the repeated
    // tries.
    EXPECT_TRUE(Eventually([&] { return held.back().Ask(ask).empty(); }));
    EXPECT_EQ(other().Ask(ask), Bytes());  // Two each: nobody holds more.

    // Connections that stood idle from the start are still served, and a place that is let go is free again.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(held[i].Ask(ask), answer);
    held.clear();
    EXPECT_TRUE(Eventually([&] { return Connect().Ask(ask) == answer; }));
}

TEST_F(ServerTest, PushesTheBanAndTheVersionNotice) {
    server.options.banned_accounts = {5};
    server.options.min_version = 5;
    server.Restart();
    const Socket player = Connect();
    EXPECT_EQ(player.Ask(Frame(7, I32(5))), Frame(9));
    // Version 5 is new enough, so the ban alone can be the reason here; account 6 below is not
    // banned and fails by its version.
    EXPECT_EQ(player.Ask(Score(5, 10, "", 5)), Frame(9));
    EXPECT_EQ(player.Ask(Score(6, 10, "", 4)), Frame(12));
    // The list is empty: neither of the two scores was kept.
    EXPECT_EQ(player.Ask(Frame(4, I32(6))), Frame(4, I8(0) + I32(0)));
}

TEST_F(ServerTest, AMalformedFrameClosesThatConnectionOnly) {
    const Socket bystander = Join(1, "Ann", 10);
    // In turn: three sizes with nothing behind them, an unknown request number, a body too short
    // for its account number, a text of negative length, and three inventories. The one with 257
    // entries brings all of its 514 bytes, so its count is at fault and not its length; the last
    // claims over two billion entries and brings none.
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
    // Request 6 gets no reply, so the first one to come belongs to the rank request behind it.
    EXPECT_EQ(bystander.Ask(Frame(6) + Frame(7, I32(1))), Frame(7, I32(0)));
}

TEST_F(ServerTest, TheClockPageTellsTheDate) {
    // Single digits on purpose: the page must pad them, as in 08:00:09.
    SetClock(kMonday + 8h + 9s);
    const Socket browser = Socket::Connect(server.options.clock_port);
    const std::string request = "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n";
    browser.Send({request.begin(), request.end()});
    const Bytes page = browser.Receive(1000);
    EXPECT_THAT(std::string(page.begin(), page.end()),
                testing::StartsWith("HTTP/1.1 200 OK\r\nDate: Mon, 04 Mar 2024 08:00:09 GMT\r\n"));
}

// Restart writes the ports that the system picked back into the options, so a second server with
// the same options asks for ports that are in use.
TEST_F(ServerTest, RefusesToStartOnATakenPort) { EXPECT_THROW(server::Server{server.options}, std::runtime_error); }

}  // namespace
