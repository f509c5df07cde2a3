/*
 * Wraps Asio's TCP sockets so that operations started on any thread finish on one background
 * thread, which runs a shared `io_context`. The first resolver or socket starts that thread. Each
 * `Socket` holds its own mutex while it starts an operation or closes. Completions run later
 * without that lock, so they may start the next operation themselves.
 */
#include "platform/sockets.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <mutex>
#include <thread>

namespace platform {
namespace {

using asio::ip::tcp;

/// Runs the completions of every socket, from the first use until the program ends.
class CompletionThread {
public:
    static asio::io_context& Context() {
        static CompletionThread instance;
        return instance.context_;
    }

private:
    // Stopping makes `run` return. The members then go in reverse order, so the thread is joined
    // before the context it uses is destroyed.
    ~CompletionThread() { context_.stop(); }

    asio::io_context context_;
    // Without this guard `run` would return as soon as no work is left, and later operations would
    // never complete.
    asio::executor_work_guard<asio::io_context::executor_type> keep_running_{context_.get_executor()};
    std::jthread thread_{[this] { context_.run(); }};
};

}  // namespace

std::vector<IpAddress> ResolveHost(const std::string& host) {
    tcp::resolver resolver(CompletionThread::Context());
    std::vector<IpAddress> addresses;
    for (const auto& entry : resolver.resolve(host, "")) {
        const auto address = entry.endpoint().address();
        addresses.push_back({address.is_v6() ? AddressFamily::IPv6 : AddressFamily::IPv4, address.to_string()});
    }
    return addresses;
}

struct Socket::Handle {
    std::mutex mutex;  // Asio's socket takes one caller at a time.
    tcp::socket socket{CompletionThread::Context()};
};

Socket::Socket(AddressFamily family) : handle_(std::make_unique<Handle>()) {
    handle_->socket.open(family == AddressFamily::IPv6 ? tcp::v6() : tcp::v4());
}

// Defined here because the `unique_ptr` needs the complete `Handle` to delete it.
Socket::~Socket() = default;

void Socket::Connect(const Endpoint& remote, Completion done) {
    const tcp::endpoint endpoint(asio::ip::make_address(remote.address.text), static_cast<std::uint16_t>(remote.port));
    const std::lock_guard lock(handle_->mutex);
    handle_->socket.async_connect(endpoint, [done = std::move(done)](std::error_code error) { done(error, 0); });
}

void Socket::Receive(std::span<std::uint8_t> room, Completion done) {
    const std::lock_guard lock(handle_->mutex);
    handle_->socket.async_receive(asio::buffer(room.data(), room.size()), std::move(done));
}

void Socket::Send(std::span<const std::uint8_t> bytes, Completion done) {
    const std::lock_guard lock(handle_->mutex);
    handle_->socket.async_send(asio::buffer(bytes.data(), bytes.size()), std::move(done));
}

void Socket::Close() {
    const std::lock_guard lock(handle_->mutex);
    std::error_code ignored;
    handle_->socket.shutdown(tcp::socket::shutdown_send, ignored);
    handle_->socket.close(ignored);
}

}  // namespace platform
