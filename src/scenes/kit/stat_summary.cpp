/*
 * Stacks one well per stat, with the name on the left and an empty value on the right for
 * StatePrintWin to fill.
 */
#include "scenes/kit/stat_summary.h"

#include "scenes/kit/kit.h"

namespace kit {

StatePrintWin& StatSummary(Node& parent) {
    // Row i pairs its name with StateText[i], so the order here must match the order in which
    // StatePrintWin writes its values.
    constexpr Msg kNames[StatePrintWin::kStats] = {Msg::MaxHealth,    Msg::Damage,      Msg::Armor,
                                                   Msg::CriticalRate, Msg::CriticalHit, Msg::DodgeRate};
    Node& column = Column(parent, 4, "stat-summary");
    auto& summary = column.Add<StatePrintWin>();
    for (int i = 0; i < StatePrintWin::kStats; ++i) {
        Node& row = Row(Well(column), 6).Margin({12, 0});
        Text(row, "stat-name", kNames[i], 22).Align(anchor::kLeft);
        summary.StateText[i] = Text(row, "stat-" + std::to_string(i), {}, 24).Align(anchor::kRight);
        summary.StateText[i]->node().Size(96, kFill);
    }
    return summary;
}

}  // namespace kit
