#pragma once

#include <functional>
#include <string>

namespace platform {

/// The payment service.
class Purchases {
public:
    virtual ~Purchases() = default;
    /// Asks the player to pay for `title`. Only a confirmed purchase calls `grant`, once.
    virtual void Buy(std::string title, std::function<void()> grant) = 0;
};

/// Stands in for the payment service with a confirmation that takes no money, which the scenes draw.
class StandInPurchases final : public Purchases {
public:
    void Buy(std::string title, std::function<void()> grant) override;

    bool Pending() const { return static_cast<bool>(grant_); }
    const std::string& Title() const { return title_; }
    void Confirm();
    void Cancel() { grant_ = nullptr; }

private:
    std::string title_;
    std::function<void()> grant_;
};

}  // namespace platform
