// What keeps one peer, or many, from shutting the others out or filling the disk: timeouts, room for newcomers,
// limits by address group, and a log that stays short under a flood. On the server program as an operator starts it.

#include <gmock/gmock.h>

#include <fmt/core.h>

#include <fstream>
#include <optional>

#include "net/wire.h"
#include "platform/sqlite.h"
#include "server/address_limits.h"
#include "server/server_process.h"
#include "support/temp_folder.h"

namespace {

using namespace wire;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Account 0 has no rank, so the answer repeats the question byte for byte. The tests use this pair
// to see whether a connection is still served.
const Bytes kRank = Frame(7, I32(0));
const Bytes kRankAnswer = Frame(7, I32(0));
const Bytes kUnknown = Frame(2, I32(0));

// A save with an empty inventory. Its reply is eight bytes: two of size, two of request number and
// the four of the code, which is why LoadRequest copies from the fifth byte on.
Bytes Save(int account) { return Frame(1, I16(4) + Record(account, "Ann") + I32(0) + I8(2)); }
/// The load request for the code that a save reply carries.
Bytes LoadRequest(const Bytes& save_reply) { return Frame(2, Bytes(save_reply.begin() + 4, save_reply.end())); }
// Skips the size and compares the request number, 2, and the 1 that means found. A refusal is
// exactly eight bytes long, so a reply with a record must be longer.
bool Loaded(const Bytes& reply) {
    return reply.size() > 8 && Bytes(reply.begin() + 2, reply.begin() + 8) == I16(2) + I32(1);
}

// Runs the server as a separate process for each test, which calls Start with the options it is
// about. The tests then see just what an operator or a player could: replies, closed connections,
// the log and the database file.
struct LimitsTest : testing::Test {
    void Start(std::vector<std::string> options = {}) {
        // The old process must have ended before the next one opens the same database. The records
        // stay, while the log starts empty, since ServerProcess truncates it.
        server.reset();
        server.emplace(database, std::move(options), log);
    }

    Socket From(const std::string& address) const { return Socket::ConnectFrom(address, server->port); }

    /// True once the server has closed the connection without another word.
    static bool Closed(const Socket& socket) { return socket.Receive(1).empty(); }

