/*
 * Builds the expected bytes of frames and records by hand and moves them over blocking sockets.
 * Small helpers write single values, Frame puts size and id in front, and Progress yields the same
 * player state once as record bytes and once as saved keys, so that tests can compare the two.
 * Socket owns one descriptor and waits a limited time before it accepts or receives, so a silent
 * peer ends in an exception instead of a hanging test.
 */
#pragma once

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

/// The far end of a connection, for tests: literal bytes over blocking sockets, sharing no code with the game's.
namespace wire {

using Bytes = std::vector<std::uint8_t>;

// An upper bound for a failing test; a passing one goes on as soon as its condition holds.
inline constexpr std::chrono::milliseconds kPatience{20'000};

// Bytes is a plain std::vector, so argument lookup does not find this operator from outside; other
// namespaces need `using namespace wire`.
inline Bytes operator+(Bytes left, const Bytes& right) {
    for (const auto byte : right) left.push_back(byte);
    return left;
}

// Writes the lowest byte first and drops what lies above the width. Negative numbers come out in
// two's complement: I16(-2) is FE FF.
inline Bytes Little(std::int64_t value, int width) {
    Bytes bytes;
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> 8 * i));
    return bytes;
}
inline Bytes I8(int value) { return Little(value, 1); }
inline Bytes I16(std::int64_t value) { return Little(value, 2); }
inline Bytes I32(std::int64_t value) { return Little(value, 4); }
inline Bytes I64(std::int64_t value) { return Little(value, 8); }
// The length counts bytes, not characters.
inline Bytes Text(const std::string& text) { return I16(std::ssize(text)) + Bytes(text.begin(), text.end()); }
// The size covers the id and the fields but not itself: Frame(9) is 2 0 9 0.
inline Bytes Frame(int id, const Bytes& fields = {}) { return I16(std::ssize(fields) + 2) + I16(id) + fields; }

inline Bytes Row(const std::string& name, const std::string& message, int rating) {
    return Text(name) + Text(message) + I32(rating);
}

/// Progress that a player can have, each number of it telling where it stands. The shop packs' bits pass 32.
struct Progress {
    int account = 7;
    std::string name = "Ann";
    int coins = 101, gems = 102, runs = 103;
    // Bits 0, 2 and 8 are set, the same places at which hero_levels is not zero.
    std::int64_t heroes = 0b1'0000'0101;
    std::array<int, 9> hero_levels{81, 0, 5, 0, 0, 0, 0, 0, 12};
    int level = 30, experience = 14, energy = 35;
    std::array<int, 4> event_tries{2, 1, 0, 2};
    std::array<int, 2> box_keys{3, 4}, stages_cleared{122, 40};
    // Bits 0, 1 and 33 are set, so handling it as 32 bits would lose the last.
    std::int64_t shop_packs = 0x2'0000'0003;
    std::array<int, 8> stat_levels{10, 9, 8, 7, 6, 5, 4, 0};
    std::array<int, 6> scrolls{201, 202, 203, 204, 205, 206};

    /// As a transfer record carries it, up to the item count.
    Bytes Record() const {
        const auto all = [](const auto& numbers) {
            Bytes bytes;
            for (const int number : numbers) bytes = bytes + I32(number);
            return bytes;
        };
        // The record has no names or separators, so the order and the widths here are the format
        // itself. The two bit sets take eight bytes, the other numbers four.
        return I32(account) + Text(name) + I32(coins) + I32(gems) + I32(runs) + I64(heroes) + all(hero_levels) +
               I32(level) + I32(experience) + I32(energy) + all(event_tries) + all(box_keys) + all(stages_cleared) +
               I64(shop_packs) + all(stat_levels) + all(scrolls);
    }

    /// Each of the game's saved keys that the record fills, with its value, the name and account left out.
    std::vector<std::pair<std::string, std::int64_t>> Saved() const {
        std::vector<std::pair<std::string, std::int64_t>> saved = {
            {"Coin", coins},        {"Gem", gems},
            {"PlayTime", runs},     {"SkinData", heroes},
            {"PlayerLevel", level}, {"PlayerExp", experience},
            {"Energy", energy},     {"ShopPackData", shop_packs},
        };
        const auto all = [&](const std::string& key, const auto& numbers) {
            // List entries are numbered from 0 behind the key, so the first stat level is saved as
            // st0 with the value 10.
            for (int i = 0; const int number : numbers) saved.emplace_back(key + std::to_string(i++), number);
        };
        all("SkinLevel", hero_levels), all("STryCount", event_tries), all("BoxKey", box_keys);
        all("StageClearLevel", stages_cleared), all("st", stat_levels), all("Scrollcount", scrolls);
        return saved;
    }
};

