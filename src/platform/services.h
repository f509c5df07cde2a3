#pragma once

#include "platform/ads.h"
#include "platform/app.h"
#include "platform/preferences.h"
#include "platform/purchases.h"
#include "platform/settings.h"

namespace platform {

/// Everything outside the game, handed in by whoever runs it: the program, the driver or a test.
struct Services {
    const Settings& settings;
    Preferences& prefs;
    App& app;
    StandInAds& ads;
    StandInPurchases& purchases;
};

/// The services of the innermost `ServicesScope`. Throws std::logic_error outside any.
Services& Get();

/// Makes `services` the ones that `Get` answers with for as long as it lives.
class ServicesScope {
public:
    explicit ServicesScope(Services& services);
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

private:
    Services* previous_;
};

}  // namespace platform
