#include "server/server.h"

#include <fmt/chrono.h>

#include <utility>  // Asio's coroutines use it without including it.

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/experimental/awaitable_operators.hpp>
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
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "net/tidewire/message_resolver.h"
#include "platform/log.h"
#include "server/conversation.h"
#include "server/peer_log.h"

namespace server {
namespace {

using asio::use_awaitable;
using namespace asio::experimental::awaitable_operators;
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

using Clock = std::chrono::steady_clock;

/// As the log says a time.
std::chrono::duration<double> Seconds(Clock::duration time) { return time; }

/// An admitted connection, and when it was last heard from.
struct Link {
    explicit Link(const asio::any_io_executor& executor) : socket(executor) {}

    /// On the connection's own strand: its coroutine ends at its next wait.
    static void Close(const std::shared_ptr<Link>& link) {
        asio::post(link->socket.get_executor(), [link] {
            std::error_code ignored;
            link->socket.close(ignored);
        });
    }

    tcp::socket socket;
    std::atomic<Clock::time_point> heard = Clock::now();
};

/// The connections held at once, by the address that they come from. Any thread may use it.
class Connections {
public:
    using Shared = std::shared_ptr<Link>;

    explicit Connections(const Options& options) : options_(options) {}

    /// A place for a connection that the table holds until the place goes.
    class Place {
    public:
        Place(Connections& table, std::string address, Shared link)
            : table_(&table), address_(std::move(address)), link_(std::move(link)) {}
        Place(Place&& other) noexcept = default;
        Place& operator=(Place&&) = delete;
        ~Place() {
            if (link_) table_->Release(address_, link_.get());
        }
        Link& link() const { return *link_; }
        tcp::socket& socket() const { return link_->socket; }
        const std::string& address() const { return address_; }

    private:
        Connections* table_;
        std::string address_;
        Shared link_;
    };

    /// Nothing for an address that holds its share. When all places are taken, the connection that has been silent
    /// the longest, past the idle limit, makes room; failing that, the address that holds the most closes its newest
    /// connection for one that holds fewer.
    std::optional<Place> Admit(Shared link) {
        std::error_code error;
        const auto peer = link->socket.remote_endpoint(error);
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
        own.push_back(link);
        ++total_;
        return Place(*this, std::move(address), std::move(link));
    }

private:
    using Held = std::vector<std::weak_ptr<Link>>;

    bool MakeRoomFor(std::ptrdiff_t holding) {
        if (CloseLongestSilent()) return true;
        const auto most = std::max_element(held_.begin(), held_.end(), [](const auto& left, const auto& right) {
            return left.second.size() < right.second.size();
        });
        if (std::ssize(most->second) <= holding + 1) return false;
        Close(most->second, most->second.end() - 1);
        return true;
    }

    /// Whoever holds a place and says nothing holds it against everybody, whatever its address.
    bool CloseLongestSilent() {
        Clock::time_point longest = Clock::now() - options_.idle_timeout;
        Held* from = nullptr;
        Held::iterator silent;
        for (auto& [address, links] : held_) {
            for (auto held = links.begin(); held != links.end(); ++held) {
                const Shared link = held->lock();
                if (!link || link->heard.load() >= longest) continue;
                longest = link->heard.load();
                from = &links;
                silent = held;
            }
        }
        if (from == nullptr) return false;
        Close(*from, silent);
        return true;
    }

    /// Gives the place up at once. The entry of its address stays, for its connection's release to find.
    void Close(Held& links, Held::iterator held) {
        if (const Shared link = held->lock()) Link::Close(link);
        links.erase(held);
        --total_;
    }

    void Release(const std::string& address, const Link* link) {
        const std::scoped_lock lock(mutex_);
        const auto own = held_.find(address);
        if (own == held_.end()) return;
        total_ -= static_cast<int>(
            std::erase_if(own->second, [&](const std::weak_ptr<Link>& held) { return held.lock().get() == link; }));
        if (own->second.empty()) held_.erase(own);
    }

    const Options& options_;
    std::mutex mutex_;
    std::unordered_map<std::string, Held> held_;
    int total_ = 0;
};

/// The next chunk of the connection, or an end when the deadline passes before it comes.
template <class Receive>
auto ReceiveBy(Link& link, std::optional<Clock::time_point> deadline, Receive receive, std::string_view late)
    -> decltype(receive(use_awaitable)) {
    if (!deadline) co_return co_await receive(use_awaitable);
    asio::steady_timer timer(link.socket.get_executor(), *deadline);
    auto first = co_await (receive(use_awaitable) || timer.async_wait(use_awaitable));
    if (first.index() == 1) throw std::runtime_error(std::string(late));
    co_return std::get<0>(std::move(first));
}

}  // namespace

class Server::Loop {
public:
    explicit Loop(Options options) : options_(std::move(options)) {
        asio::co_spawn(asio::make_strand(context_), Accept(game_listener_, &Loop::ServeGame), asio::detached);
        asio::co_spawn(asio::make_strand(context_), Accept(clock_listener_, &Loop::ServeClock), asio::detached);
        asio::co_spawn(asio::make_strand(context_), Summarise(), asio::detached);
        threads_.resize(std::clamp(std::thread::hardware_concurrency(), 2U, kMostThreads));
        for (auto& thread : threads_) thread = std::jthread([this] { context_.run(); });
    }
    ~Loop() { context_.stop(); }

