/*
 * Passes a web address on to the device's browser hook, or refuses it.
 */
#include "platform/app.h"

#include <algorithm>

#include "platform/log.h"

namespace platform {

bool App::OpenUrl(const std::string& url) {
    const bool web = url.starts_with("http://") || url.starts_with("https://");
    // Compared as unsigned, bytes from 0x80 up pass, while spaces and control characters are
    // refused.
    if (!web || std::ranges::any_of(url, [](unsigned char c) { return c <= ' '; })) {
        LogWarning("only http(s) addresses are opened");
        return false;
    }
    OpenInBrowser(url);
    return true;
}

}  // namespace platform
