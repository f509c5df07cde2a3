#include "common/save_notices.h"

#include <filesystem>

#include "text/msg_printer.h"

void TellOfTheSave(platform::Preferences& prefs) {
    using Kind = platform::Preferences::Notice::Kind;
    if (!MsgPrinter::current) return;
    std::string told;
    for (const auto& [kind, kept] : prefs.TakeNotices()) {
        static constexpr Msg kTexts[] = {Msg::SaveSetAside, Msg::SaveRewritten, Msg::SaveFailing};
        if (!told.empty()) told += "\n\n";
        told += GetMsg(kTexts[static_cast<int>(kind)]);
        std::error_code unknown;
        if (kind != Kind::Unsaved) told += "\n" + std::filesystem::absolute(kept, unknown).string();
    }
    if (!told.empty()) MsgPrinter::current->PrintMsg(std::move(told));
}
