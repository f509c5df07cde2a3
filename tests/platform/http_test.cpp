/*
 * Checks what a web date request reports when a page on loopback answers well, badly or not at
 * all. A test makes the page first, because the request needs its url, then waits in Receive for
 * the request to arrive, and may then Send an answer. The accepting and answering happen on the
 * test's own thread, so the request has to make progress without that thread's help.
 */
#include "platform/http.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/log.h"

namespace {

using platform::DateRequest;

constexpr const char* kDate = "Sun, 06 Nov 1994 08:49:37 GMT";

/// A page on loopback that serves one visitor, on the test's own thread.
class Page {
public:
    Page() {
        // The port is left at zero, so the kernel picks a free one. getsockname then writes the
        // chosen port back into the same address for the url.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(bind(listener_, generic, size), 0);
        listen(listener_, 1);
        getsockname(listener_, generic, &size);
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }
    ~Page() {
        if (visitor_ >= 0) close(visitor_);
        close(listener_);
    }

    std::string Receive() {
        visitor_ = accept(listener_, nullptr, nullptr);
        std::string request;
        // Reading a byte at a time stops right at the blank line that ends the headers. A closed
        // connection or a failed read ends the loop too, with what came so far.
        for (char c = 0; !request.ends_with("\r\n\r\n") && read(visitor_, &c, 1) == 1;) request += c;
        return request;
    }
    // MSG_NOSIGNAL turns a visitor that has hung up into a failed call, where SIGPIPE would end
    // the whole test process.
    void Send(const std::string& response) const { send(visitor_, response.data(), response.size(), MSG_NOSIGNAL); }

    std::string url;

private:
    int listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int visitor_ = -1;
};

std::optional<std::string> Await(const DateRequest& request) {
    while (!request.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.Date();
}

TEST(WebDate, ComesOnlyFromAGoodResponseAndNeedsNoBody) {
    const std::string date = std::string("date: ") + kDate + "\r\n";
    // The second case promises 9999 bytes and sends 14 while the connection stays open, so a
    // request that waited for the body would not finish.
    const std::pair<std::string, bool> cases[] = {
        {"HTTP/1.1 200 OK\r\n" + date + "Content-Length: 0\r\n\r\n", true},
        {"HTTP/1.1 200 OK\r\n" + date + "Content-Length: 9999\r\n\r\nnever finished", true},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false},
        {"HTTP/1.1 503 Busy\r\n" + date + "Content-Length: 0\r\n\r\n", false},
        {"HTTP/1.1 302 Found\r\n" + date + "Location: file:///\r\nContent-Length: 0\r\n\r\n", false},
    };
    for (const auto& [response, good] : cases) {
        int warnings = 0;
        const platform::LogCapture capture([&](auto level, auto) { warnings += level == platform::LogLevel::Warning; });
        Page page;
        const DateRequest request(page.url);
        EXPECT_TRUE(page.Receive().starts_with("GET / "));
        page.Send(response);
        EXPECT_EQ(Await(request).value_or("none"), good ? kDate : "none") << response;
        EXPECT_EQ(warnings, good ? 0 : 1);
    }
}

TEST(WebDate, ASilentPageHoldsUpNeitherPollingNorDestruction) {
    Page page;
    // Declared after the page, the request is destroyed first, while its connection is still open
    // and unanswered.
    const DateRequest request(page.url);
    page.Receive();
    EXPECT_FALSE(request.Finished());
    EXPECT_EQ(request.Date(), std::nullopt);
}

TEST(WebDate, IsReadAsUniversalTime) {
    // The number is seconds since 1970 in UTC. Reading the text as local time would shift it by
    // the zone's offset.
    EXPECT_EQ(platform::ParseHttpDate(kDate), 784111777);
    EXPECT_EQ(platform::ParseHttpDate("teatime"), std::nullopt);
}

}  // namespace
