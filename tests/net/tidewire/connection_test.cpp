/*
 * Drives real connections over loopback, with the game's token on one side and a plain test socket
 * on the other. Connect turns the connector's callback into a future, the fixture waits for it and
 * accepts the far end, and a Listener attached as the peer notes what arrives. Since notes come in
 * while the test thread is waiting, expectations on the peer are polled rather than checked once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "net/tidewire/connector.h"
#include "net/wire.h"
#include "platform/log.h"

namespace Tidewire {
namespace {

using namespace wire;
using platform::AddressFamily;

// Shares the list with the frame ids, so the place of the end among the frames is checked too. The
// ids sent in these tests are not negative.
constexpr int kRemoved = -1;

/// Notes the id of each frame, and kRemoved for the end.
class Listener : public IPeer {
public:
    void on_message(Const<FrameBuffer> buffer) override { Note(CPacket(buffer.Value).pop_protocol_id()); }
    void on_removed() override { Note(kRemoved); }
    void send(const CPacket&) override {}

    // Compares the entire history, so a missing, extra or misplaced note keeps this from holding.
    bool Hears(const std::vector<int>& expected) {
        return Eventually([&] {
            const std::lock_guard lock(mutex_);
            return heard_ == expected;
        });
    }

private:
    void Note(int id) {
        const std::lock_guard lock(mutex_);
        heard_.push_back(id);
    }

    // Guards heard_, which is written on the notifying thread and read by the test.
    std::mutex mutex_;
    std::vector<int> heard_;
};

std::future<std::shared_ptr<CUserToken>> Connect(const platform::Endpoint& endpoint) {
    // Shared with the callback, so it outlives this function. If the callback is dropped without a
    // call, the promise dies with it and the future throws std::future_error.
    const auto promise = std::make_shared<std::promise<std::shared_ptr<CUserToken>>>();
    const auto connector = std::make_shared<CConnector>(CNetworkService());
    connector->connected_callback.emplace_back([promise](const auto& token) { promise->set_value(token); });
    auto token = promise->get_future();
    connector->connect(endpoint, endpoint.address.family);
    return token;
}

// The size is not recorded here; the tests reading the far end expect it to be filled in by the
// time the frame arrives.
CPacket Request(std::int16_t id, const std::string& text) {
    CPacket packet;
    packet.set_protocol(id);
    packet.push(text);
    return packet;
}

struct Connection : testing::Test {
    void Open(const platform::IpAddress& address, const Socket& listener) {
        // Waiting for the token before accepting does not block: the system completes the
        // connection while it sits in the listener's backlog.
        token = Connect({address, listener.Port()}).get();
        far_end = listener.Accept();
    }
    void SetUp() override { Open({AddressFamily::IPv4, "127.0.0.1"}, Socket::Listen()); }

    std::shared_ptr<CUserToken> token;
    Socket far_end;
    std::shared_ptr<Listener> peer = std::make_shared<Listener>();
};

TEST_F(Connection, WorksOverIPv6) {
    Socket listener;
    try {
        listener = Socket::Listen("::1");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "This machine has no IPv6 loopback.";
    }
    const auto addresses = platform::ResolveHost("::1");
    ASSERT_EQ(addresses.at(0).family, AddressFamily::IPv6);
    // Replaces the IPv4 token and far end that SetUp has opened.
    Open(addresses[0], listener);
    token->send(Request(11, "six"));
    EXPECT_EQ(far_end.ReceiveFrame(), Frame(11, Text("six")));
}

// Far more than the system buffers hold while nobody reads, so sends queue up and some go out in part.
TEST_F(Connection, SendsWholeFramesInOrderUnderBackPressure) {
    constexpr std::int16_t kFrames = 12'000;
    // Lengths run from 990 to 1018, the longest text that fits a 1024-byte frame after size, id
    // and text length (2 + 2 + 2 + 1018). With 29 lengths and 26 letters, a text recurs only after
    // 754 frames, so a swap shows.
    const auto text = [](int i) { return std::string(990 + i % 29, static_cast<char>('a' + i % 26)); };
    for (std::int16_t i = 0; i < kFrames; ++i) token->send(Request(i, text(i)));
    for (int i = 0; i < kFrames; ++i) ASSERT_EQ(far_end.ReceiveFrame(), Frame(i, Text(text(i)))) << i;
}

TEST_F(Connection, HoldsFramesAndTheEndUntilAPeerIsAttached) {
    far_end.Send(Frame(9) + Frame(12));
    far_end.Close();
    ASSERT_TRUE(Eventually([&] { return token.use_count() == 1; }));  // No receive is outstanding any more.
    // By now both frames and the end have come in with nobody to take them.
    token->set_peer(peer);
    EXPECT_TRUE(peer->Hears({9, 12, kRemoved}));
}

TEST_F(Connection, KeepsTheOrderWhenThePeerIsAttachedMidStream) {
    std::vector<int> ids;
    for (int id = 0; id < 2000; ++id) {
        far_end.Send(Frame(ids.emplace_back(id)));
        // Sending goes on around this point, so held frames and newly arriving ones must join
        // without a gap or a swap.
        if (id == 1000) token->set_peer(peer);
    }
    EXPECT_TRUE(peer->Hears(ids));
}

TEST_F(Connection, ClosesOnAnImpossibleSize) {
    token->set_peer(peer);
    // A body has at most 1022 bytes. The frame before the bad size still counts, the one after it
    // must not be read.
    far_end.Send(Frame(9) + I16(1023) + Frame(12));
    EXPECT_TRUE(peer->Hears({9, kRemoved}));
    EXPECT_EQ(far_end.ReceiveFrame(), Bytes());
}

TEST_F(Connection, DisconnectingTellsThePeerOnceAndRefusesFurtherSends) {
    token->set_peer(peer);
    // Leaves sends under way when the connection goes; they must not cause a second note of the
    // end.
    for (int i = 0; i < 100; ++i) token->send(Request(1, "in flight"));
    token->disconnect();
    token->disconnect();
    EXPECT_THROW(token->send(Request(1, "late")), std::system_error);
    EXPECT_TRUE(peer->Hears({kRemoved}));
}

TEST(Connector, ARefusedConnectWritesOneLineAndCallsNobody) {
    std::vector<std::string> lines;
    const platform::LogCapture capture([&](auto, std::string_view line) { lines.emplace_back(line); });
    // The listener closes at the end of this statement, which leaves a port where nobody listens.
    const int closed_port = Socket::Listen().Port();
    // The callback is never called, so the wait ends with the broken promise.
    EXPECT_THROW(Connect({{AddressFamily::IPv4, "127.0.0.1"}, closed_port}).get(), std::future_error);
    EXPECT_EQ(lines, std::vector<std::string>{"Failed to connect. Connection refused"});
}

TEST(ConnectorDeathTest, TheProgramCanEndMidConnect) {
    // This style starts the test program afresh for the child instead of only forking, which
    // matters when threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto quit_while_connecting = [] {
        const Socket listener = Socket::Listen();
        // The futures are dropped at once; one that comes from a promise does not wait in its
        // destructor, so the exit below can overtake the connects.
        for (int i = 0; i < 20; ++i) Connect({{AddressFamily::IPv4, "127.0.0.1"}, listener.Port()});
        std::exit(0);
    };
    EXPECT_EXIT(quit_while_connecting(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Tidewire
