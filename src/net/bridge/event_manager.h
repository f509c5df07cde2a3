#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>

#include "net/tidewire/user_token.h"

/// Carries what happens on the sockets' completion thread over to the frame loop.
namespace TidewireVantor {

enum class NETWORK_EVENT : std::uint8_t { connected, disconnected, end };

/// The two queues between the threads: the completion thread fills them, the main thread empties them.
class CTidewireEventManager {
public:
    /// Far more messages than an honest server has reason to send between two frames: it answers each request once,
    /// and the frame loop takes one message a frame.
    static constexpr std::size_t kMostMessages = 256;

    void enqueue_network_event(NETWORK_EVENT event_type) { Put(network_events, event_type); }
    /// False, and nothing queued, while the queue holds kMostMessages.
    [[nodiscard]] bool enqueue_network_message(const Tidewire::CPacket& buffer) {
        const std::lock_guard lock(cs_event);
        if (network_message_events.size() >= kMostMessages) return false;
        network_message_events.push(buffer);
        return true;
    }
    /// The oldest, if there is any.
    std::optional<NETWORK_EVENT> dequeue_network_event() { return Take(network_events); }
    std::optional<Tidewire::CPacket> dequeue_network_message() { return Take(network_message_events); }

private:
    template <class T>
    void Put(std::queue<T>& queue, const T& entry) {
        const std::lock_guard lock(cs_event);
        queue.push(entry);
    }

    template <class T>
    std::optional<T> Take(std::queue<T>& queue) {
        const std::lock_guard lock(cs_event);
        if (queue.empty()) return std::nullopt;
        const T oldest = queue.front();
        queue.pop();
        return oldest;
    }

    std::mutex cs_event;
    std::queue<NETWORK_EVENT> network_events;
    std::queue<Tidewire::CPacket> network_message_events;
};

/// The game's end of a connection. It queues what the token tells it, and closes the connection when it goes, or
/// when the server sends more than the queue takes.
class CRemoteServerPeer final : public Tidewire::IPeer {
public:
    CRemoteServerPeer(std::shared_ptr<Tidewire::CUserToken> token, std::weak_ptr<CTidewireEventManager> event_manager)
        : token(std::move(token)), tidewire_eventmanager(std::move(event_manager)) {}
    ~CRemoteServerPeer() override { token->disconnect(); }

    const std::shared_ptr<Tidewire::CUserToken> token;

    void on_message(Tidewire::Const<Tidewire::FrameBuffer> buffer) override;
    void on_removed() override {
        if (auto events = tidewire_eventmanager.lock()) events->enqueue_network_event(NETWORK_EVENT::disconnected);
    }
    void send(const Tidewire::CPacket& msg) override { token->send(msg); }

private:
    const std::weak_ptr<CTidewireEventManager> tidewire_eventmanager;
    std::atomic<bool> flooded_ = false;
};

}  // namespace TidewireVantor
