#include "server/server.h"

#include <fmt/chrono.h>

#include <utility>  // Asio's coroutines use it without including it.

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read_until.hpp>
#include <asio/redirect_error.hpp>
#include <asio/steady_timer.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>

#include <thread>

#include "net/tidewire/message_resolver.h"
#include "platform/log.h"
#include "server/conversation.h"

namespace server {
namespace {

using asio::use_awaitable;
using asio::ip::tcp;
using Task = asio::awaitable<void>;

constexpr std::size_t kMaxHttpRequest = 8192;
constexpr std::chrono::milliseconds kAcceptPause{100};

tcp::acceptor Listen(asio::io_context& context, const std::string& host, std::uint16_t port) {
    try {
        return {context, tcp::resolver(context).resolve(host, std::to_string(port)).begin()->endpoint()};
    } catch (const std::system_error& error) {
        throw std::runtime_error(fmt::format("cannot listen on {} port {}: {}", host, port, error.code().message()));
    }
}

/// Whatever ends a connection ends that one only. A peer that hangs up is not worth a line.
void ReportEnd(const std::exception_ptr& failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::system_error&) {
    } catch (const std::exception& error) {
        platform::LogWarning(fmt::format("closed a connection: {}", error.what()));
    }
}

}  // namespace

class Server::Loop {
public:
    explicit Loop(Options options) : options_(std::move(options)) {
        asio::co_spawn(context_, Accept(game_listener_, &Loop::ServeGame), asio::detached);
        asio::co_spawn(context_, Accept(clock_listener_, &Loop::ServeClock), asio::detached);
        thread_ = std::jthread([this] { context_.run(); });
    }
    ~Loop() { context_.stop(); }

    std::uint16_t Port() const { return game_listener_.local_endpoint().port(); }
    std::uint16_t ClockPort() const { return clock_listener_.local_endpoint().port(); }

private:
    Task Accept(tcp::acceptor& listener, Task (Loop::*serve)(tcp::socket)) {
        for (;;) {
            std::error_code error;
            auto socket = co_await listener.async_accept(asio::redirect_error(use_awaitable, error));
            if (error) {  // Out of descriptors, most likely, which trying again at once would not mend.
                asio::steady_timer pause(context_, kAcceptPause);
                co_await pause.async_wait(use_awaitable);
            } else {
                asio::co_spawn(context_, (this->*serve)(std::move(socket)), ReportEnd);
            }
        }
    }

    /// Reads nothing more until its answers are out, so a peer that never reads cannot pile them up.
    Task ServeGame(tcp::socket socket) {
        Conversation conversation(records_, options_);
        Tidewire::CMessageResolver resolver;
        Tidewire::FrameBuffer chunk;
        for (;;) {
            const std::size_t count = co_await socket.async_receive(asio::buffer(chunk), use_awaitable);
            std::vector<Tidewire::FrameBuffer> requests;
            const bool framed = resolver.on_receive(std::span(chunk).first(count),
                                                    [&](auto frame) { requests.push_back(frame.Value); });
            for (const auto& request : requests) {
                const auto answer = conversation.Answer(request);
                co_await asio::async_write(socket, asio::buffer(answer), use_awaitable);
            }
            if (!framed) throw std::runtime_error("a frame has an impossible size");
        }
    }

    Task ServeClock(tcp::socket socket) {
        std::string request;
        co_await asio::async_read_until(socket, asio::dynamic_buffer(request, kMaxHttpRequest), "\r\n\r\n",
                                        use_awaitable);
        const bool allowed = request.starts_with("GET ") || request.starts_with("HEAD ");
        const std::string page = fmt::format(
            "HTTP/1.1 {}\r\nDate: {:%a, %d %b %Y %H:%M:%S} GMT\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
            allowed ? "200 OK" : "501 Not Implemented",
            fmt::gmtime(std::chrono::system_clock::to_time_t(options_.now())));
        co_await asio::async_write(socket, asio::buffer(page), use_awaitable);
    }

    const Options options_;
    Records records_{options_.database};
    asio::io_context context_;
    tcp::acceptor game_listener_ = Listen(context_, options_.host, options_.port);
    tcp::acceptor clock_listener_ = Listen(context_, options_.host, options_.clock_port);
    std::jthread thread_;
};

Server::Server(Options options) : loop_(std::make_unique<Loop>(std::move(options))) {}
Server::~Server() = default;

std::uint16_t Server::Port() const { return loop_->Port(); }
std::uint16_t Server::ClockPort() const { return loop_->ClockPort(); }

}  // namespace server
