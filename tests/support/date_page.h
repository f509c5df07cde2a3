#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "support/temp_folder.h"

/// A socket listening on a free port of loopback, and settings that point the game's clock at it.
struct ClockListener {
    ClockListener() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(listener, generic, size) != 0 || listen(listener, 8) != 0 ||
            getsockname(listener, generic, &size) != 0)
            throw std::system_error(errno, std::generic_category(), "cannot listen on loopback");
        settings = folder.path() / "settings.toml";
        std::ofstream(settings) << "[clock]\nurl = \"http://127.0.0.1:" << ntohs(address.sin_port) << "/\"\n";
    }
    ~ClockListener() { close(listener); }
    ClockListener(const ClockListener&) = delete;
    ClockListener& operator=(const ClockListener&) = delete;

    TempFolder folder;
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    std::filesystem::path settings;
};

/// A web page on loopback whose "Date" header tells whatever time the test sets.
class DatePage {
public:
    DatePage() : settings(socket_.settings) {
        server_ = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
    }
    ~DatePage() {
        server_.request_stop();
        server_.join();
    }

    /// The time that the page tells from now on, and how many requests it has answered.
    void SetTime(std::time_t time) {
        const std::scoped_lock lock(mutex_);
        now_ = time;
        date_ = Format(time);
    }
    /// Answers with this "Date" value as it stands, or with none when it is empty.
    void SetDateText(std::string text) {
        const std::scoped_lock lock(mutex_);
        date_ = std::move(text);
    }
    int Requests() const { return requests_.load(); }
    std::time_t Now() const {
        const std::scoped_lock lock(mutex_);
        return now_;
    }

    /// A page that takes the connection and never answers.
    using Silent = ClockListener;

    static std::string Format(std::time_t time) {
        std::tm utc{};
        gmtime_r(&time, &utc);
        char text[64];
        std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
        return text;
    }

private:
    ClockListener socket_;  ///< First, so that it is there before the settings and the server.

public:
    std::filesystem::path settings;
    /// The first time told, a Tuesday noon.
    static constexpr std::time_t kStart = 1798545600;

private:
    void Serve(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            pollfd waiting{socket_.listener, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            const int visitor = accept(socket_.listener, nullptr, nullptr);
            if (visitor < 0) continue;
            std::string request;
            for (char c = 0; !request.ends_with("\r\n\r\n") && read(visitor, &c, 1) == 1;) request += c;
            std::string date;
            {
                const std::scoped_lock lock(mutex_);
                date = date_;
            }
            const std::string response = "HTTP/1.1 200 OK\r\n" + (date.empty() ? "" : "Date: " + date + "\r\n") +
                                         "Content-Length: 0\r\nConnection: close\r\n\r\n";
            send(visitor, response.data(), response.size(), MSG_NOSIGNAL);
            close(visitor);
            ++requests_;
        }
    }

    mutable std::mutex mutex_;
    std::time_t now_ = kStart;
    std::string date_ = Format(kStart);
    std::atomic<int> requests_ = 0;
    std::jthread server_;
};
