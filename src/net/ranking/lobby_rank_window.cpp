#include "net/ranking/lobby_rank_window.h"

#include <charconv>
#include <utility>

#include "data/play_data_manager.h"
#include "engine/scene/scene.h"
#include "net/ranking/account_transfer.h"
#include "net/ranking/packet_sender.h"
#include "platform/log.h"
#include "text/msg_printer.h"

namespace {

constexpr float kSecondsToNoteTheCode = 8;

void PrintConnectionFailed() { MsgPrinter::current->PrintMsg(Msg::ConnectionFailed); }

}  // namespace

int ParseTransferCode(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    int code = 0;
    const char* end = text.data() + text.size();
    return std::from_chars(text.data(), end, code).ptr == end ? code : 0;
}

void SaveGuard::Disabled() {
    if (!node().scene().Unloading() && !back_button_->Shown()) node().Show();
}

void LobbyRankWindow::Created() {
    if (current) return platform::Log("Not Single LobbyRankWindow");
    current = *this;
}

// The device keeps its progress until a code has been shown, so a code that comes after the window closed is dropped.
// A load that comes after it closed is dropped too: within the server's grace the code loads again.
void LobbyRankWindow::Disabled() {
    if (node().scene().Unloading()) return;
    if (std::exchange(AwaitsSaveCode, false)) {
        platform::Log("The window closed before the transfer code came; the progress stays on the device.");
    }
    if (std::exchange(IsLoadSend, false)) {
        ++given_up_loads_;
        platform::Log("The window closed before the load came; the progress on the device stays as it is.");
    }
}

bool LobbyRankWindow::TakeLoadReply() {
    if (given_up_loads_ > 0) {
        --given_up_loads_;
        return false;
    }
    return std::exchange(IsLoadSend, false);
}

void LobbyRankWindow::CharacterSave() {
    if (ServerOfflineText->Shown()) return PrintConnectionFailed();
    if (SaveSend) return;
    // Sent, it would wipe the device for a code that no game can load; it may also not fit a frame.
    if (!IsReachable(RecordOfProgress())) return MsgPrinter::current->PrintMsg(Msg::TransferImpossible);
    if (!CPacketSender::SEND_SAVE_USER_REQ()) return PrintConnectionFailed();
    SaveSend = AwaitsSaveCode = true;
    if (SaveBtn) SaveBtn->SetInteractable(false);
}

void LobbyRankWindow::RecvSaveCode(int code) {
    AwaitsSaveCode = false;
    BackBtn->Hide();
    Codetext->text = std::to_string(code);
    SavePanel->Hide();
    CodePanel->Show();
    After("WaitActive", kSecondsToNoteTheCode, [this] { WaitActive(); });
}

/// The save stays outstanding while the window is open, since its code may yet be among the messages that arrived
/// before the end.
void LobbyRankWindow::OnConnectionLost() {
    given_up_loads_ = 0;  // Their replies will never come now.
    if (AwaitsSaveCode) PrintConnectionFailed();
    if (SaveBtn) SaveBtn->SetInteractable(true);  // Now it says that the game is offline.
}

void LobbyRankWindow::SaveCodeLoad() {
    if (ServerOfflineText->Shown()) return PrintConnectionFailed();
    if (IsLoadSend) return;
    IsLoadSend = CPacketSender::SEND_LOAD_USER_REQ(ParseTransferCode(LoadCodetext->Text()));
    if (!IsLoadSend) PrintConnectionFailed();
}

void LobbyRankWindow::SendRankRewardCheck() {
    if (!std::exchange(RewardSendFirst, true)) CPacketSender::SEND_REWARD_REQ();
}

void LobbyRankWindow::SetRankActive() {
    if (!std::exchange(RankListSend, true)) CPacketSender::SEND_RANK_LIST_REQ();
    OnClickUI(kTopPage);
}

void LobbyRankWindow::SetNearRankActive() {
    if (!std::exchange(RankNearListSend, true)) CPacketSender::SEND_RANK_NEAR_LIST_REQ();
    OnClickUI(kNearPage);
}

void LobbyRankWindow::OnClickUI(int Index) {
    for (const auto& page : UIButtonArray) page->Hide();
    UIButtonArray.at(Index)->Show();
}

void LobbyRankWindow::EndGame() { PlayDataManager::current->EndApplication(); }

void LobbyRankWindow::ClearRank() {
    Clear(UiArray);
    NoScoresHint->Show();
}

void LobbyRankWindow::SetOther(int index, int Rank, const GameServer::RankRow& row) {
    Fill(UiArray, index, Rank, row);
    NoScoresHint->Hide();
}

void LobbyRankWindow::Clear(const Rows& rows) {
    for (const auto& row : rows) row->node().Hide();
}

void LobbyRankWindow::Fill(const Rows& rows, int slot, int rank, const GameServer::RankRow& row) {
    if (slot >= std::ssize(rows)) return;
    rows[slot]->SetRankContant(rank, row.name, row.rating, row.message);
    rows[slot]->node().Show();
}