    std::vector<std::string> LogLines() const {
        std::ifstream file(log);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    // Opens the database beside the running server. The table name goes into the SQL as it is, so
    // pass literals.
    int CountRows(const std::string& table) const {
        platform::SqlDatabase records(database);
        auto count = records.Prepare(("SELECT count(*) FROM " + table).c_str());
        count.Step();
        return count.Integer(0);
    }

    // The order matters: both paths are built from the folder, and the server, declared last, is
    // destroyed first, so the process has ended before its folder goes.
    TempFolder folder;
    const std::filesystem::path database = folder.path() / "server.db";
    const std::filesystem::path log = folder.path() / "server.log";
    std::optional<ServerProcess> server;
};

TEST_F(LimitsTest, AFrameOrAClockRequestThatDoesNotComeWholeInTimeClosesItsConnection) {
    Start({"--partial-timeout", "0.3"});
    const auto clock = [&](const std::string& sent) {
        Socket browser = Socket::Connect(server->clock_port);
        browser.Send(Bytes(sent.begin(), sent.end()));
        return browser;
    };
    const auto game = [&](const Bytes& sent) {
        Socket player = From("127.0.0.2");
        player.Send(sent);
        return player;
    };
    struct Case {
        const char* what;
        std::function<Socket()> open;
    };
    // A rank request is eight bytes, so these stop after one, five, and eight plus three. The
    // clock port differs from the game port in that saying nothing at all also runs into the
    // limit.
    const Case held[] = {
        {"half a size field", [&] { return game(Bytes{kRank[0]}); }},
        {"half a frame", [&] { return game(Bytes(kRank.begin(), kRank.begin() + 5)); }},
        {"a whole frame and half the next", [&] { return game(kRank + Bytes(kRank.begin(), kRank.begin() + 3)); }},
        {"half a clock request", [&] { return clock("GET / HTTP/1.1\r\n"); }},
        {"nothing on the clock port", [&] { return clock(""); }},
    };
    for (const Case& one : held) {
        // Taken before the connection is made, so the measured time includes the whole of the
        // server's wait and cannot fall short of 300 ms by the delay of connecting.
        const auto opened = Clock::now();
        const Socket socket = one.open();
        const Bytes left = socket.Receive(1024);  // Whatever it is owed, and then the end.
        EXPECT_GE(Clock::now() - opened, 300ms) << one.what;
        EXPECT_THAT(left, testing::AnyOf(testing::IsEmpty(), kRankAnswer)) << one.what;
    }

    // A frame that comes a byte at a time closes too, since it does not come whole in time.
    const Socket dripping = From("127.0.0.3");
    bool closed = false;
    // Eight bytes some 100 ms apart need about 700 ms, over twice the limit. If every byte started
    // the wait anew, the frame would become whole and be answered, and `closed` would stay false.
    for (std::size_t sent = 0; sent < kRank.size() && !closed; ++sent) {
        dripping.Send({kRank[sent]});
        // Readable paces the loop and also turns true at a close; Closed then tells that from an
        // answer.
        closed = dripping.Readable(100ms) && Closed(dripping);
    }
    EXPECT_TRUE(closed);

    // Silence between whole frames is no fault, nor is a frame that comes in parts in time.
    const Socket idle = From("127.0.0.4");
    EXPECT_EQ(idle.Ask(kRank), kRankAnswer);
    // Twice the limit for a partial frame, with no frame begun.
    EXPECT_FALSE(idle.Readable(600ms));
    idle.Send(Bytes(kRank.begin(), kRank.begin() + 3));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(idle.Ask(Bytes(kRank.begin() + 3, kRank.end())), kRankAnswer);
    const std::string whole_request = "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n";
    const Bytes page = clock(whole_request).Receive(1024);
    EXPECT_THAT(std::string(page.begin(), page.end()), testing::StartsWith("HTTP/1.1 200 OK\r\n"));

    EXPECT_THAT(
        LogLines(),
        testing::Contains(testing::HasSubstr("127.0.0.2: closed a connection: a frame took longer than 0.3s to come")));
}

TEST_F(LimitsTest, WhenAllPlacesAreTakenTheLongestSilentConnectionMakesRoomWhateverItsAddress) {
    Start({"--max-connections", "3", "--idle-timeout", "1"});
    const Socket silent = From("127.0.0.2");
    EXPECT_EQ(silent.Ask(kRank), kRankAnswer);
    // Two connections from one address, so that a rule by share would pick one of these and not
    // the silent one.
    const Socket busy[] = {From("127.0.0.3"), From("127.0.0.3")};
    // Longer than the idle timeout of 1 s, while the busy two ask about every 50 ms and so never
    // come near it.
    const auto deadline = Clock::now() + 1300ms;
    while (Clock::now() < deadline) {
        for (const Socket& player : busy) ASSERT_EQ(player.Ask(kRank), kRankAnswer);
        std::this_thread::sleep_for(50ms);
    }

    // Not the address that holds the most: the one that holds its place and says nothing.
    const Socket newcomer = From("127.0.0.4");
    EXPECT_EQ(newcomer.Ask(kRank), kRankAnswer);
    EXPECT_TRUE(Closed(silent));
    for (const Socket& player : busy) EXPECT_EQ(player.Ask(kRank), kRankAnswer);
}

TEST(AddressGroup, IsTheSlash24OfIpv4AndTheSlash64OfIpv6) {
    // An IPv4 address mapped into IPv6 falls into the same group as its plain form, so a peer
    // gains nothing by the way it is written. A zone such as %2 is dropped, and text that is no
    // address is its own group.
    const std::pair<const char*, const char*> cases[] = {
        {"203.0.113.77", "203.0.113.0/24"},
        {"127.0.0.1", "127.0.0.0/24"},
        {"::ffff:203.0.113.77", "203.0.113.0/24"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::9", "2001:db8:1:2::/64"},
        {"::1", "::/64"},
        {"fe80::1:2%2", "fe80::/64"},
        {"no address", "no address"},
    };
    for (const auto& [address, group] : cases) EXPECT_EQ(server::AddressGroup(address), group) << address;
}

TEST_F(LimitsTest, WrongCodesFromManyAddressesOfOneGroupPauseTheWholeGroup) {
    // Raises the cap over all addresses out of reach, so that the limit of the group alone can act
    // here.
    Start({"--wrong-codes-in-all", "1000"});
    const Bytes code = LoadRequest(From("127.0.1.1").Ask(Save(1)));
    // Hosts 2 to 6 send one wrong code each: five in the group, though no address sends a second.
    for (int host = 2; host <= 6; ++host) {
        EXPECT_EQ(From("127.0.0." + std::to_string(host)).Ask(Frame(2, I32(host))), kUnknown) << host;
    }
    EXPECT_EQ(From("127.0.0.7").Ask(code), Bytes());  // Even the right code, from an address that sent none.
    EXPECT_TRUE(Loaded(From("127.0.2.7").Ask(code)));
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr("127.0.0.0/24 sent 5 wrong transfer codes")));
}

TEST_F(LimitsTest, PastTheCapOfWrongCodesFromAllAddressesLoadsTakeTurnsAPauseApart) {
    Start({"--wrong-codes-in-all", "3", "--load-pause", "0.2"});
    const Bytes code = LoadRequest(From("127.0.0.2").Ask(Save(1)));

    // Three go at once, sent all at once as they are; from there, each load waits for the one before and then for the
    // pause, whichever address it comes from, the right code too.
    std::vector<Socket> crowd;
    const auto start = Clock::now();
    for (int group = 1; group <= 7; ++group) {
        // A /24 for each guess keeps every group at one wrong code, far from its own limit of
        // five.
        crowd.push_back(From("127.0." + std::to_string(group) + ".1"));
        crowd.back().Send(Frame(2, I32(group)));
    }
    const Socket player = From("127.0.8.1");
    player.Send(code);
    for (const Socket& guesser : crowd) EXPECT_EQ(guesser.ReceiveFrame(), kUnknown);
    EXPECT_TRUE(Loaded(player.ReceiveFrame()));
    // Eight loads in all, seven guesses and the right code. Three pass at once and five wait 200
    // ms each, so the last answer cannot come before 1 s.
    EXPECT_GE(Clock::now() - start, 5 * 200ms);
}

TEST_F(LimitsTest, AFloodOfSavesFromOneAddressGroupIsCutOffAfterItsShare) {
    Start();
    constexpr int kFlood = 50;
    const Socket flood = From("127.0.0.2");
    int answered = 0;
    // A granted save is answered with eight bytes, so the loop ends at the first refusal, the
    // eleventh save.
    for (int i = 0; i < kFlood && flood.Ask(Save(1)).size() == 8; ++i) ++answered;
    EXPECT_EQ(answered, 10);
    EXPECT_EQ(From("127.0.0.3").Ask(Save(1)), Bytes());
    EXPECT_EQ(From("127.0.1.3").Ask(Save(1)).size(), 8u);
    // Ten from the first group and one from the second: the refused saves left no row.
    EXPECT_EQ(CountRows("transfer_codes"), 11);
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr(
                                "127.0.0.3: closed a connection: refused a save: its address group has made 10")));
}

