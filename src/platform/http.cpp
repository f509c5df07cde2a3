/*
 * Gets the Date header of a web page without taking its body. DateRequest starts a thread that
 * runs FetchDate, and Perform drives the transfer until it ends or the thread's stop token fires.
 * The worker writes the date once and then sets the flag that lets readers see it. A failure is
 * logged, but an abandoned request ends silently.
 */
#include "platform/http.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <cstdlib>
#include <mutex>

#include "platform/handle.h"
#include "platform/log.h"

namespace platform {
namespace {

constexpr long kMaxRedirects = 5;
constexpr int kPollMilliseconds = 1000;

/// Taking none of the body ends the transfer, with a write error.
std::size_t RefuseBody(char*, std::size_t, std::size_t, void*) { return 0; }

void Configure(CURL* request, const std::string& url) {
    curl_easy_setopt(request, CURLOPT_URL, url.c_str());
    curl_easy_setopt(request, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(request, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(request, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A status of 400 or above becomes an error, so FetchDate does not take the date of an error
    // page.
    curl_easy_setopt(request, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(request, CURLOPT_WRITEFUNCTION, RefuseBody);
    curl_easy_setopt(request, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(request, CURLOPT_QUICK_EXIT, 1L);  // Never wait for a slow name lookup.

    // No proxy can reach the local server.
    const char* direct = std::getenv("no_proxy");
    // This option replaces the environment's list, so that list is appended. libcurl copies the
    // string, and the temporary may go.
    curl_easy_setopt(request, CURLOPT_NOPROXY, fmt::format("localhost,127.0.0.1,::1,{}", direct ? direct : "").c_str());
}

/// Like `curl_easy_perform`, but wakes as soon as it is told to stop.
CURLcode Perform(CURL* request, const std::stop_token& stop) {
    const Handle<CURLM, curl_multi_cleanup> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), request) != CURLM_OK) return CURLE_FAILED_INIT;
    // Declared after `multi`, so it is gone before the handle that it wakes is cleaned up.
    const std::stop_callback wake(stop, [&] { curl_multi_wakeup(multi.get()); });

    int running = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0) {
        curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
    int queued = 0;
    const CURLMsg* message = curl_multi_info_read(multi.get(), &queued);
    // No message is queued when the loop was left early, and that counts as an abort.
    const CURLcode result = message ? message->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), request);
    return result;
}

std::optional<std::string> FetchDate(const std::string& url, const std::stop_token& stop) {
    const Handle<CURL, curl_easy_cleanup> request(curl_easy_init());
    Configure(request.get(), url);
    const CURLcode result = Perform(request.get(), stop);
    if (stop.stop_requested()) return std::nullopt;

    constexpr int kLastResponse = -1;
    // A page with a body ends in a write error because of RefuseBody, but its headers have arrived
    // by then.
    const bool answered = result == CURLE_OK || result == CURLE_WRITE_ERROR;
    curl_header* date = nullptr;
    if (answered && curl_easy_header(request.get(), "Date", 0, CURLH_HEADER, kLastResponse, &date) == CURLHE_OK) {
        return date->value;
    }
    LogWarning(fmt::format("the web clock gave no date: {}", answered ? "no such header" : curl_easy_strerror(result)));
    return std::nullopt;
}

}  // namespace

DateRequest::DateRequest(std::string url) {
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::jthread([this, url = std::move(url)](const std::stop_token& stop) {
        date_ = FetchDate(url, stop);
        // Pairs with the acquire in Finished: whoever reads true also sees the date written above.
        finished_.store(true, std::memory_order_release);
    });
}

std::optional<std::time_t> ParseHttpDate(const std::string& text) {
    const std::time_t time = curl_getdate(text.c_str(), nullptr);
    return time == -1 ? std::nullopt : std::optional(time);
}

}  // namespace platform
