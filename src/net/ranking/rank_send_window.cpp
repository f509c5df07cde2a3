/*
 * Leads the player from the name panel to the score panel, or to the failure panel when a request
 * cannot go out. `OnSendName` keeps the name it sent in `sent_name_`, and `NameSetting` picks it
 * up when the server's verdict arrives. A score goes out only through `OnSendMsg`, which then
 * clears it.
 */
#include "net/ranking/rank_send_window.h"

#include <utility>

#include "data/play_data_manager.h"
#include "engine/engine.h"
#include "net/protocol/player_text.h"
#include "net/ranking/packet_sender.h"
#include "platform/services.h"
#include "text/language_mgr.h"
#include "text/msg_printer.h"

namespace {

constexpr int kShortestName = 2;
constexpr float kSecondsBeforeStore = 3;

void Print(Msg message) { MsgPrinter::current->PrintMsg(message); }

}  // namespace

void RankSendWindow::Enabled() {
    if (saved::kPlayerName.IsDefault()) {
        ServerNameSend->Show();
    } else {
        OpenServerWin();
    }
}

void RankSendWindow::OpenServerWin() {
    const int score = PlayDataManager::current->GetRankPoint();
    // With nothing to register the whole window closes, also right after a name has been accepted.
    if (score <= 0) {
        node().Hide();
        return;
    }
    ScoreText->text = std::to_string(score) + GetMsg(Msg::PointsRegistered);
    ServerConnect->Show();
}

void RankSendWindow::OnSendName() {
    const std::string& name = NameText->Text();
    // Checked before the flag below is set, so a player whose name is too short can correct it and
    // press again.
    if (GameServer::Utf16Length(name) < kShortestName) return Print(Msg::NameTooShort);
    // The flag stays set until the verdict comes, so a second press in the meantime sends nothing.
    if (std::exchange(NameRecvCheck, true)) return;
    if (OfflineCheck->Shown() || !CPacketSender::SEND_FIRST_NAME_REQ(name)) return ShowFailure(Msg::NameOffline);
    sent_name_ = CPacketSender::NameToSend(name);
}

void RankSendWindow::NameSetting(bool IsSuccess) {
    // Taking the name out leaves the field empty, so a repeated verdict, or one without a sent
    // name, ends at the next line.
    const auto name = std::exchange(sent_name_, std::nullopt);
    if (!name) return;
    NameRecvCheck = false;
    if (!IsSuccess) return Print(Msg::NameTaken);

    saved::kPlayerName.Set(*name);
    Print(Msg::NameAccepted);
    ServerNameSend->Hide();
    OpenServerWin();
}

void RankSendWindow::OnSendMsg() {
    if (OfflineCheck->Shown() || !CPacketSender::SEND_END_GAME_REQ(MsgText->Text())) {
        return ShowFailure(Msg::ScoreOffline);
    }
    // The points go as soon as the packet is handed over; no reply is awaited.
    ClearRankPoint();
    Print(Msg::RegisterComplete);
}

void RankSendWindow::ShowFailure(Msg why) {
    FailedScoreText->text = GetMsg(why);
    ServerConnectFailed->Show();
    ServerNameSend->Hide();
    ServerConnect->Hide();
}

void RankSendWindow::ClearRankPoint() {
    PlayDataManager::current->ClearRankPoint();
    node().Hide();
}

void RankSendWindow::ReConnect() { Engine::Get().LoadScene("Lobby"); }

void RankSendWindow::FailedRank() {
    Print(Msg::VersionTooLow);
    // The exchange returns the old value, so only the first call starts the timer.
    if (!std::exchange(store_visit_due_, true)) After("GotoStore", kSecondsBeforeStore, [this] { GotoStore(); });
}

void RankSendWindow::GotoStore() { platform::Get().app.OpenUrl(platform::Get().settings.store.url); }
