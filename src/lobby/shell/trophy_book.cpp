/*
 * Shows the trophy collection: a button for each trophy, the share owned, and the details of the
 * chosen one. Started numbers the buttons and gives each a link back to the QuestInfo; a click
 * returns through it with that number and the owned flag as it stood at the start.
 */
#include "lobby/shell/trophy_book.h"

#include <fmt/format.h>

#include <cmath>

#include "common/sound_manager.h"
#include "data/play_data_manager.h"
#include "data/trophy_data_info.h"
#include "text/language_mgr.h"

namespace {

constexpr Color kMissing{0, 0, 0, 1};

}  // namespace

void QuestBtn::SetManager(QuestInfo& info, int nIndex, bool Ishave) {
    Btnindex = nIndex;
    MasterManager = info;
    IsHave = Ishave;
    ItemImage->picture = TrophyDataInfo::GetImage(nIndex);
    ItemImage->color = Ishave ? Color{} : kMissing;
}

void QuestBtn::OnClick() {
    MasterManager->OnClick(Btnindex, IsHave);
    SounPlay(Sfx::Button);
}

void QuestInfo::Started() {
    const int minutes = PlayDataManager::current->GetPlayTime();
    PlayTimeText->text = fmt::format("{}:{}h{}m", GetMsg(Msg::PlayTime), minutes / 60, minutes % 60);
    const auto children = parTrans->Children();
    const int count = static_cast<int>(children.size());
    ProgressBar->SetMax(static_cast<float>(count));
    ProgressBar->SetValue(0);
    BtnArray.clear();
    int owned = 0;
    for (int trophy = 0; trophy < count; ++trophy) {
        const bool have = PlayDataManager::current->GetTrophyhave(trophy);
        // Every child must carry a QuestBtn, and its place among the children is the trophy's
        // number.
        auto& button = *Ref(children[trophy]->Get<QuestBtn>());
        BtnArray.emplace_back(button);
        button.SetManager(*this, trophy, have);
        owned += have;
    }
    ProgressBar->SetValue(static_cast<float>(owned));
    // An empty list gives 0 rather than a division by zero; 7 of 30 gives 23.3, printed as 23%.
    const double share = count > 0 ? static_cast<double>(owned) / count * 100 : 0;
    ProgressText->text = fmt::format("{} : {}%", GetMsg(Msg::Collected), static_cast<int>(std::nearbyint(share)));
}

void QuestInfo::OnClick(int index, bool active) {
    SelectImage->picture = TrophyDataInfo::GetImage(index);
    SelectConditionText->text = TrophyDataInfo::GetCondition(index);
    SelectImage->color = active ? Color{} : kMissing;
    // A missing trophy is drawn black, without name or text, but its condition stays readable.
    SelectNameText->text = active ? TrophyDataInfo::GetTrophyName(index) : "";
    SelectContantText->text = active ? TrophyDataInfo::GetContant(index) : "";
}
