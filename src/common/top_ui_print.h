/*
 * Declares a bar that rewrites its labels when it is enabled and when a currency changes.
 */
#pragma once

#include "engine/ui/label.h"

/// The currency bar.
class TopUIPrint : public Singleton<TopUIPrint> {
public:
    Ref<Label> StarText, GemText, CoinText;

    void OnRefresh();

private:
    void Created() override;
    void Enabled() override { OnRefresh(); }
};
