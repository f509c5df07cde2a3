#include "server/server.h"

#include <fmt/chrono.h>

#include <utility>  // Asio's coroutines use it without including it.

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/read_until.hpp>
#include <asio/redirect_error.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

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

/// The connections held at once, by the address that they come from. Any thread may use it.
class Connections {
public:
    using Socket = std::shared_ptr<tcp::socket>;

    explicit Connections(const Options& options) : options_(options) {}

    /// A place for a connection that the table holds until the place goes.
    class Place {
    public:
        Place(Connections& table, std::string address, Socket socket)
            : table_(&table), address_(std::move(address)), socket_(std::move(socket)) {}
        Place(Place&& other) noexcept = default;
        Place& operator=(Place&&) = delete;
        ~Place() {
            if (socket_) table_->Release(address_, socket_.get());
        }
        tcp::socket& socket() const { return *socket_; }
        const std::string& address() const { return address_; }

    private:
        Connections* table_;
        std::string address_;
        Socket socket_;
    };

    /// Nothing for an address that holds its share. When all places are taken, the address that holds the most
    /// closes its newest connection for one that holds fewer.
    std::optional<Place> Admit(Socket socket) {
        std::error_code error;
        const auto peer = socket->remote_endpoint(error);
        if (error) return std::nullopt;  // Gone already.
        std::string address = peer.address().to_string();
        const std::scoped_lock lock(mutex_);
        auto& own = held_[address];
        const bool admitted = std::ssize(own) < options_.max_connections_per_address &&
                              (total_ < options_.max_connections || MakeRoomFor(std::ssize(own)));
        if (!admitted) {
            if (own.empty()) held_.erase(address);
            return std::nullopt;
        }
        own.push_back(socket);
        ++total_;
        return Place(*this, std::move(address), std::move(socket));
    }

private:
    bool MakeRoomFor(std::ptrdiff_t holding) {
        const auto most = std::max_element(held_.begin(), held_.end(), [](const auto& left, const auto& right) {
            return left.second.size() < right.second.size();
        });
        if (std::ssize(most->second) <= holding + 1) return false;
        // Closed on its own strand; its coroutine ends at its next wait.
        if (Socket newest = most->second.back().lock()) {
            asio::post(newest->get_executor(), [newest] {
                std::error_code ignored;
                newest->close(ignored);
            });
        }
        most->second.pop_back();
        --total_;
        return true;
    }

    void Release(const std::string& address, const tcp::socket* socket) {
        const std::scoped_lock lock(mutex_);
        const auto own = held_.find(address);
        if (own == held_.end()) return;
        total_ -= static_cast<int>(std::erase_if(
            own->second, [&](const std::weak_ptr<tcp::socket>& held) { return held.lock().get() == socket; }));
        if (own->second.empty()) held_.erase(own);
    }

    const Options& options_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::vector<std::weak_ptr<tcp::socket>>> held_;
    int total_ = 0;
};

}  // namespace

class Server::Loop {
public:
    explicit Loop(Options options) : options_(std::move(options)) {
        asio::co_spawn(asio::make_strand(context_), Accept(game_listener_, &Loop::ServeGame), asio::detached);
        asio::co_spawn(asio::make_strand(context_), Accept(clock_listener_, &Loop::ServeClock), asio::detached);
        threads_.resize(std::clamp(std::thread::hardware_concurrency(), 2U, kMostThreads));
        for (auto& thread : threads_) thread = std::jthread([this] { context_.run(); });
    }
    ~Loop() { context_.stop(); }

    std::uint16_t Port() const { return port_; }
    std::uint16_t ClockPort() const { return clock_port_; }

private:
    /// The game's and the clock's connections share the places. Each connection keeps to a strand of its own.
    Task Accept(tcp::acceptor& listener, Task (Loop::*serve)(Connections::Place)) {
        for (;;) {
            auto socket = std::make_shared<tcp::socket>(asio::make_strand(context_));
            std::error_code error;
            co_await listener.async_accept(*socket, asio::redirect_error(use_awaitable, error));
            if (error) {  // Out of descriptors, most likely, which trying again at once would not mend.
                asio::steady_timer pause(context_, kAcceptPause);
                co_await pause.async_wait(use_awaitable);
                continue;
            }
            // An answer goes out as soon as it is written, rather than after the peer acknowledges the one before.
            socket->set_option(tcp::no_delay(true), error);
            if (error) continue;  // Gone already.
            if (auto place = connections_.Admit(socket)) {
                asio::co_spawn(socket->get_executor(), (this->*serve)(std::move(*place)), ReportEnd);
            }
        }
    }

    /// Reads nothing more until its answers are out, so a peer that never reads cannot pile them up.
    Task ServeGame(Connections::Place place) {
        tcp::socket& socket = place.socket();
        Conversation conversation(records_, wrong_codes_, options_, place.address());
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
                if (conversation.Ended()) co_return;
            }
            if (!framed) throw std::runtime_error("a frame has an impossible size");
        }
    }

    Task ServeClock(Connections::Place place) {
        tcp::socket& socket = place.socket();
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
    Records records_{options_};
    WrongCodes wrong_codes_{options_};
    Connections connections_{options_};  // Outlives the coroutines, which the context holds.
    asio::io_context context_;
    tcp::acceptor game_listener_ = Listen(context_, options_.host, options_.port);
    tcp::acceptor clock_listener_ = Listen(context_, options_.host, options_.clock_port);
    const std::uint16_t port_ = game_listener_.local_endpoint().port();
    const std::uint16_t clock_port_ = clock_listener_.local_endpoint().port();
    /// Requests of different connections are answered side by side, on as many threads as there are cores, up to
    /// eight: past that the one writer and the disk set the pace.
    static constexpr unsigned kMostThreads = 8;
    std::vector<std::jthread> threads_;
};

Server::Server(Options options) : loop_(std::make_unique<Loop>(std::move(options))) {}
Server::~Server() = default;

std::uint16_t Server::Port() const { return loop_->Port(); }
std::uint16_t Server::ClockPort() const { return loop_->ClockPort(); }

}  // namespace server
