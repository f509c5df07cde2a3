#pragma once

#include <functional>
#include <span>

#include "net/tidewire/peer.h"

namespace Tidewire {

/// Cuts one connection's byte stream into whole frames, wherever its chunks happen to end.
class CMessageResolver {
public:
    using CompletedMessageCallback = std::function<void(Const<FrameBuffer>)>;

    /// Calls back for each frame that the chunk completes. False once a size field is one that no frame can have:
    /// from there on the stream cannot be cut, and the connection must be closed.
    [[nodiscard]] bool on_receive(std::span<const std::uint8_t> chunk, const CompletedMessageCallback& callback);
    /// True while it holds the beginning of a frame whose rest has not come yet.
    bool holds_part() const { return current_position > 0; }

private:
    /// Moves bytes off the front of `chunk` until `position_to_read` are in the buffer; false if it ran out first.
    bool read_until(std::span<const std::uint8_t>& chunk, int position_to_read);
    int get_body_size() const { return BodySize(message_buffer); }
    void clear_buffer();

    FrameBuffer message_buffer{};
    int current_position = 0;
};

}  // namespace Tidewire
