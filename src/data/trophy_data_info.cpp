/*
 * Answers each trophy lookup through one range check, then picks a numbered picture or steps from
 * a first message to the trophy's own text.
 */
#include "data/trophy_data_info.h"

#include "text/language_mgr.h"

namespace {

bool IsTrophy(int index) { return index >= 0 && index < kTrophyCount; }
// Index 3 reads the third message after `first`, so each kind of text needs its messages
// consecutive and in trophy order.
std::string TrophyText(Msg first, int index) { return IsTrophy(index) ? GetMsg(first + index) : ""; }

}  // namespace

Picture TrophyDataInfo::GetImage(int index) { return IsTrophy(index) ? Picture::Find("Trophy/", index) : Picture{}; }

std::string TrophyDataInfo::GetTrophyName(int index) { return TrophyText(Msg::TrophyName0, index); }
std::string TrophyDataInfo::GetContant(int index) { return TrophyText(Msg::TrophyDescription0, index); }
std::string TrophyDataInfo::GetCondition(int index) { return TrophyText(Msg::TrophyCondition0, index); }
