/*
 * Carries frames between a socket and a peer that may be attached late. Incoming chunks go through
 * the resolver to on_message, which passes each frame to the peer or holds it for set_peer.
 * Outgoing packets are copied into a queue, and the completion of one send starts the next. One
 * mutex guards the peer and what is held for it, the other the queue and the ended flag.
 */
#include "net/tidewire/user_token.h"

#include <utility>

namespace Tidewire {

void CUserToken::set_peer(const std::shared_ptr<IPeer>& owner) {
    std::unique_lock lock(peer_mutex_);
    // Frames that arrive meanwhile are held too, which keeps them in order without calling out under the lock.
    while (!held_frames_.empty()) {
        const auto frames = std::exchange(held_frames_, {});
        lock.unlock();
        for (const auto& frame : frames) owner->on_message({frame});
        lock.lock();
    }
    // The lock is held and nothing is left to deliver, so no frame can slip in between holding and
    // direct delivery.
    peer = owner;
    attached_ = true;
    const bool removed = std::exchange(held_removal_, false);
    lock.unlock();
    if (removed) owner->on_removed();
}

bool CUserToken::on_receive(std::span<const std::uint8_t> chunk) {
    return message_resolver.on_receive(chunk, [this](Const<FrameBuffer> frame) { on_message(frame); });
}

void CUserToken::on_message(Const<FrameBuffer> buffer) {
    std::unique_lock lock(peer_mutex_);
    if (!attached_) held_frames_.push_back(buffer.Value);
    const auto owner = peer.lock();
    lock.unlock();
    if (owner) owner->on_message(buffer);
}

void CUserToken::on_removed() {
    {
        // Flag and queue change together, so a send that completes later returns before it touches
        // the emptied queue.
        const std::lock_guard lock(cs_sending_queue);
        ended_ = true;
        sending_queue = {};
    }
    std::unique_lock lock(peer_mutex_);
    held_removal_ = !attached_;
    const auto owner = peer.lock();
    lock.unlock();
    if (owner) owner->on_removed();
}

void CUserToken::send(const CPacket& msg) {
    CPacket copy;
    msg.copy_to(copy);
    const std::lock_guard lock(cs_sending_queue);
    if (ended_) throw std::system_error(make_error_code(std::errc::not_connected));
    sending_queue.push(copy);
    // A size of one means that nothing was in flight. Otherwise process_send gets to this packet
    // after those ahead of it.
    if (sending_queue.size() == 1) start_send();
}

void CUserToken::disconnect() {
    {
        const std::lock_guard lock(cs_sending_queue);
        ended_ = true;
    }
    socket->Close();
}

void CUserToken::start_send() {
    CPacket& head = sending_queue.front();
    head.record_size();
    send_event_args = {.buffer = head.buffer(), .count = head.written().size()};
    SendWindow();
}

void CUserToken::SendWindow() {
    socket->Send(send_event_args.Window(), [self = shared_from_this()](std::error_code error, std::size_t bytes) {
        self->process_send(error, bytes);
    });
}

void CUserToken::process_send(std::error_code error, std::size_t bytes_transferred) {
    if (error || bytes_transferred == 0) return;  // The receiving side will find the connection broken.
    const std::lock_guard lock(cs_sending_queue);
    if (ended_) return;

    send_event_args.offset += bytes_transferred;
    send_event_args.count -= bytes_transferred;
    // Part of the frame may be left: with 60 of 100 bytes sent, offset is 60 and count 40, and the
    // rest goes next.
    if (send_event_args.count > 0) return SendWindow();
    sending_queue.pop();
    if (!sending_queue.empty()) start_send();
}

}  // namespace Tidewire
