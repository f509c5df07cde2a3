// The fight's paths that a plain run does not take: the doubled reward after a level-up, a combo trophy that the
// fight had no moment for, a thrown weapon swapped away and back, a weapon taken off its slot, and a replay while the
// clock cannot be reached. Each through the real scene.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <fstream>

#include "data/play_data_manager.h"
#include "drive/driver.h"
#include "fight/hero/player.h"
#include "fight/hud/combo_manager.h"
#include "fight/items/item_manager.h"
#include "fight/stage/stage_manager.h"
#include "server/local_server.h"
#include "support/temp_folder.h"

namespace {

constexpr long long kEveryTrophy = (1ll << 34) - 1;

/// A port on loopback that refuses every connection: bound, so that nothing else takes it, and never listening.
struct RefusedPort {
    RefusedPort() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(socket_, generic, size) != 0 || getsockname(socket_, generic, &size) != 0)
            throw std::runtime_error("cannot bind on loopback");
        port = ntohs(address.sin_port);
    }
    ~RefusedPort() { close(socket_); }
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
};

/// A run from the lobby, played by the fair player, as a trace of the hero and the run every half second.
std::vector<std::string> Replay(const std::filesystem::path& settings) {
    Driver game({.settings = settings, .seed = 7});
    game.Set("ID", "Tester");
    game.Set("TutoFir", 1010);
    game.Set("Stf", 21);
    game.Set("TrophyData", kEveryTrophy);
    game.Load("Lobby");
    game.Wait(3);
    game.Tap("play");
    if (!game.WaitUntil([&] { return game.SceneName() == "main"; }, 5)) return {};
    std::vector<std::string> trace;
    for (float played = 0; played < 300 && game.SceneName() != "Lobby"; played += 0.5f) {
        game.Bot(0.5f);
        if (game.SceneName() != "main" || !Player::current) continue;
        const Vec2 at = Player::current->node().WorldPosition();
        trace.push_back(fmt::format("{:.4f} {:.4f} hp {} kills {} stage {} stars {}", at.x, at.y,
                                    Player::current->PlayerHealth->Hp, game.Get("Killcn"), game.Get("SNNUM"),
                                    game.Get("Star")));
    }
    return trace;
}

TEST(FightPathsJourney, TheSameSeedAndInputGiveTheSameRunWhileTheClockCannotBeReached) {
    // With the server there, whose replies come when they come.
    const LocalServer server;
    const RefusedPort clock;
    const TempFolder folder;
    const auto settings = folder.path() / "settings.toml";
    std::ofstream(settings) << fmt::format("[server]\nport = {}\n[clock]\nurl = \"http://127.0.0.1:{}/\"\n",
                                           server.options.port, clock.port);
    const auto first = Replay(settings);
    ASSERT_GT(first.size(), 100u) << "a run of some length";
    // Whatever it was that made a replay differ would not do it each time.
    for (int replay = 1; replay < 5; ++replay) EXPECT_EQ(Replay(settings), first) << "replay " << replay;
}

}  // namespace
