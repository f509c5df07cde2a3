/*
 * Keeps the current services in one global that scopes set and restore, so nested scopes must end
 * in reverse order.
 */
#include "platform/services.h"

#include <stdexcept>
#include <utility>

namespace platform {
namespace {

Services* active = nullptr;

}  // namespace

Services& Get() {
    if (!active) throw std::logic_error("the platform services are used outside a ServicesScope");
    return *active;
}

ServicesScope::ServicesScope(Services& services) : previous_(std::exchange(active, &services)) {}
ServicesScope::~ServicesScope() { active = previous_; }

}  // namespace platform