TEST_F(LimitsTest, WritesAreRefusedBeforeTheDiskIsFullAndReadsGoOn) {
    // Measured where the database lies. Asking for 1024 MB more than is free makes the disk count
    // as too full, unless that much is freed while the test runs.
    const auto free_mb = std::filesystem::space(folder.path()).available / (1024 * 1024);
    Start({"--min-free-mb", std::to_string(free_mb + 1024)});
    const Bytes writes[] = {
        Frame(0, I32(0) + I32(0)),                                                                // a new account
        Save(1),                                                                                  // a transfer
        Frame(11, Text("Ann")),                                                                   // a name
        Frame(10, I32(1)),                                                                        // the coupon
        Frame(5, I32(1)),                                                                         // the reward
        Frame(3, I32(1) + I32(50) + Text("Ann") + Text("") + I32(0) + I32(0) + I16(4) + I32(1)),  // a score
    };
    for (const Bytes& write : writes) {
        // A refused write closes its connection, so each gets a new one. The rank asked first
        // shows that reads are still answered.
        const Socket player = From("127.0.0.2");
        EXPECT_EQ(player.Ask(kRank), kRankAnswer);
        player.Send(write);
        EXPECT_TRUE(Closed(player)) << write[2];
    }
    EXPECT_EQ(CountRows("accounts"), 0);
    EXPECT_EQ(CountRows("transfer_codes"), 0);
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr(
                                fmt::format("refused to write: fewer than {} MB are free", free_mb + 1024))));

    // The same disk with a limit that it meets: the refusal came from the option and not from the
    // records.
    Start({"--min-free-mb", "1"});
    EXPECT_EQ(From("127.0.0.2").Ask(Save(1)).size(), 8u);
}

TEST_F(LimitsTest, LinesThatOneAddressRepeatsAreSummedUpAtMostOnceASecond) {
    Start();
    constexpr int kFlood = 300;
    const std::string said = "closed a connection: a frame has an impossible size";
    const auto start = Clock::now();
    // A size of -1 ends the connection, so each round needs a new one.
    for (int i = 0; i < kFlood; ++i) ASSERT_EQ(From("127.0.0.2").Ask(I16(-1)), Bytes());
    EXPECT_EQ(From("127.0.0.3").Ask(I16(-1)), Bytes());

    // Every one of them is told, in few lines.
    const std::string counted = " (";
    std::vector<std::string> flood_lines;
    // Adds up what the lines stand for: a plain line counts once, and one with a number after its
    // last " (" counts that many times, so " (57" adds 57. Eventually calls this again and again,
    // so the list is cleared first.
    const auto told = [&] {
        flood_lines.clear();
        int count = 0;
        for (const std::string& line : LogLines()) {
            if (line.find("127.0.0.2: " + said) == std::string::npos) continue;
            flood_lines.push_back(line);
            const auto times = line.rfind(counted);
            count += times == std::string::npos ? 1 : std::stoi(line.substr(times + counted.size()));
        }
        return count == kFlood;
    };
    EXPECT_TRUE(Eventually(told));
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
    // The seconds are rounded down: in 2.9 s, lines at 0, 1 and 2 s make three, and the bound is 2
    // + 2 = 4, one to spare.
    EXPECT_LE(std::ssize(flood_lines), seconds + 2) << flood_lines.size() << " lines in " << seconds << " s";
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr("127.0.0.3: " + said)));
}

}  // namespace
