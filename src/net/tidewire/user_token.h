#pragma once

#include <memory>
#include <mutex>
#include <queue>
#include <vector>

#include "net/tidewire/message_resolver.h"
#include "platform/sockets.h"

namespace Tidewire {

/// The bytes of one direction of a connection, of which an operation uses the window from `offset` on.
struct OperationRecord {
    FrameBuffer buffer{};
    std::size_t offset = 0;
    std::size_t count = Defines::kMaxFrame;

    std::span<std::uint8_t> Window() { return std::span(buffer).subspan(offset, count); }
};

/// One open connection. Frames leave one at a time in the order of send; received ones go to the peer. Its
/// outstanding operations keep it alive, so it must be owned by a shared pointer.
class CUserToken : public std::enable_shared_from_this<CUserToken> {
public:
    explicit CUserToken(std::unique_ptr<platform::Socket> connected) : socket(std::move(connected)) {}

    /// Attaches the owner, and hands it whatever arrived before: frames, and the end of the connection.
    void set_peer(const std::shared_ptr<IPeer>& owner);
    /// Queues a copy of the packet. Throws std::system_error once the connection has ended.
    void send(const CPacket& msg);
    /// The peer hears of it later, when the outstanding receive completes.
    void disconnect();

private:
    friend class CNetworkService;

    /// False if the chunk breaks the framing.
    bool on_receive(std::span<const std::uint8_t> chunk);
    void on_message(Const<FrameBuffer> buffer);
    void on_removed();

    // These two are called with cs_sending_queue held.
    void start_send();
    void SendWindow();
    void process_send(std::error_code error, std::size_t bytes_transferred);

    const std::unique_ptr<platform::Socket> socket;
    OperationRecord receive_event_args;
    CMessageResolver message_resolver;

    std::mutex cs_sending_queue;
    OperationRecord send_event_args;
    std::queue<CPacket> sending_queue;  ///< Its head is the frame in flight.
    bool ended_ = false;

    std::mutex peer_mutex_;
    std::weak_ptr<IPeer> peer;  ///< Weak, since the peer holds the token.
    bool attached_ = false;
    std::vector<FrameBuffer> held_frames_;
    bool held_removal_ = false;
};

}  // namespace Tidewire
