#pragma once

#include <array>

#include "engine/ui/label.h"

/// Shows the hero's totals of the six main stats.
class StatePrintWin : public Component {
public:
    static constexpr int kStats = 6;
    std::array<Ref<Label>, kStats> StateText;

    void OnRefresh();

private:
    void Enabled() override { OnRefresh(); }
};
