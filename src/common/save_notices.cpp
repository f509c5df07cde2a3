/*
 * Turns what the preferences report about the save into text for the player: notices are joined
 * into one pop-up message, and a refusal becomes a string for the caller to show.
 */
#include "common/save_notices.h"

#include <filesystem>

#include "text/catalogue.h"
#include "text/msg_printer.h"

namespace {

/// The path as the player would type it, whatever the working folder.
std::string Shown(const std::filesystem::path& path) {
    // With an error code, absolute() reports failure by an empty path instead of throwing.
    std::error_code unknown;
    return std::filesystem::absolute(path, unknown).string();
}

}  // namespace

void TellOfTheSave(platform::Preferences& prefs) {
    using Kind = platform::Preferences::Notice::Kind;
    if (!MsgPrinter::current) return;
    std::string told;
    for (const auto& [kind, kept] : prefs.TakeNotices()) {
        // Indexed by the notice's kind, so the order here must follow Notice::Kind.
        static constexpr Msg kTexts[] = {Msg::SaveSetAside, Msg::SaveRewritten, Msg::SaveFailing};
        if (!told.empty()) told += "\n\n";
        told += GetMsg(kTexts[static_cast<int>(kind)]);
        if (kind != Kind::Unsaved) told += "\n" + Shown(kept);
    }
    if (!told.empty()) MsgPrinter::current->PrintMsg(std::move(told));
}

std::string TextOfTheRefusal(std::string_view locale, const platform::Preferences::Refusal& refusal) {
    using Reason = platform::Preferences::Refusal::Reason;
    // Looks the text up by the locale passed in, so it needs no MsgPrinter.
    const Language language = LanguageOf(locale);
    if (refusal.reason == Reason::InUse) return std::string(Message(language, static_cast<int>(Msg::SaveInUse)));
    std::string told(Message(language, static_cast<int>(Msg::SaveUnwritable)));
    if (!refusal.folder.empty()) told += "\n" + Shown(refusal.folder);
    return told;
}
