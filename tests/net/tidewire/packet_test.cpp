/*
 * Pins the packet format byte by byte, the limits of its buffer, the reuse of pooled packets and
 * the cutting of a byte stream into frames. A packet is written field by field and gets its size
 * recorded last; reading starts from the same buffer and must take the fields in the order they
 * were written. The resolver tests feed literal bytes and need no socket.
 */
#include <gtest/gtest.h>

#include "net/tidewire/message_resolver.h"
#include "net/tidewire/packet_pool.h"
#include "net/wire.h"

namespace Tidewire {
namespace {

using namespace wire;

Bytes Written(const CPacket& packet) { return {packet.written().begin(), packet.written().end()}; }

TEST(Packet, WritesAndReadsEveryFieldType) {
    CPacket packet;
    packet.set_protocol(7);
    packet.push(std::int32_t{5});
    packet.push_int16(-2);
    packet.push(std::uint8_t{200});
    packet.push(std::int64_t{-0x1'0000'0000});
    packet.push("\uAC00");
    packet.push("");
    packet.record_size();
    // The size, 24, leaves out its own two bytes of the 26 written. Numbers are little-endian, -2
    // being FE FF, and a string is led by its length in bytes, 3 for this single character.
    EXPECT_EQ(Written(packet), (Bytes{24, 0, 7,    0,    5,    0,    0, 0, 0xFE, 0xFF, 200,  0, 0,
                                      0,  0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0xEA, 0xB0, 0x80, 0, 0}));

    CPacket received(packet.buffer());
    EXPECT_EQ(received.pop_protocol_id(), 7);
    EXPECT_EQ(received.pop_int32(), 5);
    EXPECT_EQ(received.pop_int16(), -2);
    EXPECT_EQ(received.pop_byte(), 200);
    EXPECT_EQ(received.pop_int64(), -0x1'0000'0000);
    EXPECT_EQ(received.pop_string(), "\uAC00");
    EXPECT_EQ(received.pop_string(), "");
    // Reading has ended exactly where writing did.
    EXPECT_EQ(received.position(), 26);
}

TEST(Packet, FillsItsBufferAndNoMore) {
    CPacket packet;
    packet.set_protocol(1);
    // Pushed into a copy, so the packet itself stays at position 4. A string takes two more bytes
    // for its length: 4 + 2 + 1019 is one too many for 1024.
    EXPECT_THROW(CPacket(packet).push(std::string(1019, 'x')), std::out_of_range);
    // This length would wrap to 0 in 16 bits, so it has to be refused before it is narrowed.
    EXPECT_THROW(CPacket(packet).push(std::string(65'536, 'x')), std::out_of_range);
    // Brings the position to 1023: two bytes no longer fit, one still does.
    packet.push(std::string(1017, 'x'));
    EXPECT_THROW(packet.push_int16(1), std::out_of_range);
    packet.push(std::uint8_t{1});
    packet.record_size();
    EXPECT_EQ(packet.position(), 1024);
    EXPECT_EQ(BodySize(packet.buffer()), 1022);
    EXPECT_THROW(packet.pop_byte(), std::out_of_range);

    // The length bytes claim more than the buffer holds: first FF FF, then 1021, which from
    // position 4 would end at 1025.
    EXPECT_THROW(CPacket(FrameBuffer{4, 0, 0xFF, 0xFF}).pop_string(), std::out_of_range);
    EXPECT_THROW(CPacket(FrameBuffer{4, 0, 0xFD, 0x03}).pop_string(), std::out_of_range);
}

TEST(PacketPool, ReusesTheLastPacketAndRefillsInBlocks) {
    CPacketBufferManager::initialize(2);
    auto first = CPacket::create(1);
    const auto second = CPacket::create(1);
    EXPECT_EQ(CPacketBufferManager::IdleCount(), 0);
    // The pool is empty here, so it adds another block of two and hands out one of them.
    const auto third = CPacket::create(1);
    EXPECT_EQ(CPacketBufferManager::IdleCount(), 1);

    first->push("used");
    const CPacket* returned = first.get();
    CPacket::destroy(std::move(first));
    const auto again = CPacket::create(9);
    // The packet given back last goes out first, and nothing of its former text may remain.
    EXPECT_EQ(again.get(), returned);
    again->record_size();
    EXPECT_EQ(Written(*again), Frame(9));

    // With blocks of none the pool has nothing to hand out and cannot refill.
    CPacketBufferManager::initialize(0);
    EXPECT_THROW(CPacket::create(1), std::logic_error);
}

TEST(MessageResolver, YieldsTheSameFramesHoweverTheStreamIsCut) {
    // Includes a frame of the full 1024 bytes, followed by short ones and two with an empty body.
    const std::vector<Bytes> frames = {Frame(7, I16(42)), Frame(1, Bytes(1020, 0xAB)), Frame(11), I16(0), I16(0)};
    Bytes stream;
    std::vector<Bytes> padded;
    for (const Bytes& frame : frames) {
        stream = stream + frame;
        // A frame is handed over as the whole buffer. The zero tail shows that nothing of the long
        // 0xAB frame is left in the ones after it.
        padded.push_back(frame + Bytes(1024 - frame.size()));
    }
    // From single bytes up to the whole stream at once, so cuts also fall inside a size field. A
    // new resolver each time starts without a half-read frame.
    for (std::size_t cut = 1; cut <= stream.size(); ++cut) {
        CMessageResolver resolver;
        std::vector<Bytes> seen;
        for (std::size_t at = 0; at < stream.size(); at += cut) {
            const auto chunk = std::span(stream).subspan(at, std::min(cut, stream.size() - at));
            ASSERT_TRUE(resolver.on_receive(chunk, [&](auto f) { seen.emplace_back(f.Value.begin(), f.Value.end()); }));
        }
        ASSERT_EQ(seen, padded) << "chunks of " << cut;
    }
}

TEST(MessageResolver, StopsAtASizeThatNoFrameHas) {
    // 1023 is one more than the largest body; the negative sizes have the top bit set. The frame
    // ahead of the bad size is still yielded, the one behind it is not.
    for (const int size : {-32768, -1, 1023, 32767}) {
        int frames = 0;
        EXPECT_FALSE(CMessageResolver().on_receive(Frame(9) + I16(size) + Frame(9), [&](auto) { ++frames; })) << size;
        EXPECT_EQ(frames, 1);
    }
}

}  // namespace
}  // namespace Tidewire
