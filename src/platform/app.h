#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ScreenSize {
    int width = 0;
    int height = 0;

    bool operator==(const ScreenSize&) const = default;
};

/// What the game asks of the device that it runs on.
class App {
public:
    virtual ~App() = default;

    /// The system language as a locale code, such as "en".
    virtual std::string Language() const = 0;
    virtual ScreenSize Resolution() const = 0;
    virtual void SetResolution(int width, int height) = 0;
    virtual void Quit() = 0;

    /// Opens an http(s) address in the browser. Anything else is refused with a warning.
    bool OpenUrl(const std::string& url);

private:
    virtual void OpenInBrowser(const std::string& url) = 0;
};

/// A device without a screen, which only records what it is asked.
class HeadlessApp final : public App {
public:
    explicit HeadlessApp(std::string language_code = "en") : language(std::move(language_code)) {}

    std::string Language() const override { return language; }
    ScreenSize Resolution() const override { return resolution; }
    void SetResolution(int width, int height) override { resolution = {width, height}; }
    void Quit() override { quit_requested = true; }

    std::string language;
    ScreenSize resolution{1280, 720};
    bool quit_requested = false;
    std::vector<std::string> opened_urls;

private:
    void OpenInBrowser(const std::string& url) override { opened_urls.push_back(url); }
};

}  // namespace platform
