#pragma once

#include <concepts>
#include <optional>
#include <stdexcept>

#include "net/protocol/messages.h"
#include "net/tidewire/packet.h"

/// Moves the messages of messages.h into and out of packets.
namespace GameServer {

/// Walks a message's fields, nested ones included, and hands each plain one to `Direction::Plain`.
template <class Direction>
class FieldWalker {
public:
    void operator()(auto&... fields) { (Walk(fields), ...); }

private:
    template <class T, std::size_t N>
    void Walk(std::array<T, N>& fields) {
        for (auto& field : fields) Walk(field);
    }

    template <class T>
    void Walk(T& field) {
        auto& direction = static_cast<Direction&>(*this);
        if constexpr (std::integral<T> || std::same_as<T, std::string>) {
            direction.Plain(field);
        } else {
            field.Fields(direction);
        }
    }
};

class FieldWriter : public FieldWalker<FieldWriter> {
public:
    explicit FieldWriter(Tidewire::CPacket& packet) : packet_(packet) {}

    void Plain(const auto& field) { packet_.push(field); }
    void Count(const auto& list) { packet_.push(static_cast<std::int32_t>(list.size())); }

private:
    Tidewire::CPacket& packet_;
};

class FieldReader : public FieldWalker<FieldReader> {
public:
    explicit FieldReader(Tidewire::CPacket& packet) : packet_(packet) {}

    void Plain(std::uint8_t& field) { field = packet_.pop_byte(); }
    void Plain(std::int16_t& field) { field = packet_.pop_int16(); }
    void Plain(std::int32_t& field) { field = packet_.pop_int32(); }
    void Plain(std::int64_t& field) { field = packet_.pop_int64(); }
    void Plain(std::string& field) { field = packet_.pop_string(); }

    /// A count below zero means an empty list.
    void Count(auto& list) {
        const int count = packet_.pop_int32();
        if (count > Tidewire::Defines::kMaxFrame) throw std::out_of_range("A list is longer than any frame.");
        list.resize(std::max(count, 0));
    }

private:
    Tidewire::CPacket& packet_;
};

/// Appends a message's fields. Throws std::out_of_range if they pass the end of the packet.
void Write(Tidewire::CPacket& packet, auto message) { FieldWriter{packet}(message); }

/// Reads the fields that follow the id of a received packet; nothing if its frame is shorter than they are.
template <class Message>
std::optional<Message> Read(Tidewire::CPacket& packet) {
    Message message;
    try {
        FieldReader{packet}(message);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    if (packet.position() > Tidewire::Defines::HEADERSIZE + Tidewire::BodySize(packet.buffer())) return std::nullopt;
    return message;
}

}  // namespace GameServer
