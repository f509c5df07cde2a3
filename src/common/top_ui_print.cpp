/*
 * Keeps the currency labels in step with the play data by hooking OnRefresh to its change
 * callback.
 */
#include "common/top_ui_print.h"

#include "data/play_data_manager.h"

void TopUIPrint::Created() {
    if (!Register("TopUIPrint")) return;
    // Looks up current at each call instead of capturing this, so it holds no pointer to a bar
    // that is gone.
    PlayDataManager::current->on_currency_changed = [] {
        if (current) current->OnRefresh();
    };
}

void TopUIPrint::OnRefresh() {
    auto& progress = *PlayDataManager::current;
    StarText->text = std::to_string(progress.GetStar());
    GemText->text = std::to_string(progress.GetGem());
    CoinText->text = std::to_string(progress.GetCoin());
}
