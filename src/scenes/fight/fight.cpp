#include "scenes/kit/shell.h"
#include "scenes/scenes.h"

void BuildFight(Scene& scene) {
    kit::BuildShell(scene, {"Music/fight-0", "Music/fight-1", "Music/fight-2"}, kit::PopUp::Floating);
}
