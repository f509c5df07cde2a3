// Feeds a server's raw bytes through the reassembler to the reply handler, in a bare lobby with a real store.
//   cmake --preset fuzz && cmake --build --preset fuzz && build/fuzz/bin/reply_fuzzer -max_total_time=600

#include <climits>
#include <cstdio>

#include "data/play_data_manager.h"
#include "data/saved.h"
#include "engine/engine.h"
#include "net/protocol/player_text.h"
#include "net/ranking/account_transfer.h"
#include "net/ranking/lobby_rank_window.h"
#include "net/ranking/network_manager.h"
#include "net/ranking/rank_send_window.h"
#include "net/ranking/rank_title.h"
#include "net/tidewire/message_resolver.h"
#include "platform/log.h"
#include "support/headless_services.h"
#include "text/msg_printer.h"

namespace {

void Require(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "%s\n", std::string(what).c_str());
    std::abort();
}

void BuildBareLobby(Scene& scene) {
    Node& root = scene.canvas;
    const auto label = [&]() -> Label& { return root.Child().Add<Label>(); };
    root.Add<PlayDataManager>();
    auto& printer = root.Add<MsgPrinter>();
    printer.MsgObj = root.Child();
    printer.MsgText = label();

    auto& window = root.Add<LobbyRankWindow>();
    window.NoScoresHint = window.BackBtn = window.SavePanel = window.CodePanel = root.Child();
    window.Codetext = label();
    for (int slot = 0; slot <= GameServer::kListRows; ++slot) {
        auto& row = root.Child().Add<RankContantUI>();
        row.NameText = label();
        row.RatingText = label();
        row.MsgText = label();
        window.UiArray.emplace_back(row);
    }
    window.NearUiArray = window.UiArray;

    auto& title = root.Add<CRankTitle>();
    title.Enable(false);  // It must not connect.
    title.RankText = label();
    title.RankLobbyWin = window;
    title.RankSendWin = root.Child().Hide().Add<RankSendWindow>();
}

struct Harness : HeadlessServices {
    Harness() {
        for (const char* name : {"Lobby", "Logo"}) engine.AddScene(name, BuildBareLobby);
    }

    platform::LogCapture log{[](auto level, auto line) { Require(level != platform::LogLevel::Error, line); }};
    Engine engine;
};

}  // namespace

/// The first byte says whether every request is outstanding, and how long the chunks of the stream after it are.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using GameServer::PROTOCOL;
    static Harness harness;
    if (size == 0) return 0;
    const bool outstanding = data[0] & 1;
    const std::size_t chunk_size = 1 + (data[0] >> 1) * 8;

    // Near the limit, so that a grant could pass it.
    constexpr int kCoins = INT_MAX - 1000, kGems = 1000, kAccount = 7;
    harness.prefs.DeleteAll();
    harness.prefs.SetInt("canary", 1);
    saved::kCoin.Set(kCoins);
    saved::kGem.Set(kGems);
    saved::kAccountNumber.Set(kAccount);
    harness.engine.LoadScene("Lobby");
    harness.engine.Step(0);
    auto& title = *harness.engine.scene()->canvas.Get<CRankTitle>();
    harness.engine.scene()->Build([&] { title.network_manager = title.node().Add<CNetworkManager>(); });
    auto& window = *title.RankLobbyWin;
    window.AwaitsSaveCode = window.IsLoadSend = outstanding;
    if (outstanding) {
        for (const auto id : {PROTOCOL::FIRST_SN_REQ, PROTOCOL::REWARD_REQ, PROTOCOL::COUPON_REQ}) {
            title.network_manager->Awaits(id);
        }
    }

    Tidewire::CMessageResolver resolver;
    const auto deliver = [&](Tidewire::Const<Tidewire::FrameBuffer> frame) {
        Tidewire::CPacket packet(frame.Value);
        title.on_recv(packet);
    };
    for (std::size_t at = 1; at < size; at += chunk_size) {
        if (!resolver.on_receive({data + at, std::min(chunk_size, size - at)}, deliver)) break;
    }

    Require(outstanding || harness.prefs.Has("canary"), "progress was wiped unasked");
    if (harness.prefs.Has("canary")) {  // Nothing replaced the progress, so it can only have grown.
        Require(saved::kCoin.Get() >= kCoins && saved::kGem.Get() >= kGems, "a grant took something away");
        Require(outstanding || (saved::kCoin.Get() == kCoins && saved::kGem.Get() == kGems &&
                                saved::kAccountNumber.Get() == kAccount && saved::kCouponUsed.IsDefault()),
                "something was granted unasked");
    }
    // A wipe leaves no account, and the defaults with an account are a new player's.
    Require(harness.prefs.Has("canary") || saved::kAccountNumber.Get() <= 0 || IsReachable(RecordOfProgress()),
            "a load took progress that no player can have");
    for (const auto& row : window.UiArray) {
        const std::string shown = row->NameText->text + row->MsgText->text;
        Require(shown == GameServer::PlainLine(shown), "a row is not one valid line");
    }
    return 0;
}
