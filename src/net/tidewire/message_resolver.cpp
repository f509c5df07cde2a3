/*
 * Gathers bytes in one buffer, first up to the header and then up to the size it gives, hands over
 * the full frame and starts again.
 */
#include "net/tidewire/message_resolver.h"

#include <algorithm>

namespace Tidewire {

bool CMessageResolver::on_receive(std::span<const std::uint8_t> chunk, const CompletedMessageCallback& callback) {
    while (read_until(chunk, Defines::HEADERSIZE)) {
        const int message_size = get_body_size();
        if (message_size < 0 || message_size > Defines::kMaxFrame - Defines::HEADERSIZE) return false;
        // A partial frame stays in the buffer. On the next call the header check passes at once
        // and the body goes on filling.
        if (!read_until(chunk, Defines::HEADERSIZE + message_size)) break;
        callback({message_buffer});
        clear_buffer();
    }
    return true;
}

bool CMessageResolver::read_until(std::span<const std::uint8_t>& chunk, int position_to_read) {
    // The lower bound of 0 covers a target that has already been passed.
    const auto count = std::clamp<std::ptrdiff_t>(position_to_read - current_position, 0, std::ssize(chunk));
    std::copy_n(chunk.begin(), count, message_buffer.begin() + current_position);
    chunk = chunk.subspan(count);
    current_position += static_cast<int>(count);
    return current_position >= position_to_read;
}

void CMessageResolver::clear_buffer() {
    message_buffer.fill(0);
    current_position = 0;
}

}  // namespace Tidewire