inline Bytes Record(int account, const std::string& name) {
    return Progress{.account = account, .name = name}.Record();
}

/// Calls `done` until it holds, and tells whether it did before patience ran out.
inline bool Eventually(auto done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The condition is tried at least once and then about every millisecond, so it may do work of
    // its own, such as stepping a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// A listening or a connected socket. What does not come within kPatience throws.
class Socket {
public:
    static Socket Listen(const std::string& host = "127.0.0.1") {
        // Port 0 lets the system choose a free one, which Port() reports.
        Socket listener = Open(host, 0, bind);
        listen(listener.descriptor_, SOMAXCONN);
        return listener;
    }
    static Socket Connect(int port) { return Open("127.0.0.1", port, connect); }
    /// From another address of the loopback network, such as 127.0.0.2.
    static Socket ConnectFrom(const std::string& source, int port) {
        // Binding first fixes the source address that the server will see; the port is again left
        // to the system.
        Socket opened = Open(source, 0, bind);
        sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (connect(opened.descriptor_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
            throw std::runtime_error("cannot connect from " + source);
        }
        return opened;
    }

    Socket() = default;
    // The source is left with -1, so one Socket alone closes the descriptor.
    Socket(Socket&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    // The parameter takes over the old descriptor in the swap and closes it when it goes out of
    // scope.
    Socket& operator=(Socket other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~Socket() { Close(); }

    void Close() {
        // The member is reset before the close, so a second Close, or the destructor after it,
        // does nothing.
        if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
    }

    std::uint16_t Port() const {
        sockaddr_in6 address{};  // The port lies at the same place in both families.
        socklen_t size = sizeof address;
        getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin6_port);
    }

    Socket Accept() const {
        Await();
        return Socket(accept(descriptor_, nullptr, nullptr));
    }

    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and end the whole
    // test program.
    void Send(const Bytes& bytes) const { send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// Fewer bytes if the connection ends first.
    Bytes Receive(std::size_t count) const {
        Bytes bytes(count);
        std::size_t filled = 0;
        // TCP may deliver the bytes in pieces of any size. Patience starts anew for each piece.
        while (filled < count) {
            Await();
            const auto received = recv(descriptor_, &bytes[filled], count - filled, 0);
            // Zero is an orderly end and a negative result an error such as a reset; both count as
            // the end of the connection.
            if (received <= 0) break;
            filled += received;
        }
        bytes.resize(filled);
        return bytes;
    }

    /// Empty if the connection ends first.
    Bytes ReceiveFrame() const {
        const Bytes size = Receive(2);
        // The size bytes stay in front, so the result compares directly with Frame(...).
        return size.size() < 2 ? Bytes() : size + Receive(size[0] | size[1] << 8);
    }

    Bytes Ask(const Bytes& request) const {
        Send(request);
        return ReceiveFrame();
    }

    // Without an argument it answers at once. An ended connection counts as readable too, and a
    // listener is readable when a connection waits.
    bool Readable(std::chrono::milliseconds patience = {}) const {
        pollfd wanted{descriptor_, POLLIN, 0};
        return poll(&wanted, 1, static_cast<int>(patience.count())) > 0;
    }

private:
    explicit Socket(int descriptor) : descriptor_(descriptor) {}

    static Socket Open(const std::string& host, int port, int (*attach)(int, const sockaddr*, socklen_t)) {
        addrinfo* address = nullptr;
        if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), nullptr, &address) != 0) {
            throw std::runtime_error("no such address: " + host);
        }
        // Owned from here on, so the throw below also closes it. The family comes from the
        // resolved address, which lets one function serve IPv4 and IPv6.
        Socket opened(socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const bool attached = attach(opened.descriptor_, address->ai_addr, address->ai_addrlen) == 0;
        // Released ahead of the check, so both outcomes free it.
        freeaddrinfo(address);
        if (!attached) throw std::runtime_error("cannot open a socket on " + host);
        return opened;
    }

    void Await() const {
        if (!Readable(kPatience)) throw std::runtime_error("the other end stays silent");
    }

    // -1 means no socket, as after default construction, a move or Close.
    int descriptor_ = -1;
};

}  // namespace wire
