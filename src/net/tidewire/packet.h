#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

/// Framed messages over TCP. A frame is an int16 size (of what follows it), an int16 protocol id and the fields.
/// Integers are little-endian; a string is an int16 count and that many bytes of UTF-8.
namespace Tidewire {

class IPeer;

namespace Defines {
inline constexpr std::int16_t HEADERSIZE = 2;
inline constexpr int kMaxFrame = 1024;
}  // namespace Defines

using FrameBuffer = std::array<std::uint8_t, Defines::kMaxFrame>;

/// The size field at the start of `frame`.
inline int BodySize(const FrameBuffer& frame) { return static_cast<std::int16_t>(frame[0] | frame[1] << 8); }

/// One frame, written or read field by field. Whatever would pass the buffer's end throws std::out_of_range.
class CPacket {
public:
    /// A packet from the pool, ready for its first field.
    static std::unique_ptr<CPacket> create(std::int16_t protocol_id);
    /// Gives a packet back to the pool.
    static void destroy(std::unique_ptr<CPacket> packet);

    CPacket() = default;
    /// A received frame, ready for pop_protocol_id.
    explicit CPacket(const FrameBuffer& buffer, const IPeer* owner = nullptr)
        : owner_(owner), buffer_(buffer), position_(Defines::HEADERSIZE) {}

    const IPeer* owner() const { return owner_; }
    const FrameBuffer& buffer() const { return buffer_; }
    int position() const { return position_; }
    std::int16_t protocol_id() const { return protocol_id_; }
    /// The frame as far as it is written.
    std::span<const std::uint8_t> written() const { return std::span(buffer_).first(position_); }

    void set_protocol(std::int16_t protocol_id);
    void push_int16(std::int16_t value) { push(value); }
    void push(std::uint8_t value) { WriteInteger(value, sizeof value); }
    void push(std::int16_t value) { WriteInteger(value, sizeof value); }
    void push(std::int32_t value) { WriteInteger(value, sizeof value); }
    void push(std::int64_t value) { WriteInteger(value, sizeof value); }
    void push(std::string_view text);

    std::int16_t pop_protocol_id() { return pop_int16(); }
    std::uint8_t pop_byte() { return Pop<std::uint8_t>(); }
    std::int16_t pop_int16() { return Pop<std::int16_t>(); }
    std::int32_t pop_int32() { return Pop<std::int32_t>(); }
    std::int64_t pop_int64() { return Pop<std::int64_t>(); }
    std::string pop_string();

    /// Writes the size field of the frame as far as it is written.
    void record_size();
    void copy_to(CPacket& target) const;
    void overwrite(std::span<const std::uint8_t> source, int position);

private:
    template <class Integer>
    Integer Pop() {
        return static_cast<Integer>(ReadInteger(sizeof(Integer)));
    }
    std::uint64_t ReadInteger(int width);
    void WriteInteger(std::uint64_t value, int width);
    /// Steps over the next `count` bytes and returns them.
    std::span<std::uint8_t> Advance(std::ptrdiff_t count);

    const IPeer* owner_ = nullptr;
    FrameBuffer buffer_{};
    int position_ = 0;
    std::int16_t protocol_id_ = 0;
};

}  // namespace Tidewire
