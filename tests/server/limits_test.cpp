// What keeps one peer, or many, from shutting the others out: timeouts, room for newcomers, limits and a quiet log.

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>

#include "net/wire.h"
#include "platform/log.h"
#include "server/local_server.h"

namespace {

using namespace wire;
using namespace std::chrono_literals;

const Bytes kRank = Frame(7, I32(0));
const Bytes kRankAnswer = Frame(7, I32(0));

/// The lines that the server logs while it lives.
class Lines {
public:
    Lines()
        : capture_([this](platform::LogLevel, std::string_view line) {
              const std::scoped_lock lock(mutex_);
              lines_.emplace_back(line);
          }) {}

    std::vector<std::string> Taken() {
        const std::scoped_lock lock(mutex_);
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    platform::LogCapture capture_;
};

struct LimitsTest : testing::Test {
    Socket From(const std::string& address) const { return Socket::ConnectFrom(address, server.options.port); }

    /// True once the server has closed the connection without a word.
    static bool Closed(const Socket& socket) { return socket.Receive(1).empty(); }

    Lines lines;
    LocalServer server;
};

TEST_F(LimitsTest, AFrameOrAClockRequestThatDoesNotComeWholeInTimeClosesItsConnection) {
    server.options.partial_timeout = 300ms;
    server.Restart();
    const std::string whole_request = "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n";
    const auto clock = [&](const std::string& sent) {
        Socket browser = Socket::Connect(server.options.clock_port);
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
    const Bytes frame = Frame(7, I32(0));
    const Case held[] = {
        {"half a size field", [&] { return game(Bytes{frame[0]}); }},
        {"half a frame", [&] { return game(Bytes(frame.begin(), frame.begin() + 5)); }},
        {"a whole frame and half the next", [&] { return game(frame + Bytes(frame.begin(), frame.begin() + 3)); }},
        {"half a clock request", [&] { return clock("GET / HTTP/1.1\r\n"); }},
        {"nothing on the clock port", [&] { return clock(""); }},
    };
    for (const Case& one : held) {
        const auto opened = std::chrono::steady_clock::now();
        const Socket socket = one.open();
        Bytes left = socket.Receive(1024);  // Whatever it is owed, and then the end.
        EXPECT_GE(std::chrono::steady_clock::now() - opened, 300ms) << one.what;
        EXPECT_THAT(left, testing::AnyOf(testing::IsEmpty(), kRankAnswer)) << one.what;
    }

    // A frame that comes a byte at a time closes too, since it does not come whole in time.
    const Socket dripping = From("127.0.0.3");
    bool closed = false;
    for (std::size_t sent = 0; sent < frame.size() && !closed; ++sent) {
        dripping.Send({frame[sent]});
        closed = dripping.Readable(100ms) && Closed(dripping);
    }
    EXPECT_TRUE(closed);

    // Silence between whole frames is no fault, nor is a frame that comes in parts in time.
    const Socket idle = From("127.0.0.4");
    EXPECT_EQ(idle.Ask(kRank), kRankAnswer);
    EXPECT_FALSE(idle.Readable(600ms));
    idle.Send(Bytes(frame.begin(), frame.begin() + 3));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(idle.Ask(Bytes(frame.begin() + 3, frame.end())), kRankAnswer);
    const Bytes page = clock(whole_request).Receive(1024);
    EXPECT_THAT(std::string(page.begin(), page.end()), testing::StartsWith("HTTP/1.1 200 OK\r\n"));

    EXPECT_THAT(lines.Taken(), testing::Contains(testing::HasSubstr("a frame took longer than 0.3s to come")));
}

TEST_F(LimitsTest, WhenAllPlacesAreTakenTheLongestSilentConnectionMakesRoomWhateverItsAddress) {
    server.options.max_connections = 3;
    server.options.idle_timeout = 1s;
    server.Restart();
    const Socket silent = From("127.0.0.2");
    EXPECT_EQ(silent.Ask(kRank), kRankAnswer);
    const Socket busy[] = {From("127.0.0.3"), From("127.0.0.3")};
    const auto deadline = std::chrono::steady_clock::now() + 1300ms;
    while (std::chrono::steady_clock::now() < deadline) {
        for (const Socket& player : busy) ASSERT_EQ(player.Ask(kRank), kRankAnswer);
        std::this_thread::sleep_for(50ms);
    }

    // Not the address that holds the most: the one that holds its place and says nothing.
    const Socket newcomer = From("127.0.0.4");
    EXPECT_EQ(newcomer.Ask(kRank), kRankAnswer);
    EXPECT_TRUE(Closed(silent));
    for (const Socket& player : busy) EXPECT_EQ(player.Ask(kRank), kRankAnswer);
}

}  // namespace
