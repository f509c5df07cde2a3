/*
 * Writes the first kStats values of Stat as totals with a leading plus, and a percent sign on all
 * but Hp.
 */
#include "common/state_print_win.h"

#include "data/play_data_manager.h"
#include "platform/numbers.h"

void StatePrintWin::OnRefresh() {
    for (int i = 0; i < kStats; ++i) {
        const auto stat = static_cast<Stat>(i);
        StateText[i]->text =
            "+" + FloatText(PlayDataManager::current->GetTotalState(stat)) + (stat == Stat::Hp ? "" : "%");
    }
}
