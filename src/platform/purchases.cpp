/*
 * Holds one pending grant, emptied before it runs, so a grant may itself call `Buy`.
 */
#include "platform/purchases.h"

#include <utility>

namespace platform {

void StandInPurchases::Buy(std::string title, std::function<void()> grant) {
    title_ = std::move(title);
    grant_ = std::move(grant);
}

void StandInPurchases::Confirm() {
    if (Pending()) std::exchange(grant_, nullptr)();
}

}  // namespace platform
