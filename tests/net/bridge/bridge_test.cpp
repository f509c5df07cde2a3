/*
 * Runs the network service inside a real engine scene against a plain loopback socket that plays
 * the server. The fixture's callbacks collect message ids and status events in two lists, which
 * grow only while the test steps the engine. Tests therefore act on the socket first, then step
 * frames until the lists have the expected sizes, and last compare contents and order.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "net/bridge/vantor_service.h"
#include "net/tidewire/packet_pool.h"
#include "net/wire.h"

namespace TidewireVantor {
namespace {

using namespace wire;
using Tidewire::CPacket;
using Tidewire::CPacketBufferManager;

struct Bridge : testing::Test {
    Bridge() {
        // The builder runs again on a reload, so each load makes a fresh service, hooks the lists
        // to it and points `bridge` at it.
        engine.AddScene("online", [this](Scene& scene) {
            bridge = scene.world.Add<CTidewireVantorService>();
            bridge->appcallback_on_message.emplace_back([this](CPacket& msg) { ids.push_back(msg.pop_protocol_id()); });
            bridge->appcallback_on_status_changed.emplace_back([this](NETWORK_EVENT e) { events.push_back(e); });
        });
        LoadScene();
    }

    // Loading again also leaves the running scene, which the last test uses to drop a service in
    // the middle of its work.
    void LoadScene() {
        engine.LoadScene("online");
        engine.Step(0);
    }

    /// Checks on the way that no frame hands over more than one of each.
    bool StepUntil(std::size_t event_count, std::size_t message_count) {
        // Each poll runs one frame. The sizes must match exactly, so a surplus message or event
        // makes this run out of patience and return false.
        return Eventually([&] {
            const std::size_t ids_before = ids.size(), events_before = events.size();
            engine.Step(0);
            EXPECT_LE(ids.size(), ids_before + 1);
            EXPECT_LE(events.size(), events_before + 1);
            return events.size() == event_count && ids.size() == message_count;
        });
    }

    Socket listener = Socket::Listen();
    std::vector<int> ids;
    std::vector<NETWORK_EVENT> events;
    Ref<CTidewireVantorService> bridge;
    // Declared last and so destroyed first: the callbacks write to the lists above, which must
    // outlive the scene.
    Engine engine;
};

TEST_F(Bridge, HandsOverEverythingFromAServerThatSpeaksAndHangsUpAtOnce) {
    bridge->connects("127.0.0.1", listener.Port());
    // The accepted socket is a temporary that closes at the end of this statement, so the server
    // has hung up before the first frame is stepped.
    listener.Accept().Send(Frame(9) + Frame(12) + Frame(7, I32(0)));
    ASSERT_TRUE(StepUntil(2, 3));
    EXPECT_EQ(ids, (std::vector{9, 12, 7}));
    EXPECT_EQ(events, (std::vector{NETWORK_EVENT::connected, NETWORK_EVENT::disconnected}));
}

TEST_F(Bridge, SendsOnlyWhileConnectedAndRecyclesWhatItSent) {
    EXPECT_FALSE(bridge->send(CPacket::create(1)));
    bridge->connects("127.0.0.1", listener.Port());
    const Socket server = listener.Accept();
    ASSERT_TRUE(StepUntil(1, 0));

    EXPECT_TRUE(bridge->send(CPacket::create(2)));
    EXPECT_EQ(CPacketBufferManager::IdleCount(), 511);
    EXPECT_EQ(server.ReceiveFrame(), Frame(2));

    bridge->QuitDisconnect();
    // Sending is refused at once, although the disconnected event is handed over only by the steps
    // below.
    EXPECT_FALSE(bridge->send(CPacket::create(3)));
    EXPECT_EQ(server.ReceiveFrame(), Bytes());
    EXPECT_TRUE(StepUntil(2, 0));
}

TEST_F(Bridge, AServerThatSendsMoreThanTheQueueTakesIsCutOff) {
    bridge->connects("127.0.0.1", listener.Port());
    const Socket server = listener.Accept();
    Bytes flood;
    // The ids run from 0 to 12 over and over, so the id expected at position i is i % 13, and a
    // lost or swapped message shows.
    for (int i = 0; i < 10'000; ++i) std::ranges::copy(Frame(i % 13), std::back_inserter(flood));
    server.Send(flood);
    EXPECT_EQ(server.ReceiveFrame(), Bytes());  // Closed while the frame loop took nothing.

    const auto taken = CTidewireEventManager::kMostMessages;
    ASSERT_TRUE(StepUntil(2, taken));
    for (std::size_t i = 0; i < taken; ++i) ASSERT_EQ(ids[i], i % 13);
    EXPECT_EQ(events.back(), NETWORK_EVENT::disconnected);
}

TEST_F(Bridge, LeavingTheSceneAtAnyMomentOfAConnectClosesIt) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        bridge->connects("127.0.0.1", listener.Port());
        const Socket server = listener.Accept();
        if (attempt % 2 == 1) server.Send(Frame(9));
        // The pause grows from 0 to 90 microseconds, 10 more after every 20 attempts, to move the
        // reload across the stages of connecting. Odd attempts also have a frame on its way.
        std::this_thread::sleep_for(std::chrono::microseconds(attempt / 20 * 10));
        LoadScene();
        ASSERT_EQ(server.ReceiveFrame(), Bytes());
    }
}

}  // namespace
}  // namespace TidewireVantor