    std::uint16_t Port() const { return port_; }
    std::uint16_t ClockPort() const { return clock_port_; }

private:
    /// Whatever ends a connection ends that one only. A peer that hangs up is not worth a line.
    auto EndOf(std::string address) {
        return [this, address = std::move(address)](const std::exception_ptr& failure) {
            try {
                if (failure) std::rethrow_exception(failure);
            } catch (const std::system_error&) {
            } catch (const std::exception& error) {
                peer_log_.Warn(address, fmt::format("closed a connection: {}", error.what()));
            }
        };
    }

    /// The game's and the clock's connections share the places. Each connection keeps to a strand of its own.
    Task Accept(tcp::acceptor& listener, Task (Loop::*serve)(Connections::Place)) {
        for (;;) {
            auto link = std::make_shared<Link>(asio::make_strand(context_));
            std::error_code error;
            co_await listener.async_accept(link->socket, asio::redirect_error(use_awaitable, error));
            if (error) {  // Out of descriptors, most likely, which trying again at once would not mend.
                asio::steady_timer pause(context_, kAcceptPause);
                co_await pause.async_wait(use_awaitable);
                continue;
            }
            // An answer goes out as soon as it is written, rather than after the peer acknowledges the one before.
            link->socket.set_option(tcp::no_delay(true), error);
            if (error) continue;  // Gone already.
            link->heard = Clock::now();
            if (auto place = connections_.Admit(link)) {
                auto ended = EndOf(place->address());
                asio::co_spawn(link->socket.get_executor(), (this->*serve)(std::move(*place)), std::move(ended));
            }
        }
    }

    /// Tells what the peer log has been summing up, once a pause.
    Task Summarise() {
        asio::steady_timer pause(context_);
        for (;;) {
            pause.expires_after(PeerLog::kPause);
            co_await pause.async_wait(use_awaitable);
            peer_log_.Flush();
        }
    }

    /// Reads nothing more until its answers are out, so a peer that never reads cannot pile them up. A frame that
    /// has begun must be whole within the partial timeout, so a peer cannot hold its place by sending a little.
    Task ServeGame(Connections::Place place) {
        Link& link = place.link();
        Conversation conversation(records_, wrong_codes_, saves_, options_, place.address());
        asio::steady_timer turn(link.socket.get_executor());
        Tidewire::CMessageResolver resolver;
        Tidewire::FrameBuffer chunk;
        std::optional<Clock::time_point> deadline;
        const std::string late = fmt::format("a frame took longer than {} to come", Seconds(options_.partial_timeout));
        for (;;) {
            const std::size_t count = co_await ReceiveBy(
                link, deadline, [&](auto token) { return link.socket.async_receive(asio::buffer(chunk), token); },
                late);
            link.heard = Clock::now();
            const bool continued = resolver.holds_part();
            std::vector<Tidewire::FrameBuffer> requests;
            const bool framed = resolver.on_receive(std::span(chunk).first(count),
                                                    [&](auto frame) { requests.push_back(frame.Value); });
            if (!resolver.holds_part()) {
                deadline.reset();
            } else if (!continued || !requests.empty()) {
                deadline = link.heard.load() + options_.partial_timeout;
            }
            for (const auto& request : requests) {
                if (const auto wait = conversation.Wait(request); wait > Clock::duration::zero()) {
                    turn.expires_after(wait);
                    co_await turn.async_wait(use_awaitable);
                }
                const auto answer = conversation.Answer(request);
                co_await asio::async_write(link.socket, asio::buffer(answer), use_awaitable);
                if (conversation.Ended()) co_return;
            }
            if (!framed) throw std::runtime_error("a frame has an impossible size");
        }
    }

    /// Answers one request and closes, and gives the whole request the partial timeout from the start.
    Task ServeClock(Connections::Place place) {
        Link& link = place.link();
        std::string request;
        co_await ReceiveBy(
            link, link.heard.load() + options_.partial_timeout,
            [&](auto token) {
                return asio::async_read_until(link.socket, asio::dynamic_buffer(request, kMaxHttpRequest), "\r\n\r\n",
                                              token);
            },
            fmt::format("a clock request took longer than {} to come", Seconds(options_.partial_timeout)));
        const bool allowed = request.starts_with("GET ") || request.starts_with("HEAD ");
        const std::string page = fmt::format(
            "HTTP/1.1 {}\r\nDate: {:%a, %d %b %Y %H:%M:%S} GMT\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
            allowed ? "200 OK" : "501 Not Implemented",
            fmt::gmtime(std::chrono::system_clock::to_time_t(options_.now())));
        co_await asio::async_write(link.socket, asio::buffer(page), use_awaitable);
    }

    const Options options_;
    Records records_{options_};
    WrongCodes wrong_codes_{options_};
    SaveLimit saves_{options_};
    PeerLog peer_log_;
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
