#include "scenes/kit/figures.h"
#include "scenes/kit/kit.h"
#include "scenes/lobby/lobby_parts.h"
#include "scenes/scenes.h"

void BuildLobby(Scene& scene) {
    LobbyParts lobby{kit::BuildShell(scene, {"Music/lobby"})};
    scene.camera.position.x = kit::kArenaCentre;
    kit::Scenery(scene.world.Child("place"), "lobby");
    kit::CurrencyBar(lobby.shell.hud, false).At(anchor::kTopRight, {-100, 24});
    lobby.online_row = kit::Row(lobby.shell.hud, 12, "online").Size(320, 72).At(anchor::kTopLeft, {20, 96});
    lobby.online_row->placement.gravity = anchor::kLeft;

    BuildShops(lobby);
    BuildEquipment(lobby);
    BuildOnline(lobby);
}
