/*
 * Reads and writes integers and text in a fixed buffer at a moving position. Each field goes
 * through `Advance`, which checks the bounds and moves on, so reads must follow the order of the
 * writes. `create` takes a packet from the pool and `destroy` gives it back.
 */
#include "net/tidewire/packet.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "net/tidewire/packet_pool.h"

namespace Tidewire {

std::unique_ptr<CPacket> CPacket::create(std::int16_t protocol_id) {
    auto packet = CPacketBufferManager::pop();
    packet->set_protocol(protocol_id);
    return packet;
}

void CPacket::destroy(std::unique_ptr<CPacket> packet) { CPacketBufferManager::push(std::move(packet)); }

void CPacket::set_protocol(std::int16_t protocol_id) {
    protocol_id_ = protocol_id;
    // Leaves the header free; `record_size` fills it in once the length is known.
    position_ = Defines::HEADERSIZE;
    push_int16(protocol_id);
}

void CPacket::push(std::string_view text) {
    push_int16(static_cast<std::int16_t>(text.size()));
    std::copy(text.begin(), text.end(), Advance(std::ssize(text)).begin());
}

std::string CPacket::pop_string() {
    // A negative length from the wire makes `Advance` throw.
    const auto bytes = Advance(pop_int16());
    return {bytes.begin(), bytes.end()};
}

void CPacket::record_size() {
    // Steps back to the header to write the size and then returns to the end. The header itself is
    // not counted, so a packet with only its id records 2.
    const int end = std::exchange(position_, 0);
    push_int16(static_cast<std::int16_t>(end - Defines::HEADERSIZE));
    position_ = end;
}

void CPacket::copy_to(CPacket& target) const {
    // Needed for the id member, which `overwrite` does not touch; the bytes and position set here
    // are replaced.
    target.set_protocol(protocol_id_);
    target.overwrite(buffer_, position_);
}

void CPacket::overwrite(std::span<const std::uint8_t> source, int position) {
    if (source.size() > buffer_.size() || position < 0 || position > Defines::kMaxFrame) {
        throw std::out_of_range("The bytes do not fit a packet.");
    }
    std::copy(source.begin(), source.end(), buffer_.begin());
    position_ = position;
}

std::uint64_t CPacket::ReadInteger(int width) {
    std::uint64_t value = 0;
    for (int shift = 0; const std::uint64_t byte : Advance(width)) {
        // The lowest byte comes first: 0x34, 0x12 gives 0x1234. The byte is already 64 bits wide,
        // so high shifts lose nothing.
        value |= byte << shift;
        shift += 8;
    }
    return value;
}

void CPacket::WriteInteger(std::uint64_t value, int width) {
    for (auto& byte : Advance(width)) {
        byte = static_cast<std::uint8_t>(value);
        value >>= 8;
    }
}

std::span<std::uint8_t> CPacket::Advance(std::ptrdiff_t count) {
    // Compared with the room left rather than by adding to the position, so a huge count cannot
    // overflow. On a throw the position stays as it was.
    if (count < 0 || count > Defines::kMaxFrame - position_)
        throw std::out_of_range("A field passes the packet's end.");
    const auto bytes = std::span(buffer_).subspan(position_, count);
    position_ += static_cast<int>(count);
    return bytes;
}

}  // namespace Tidewire
