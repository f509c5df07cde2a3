#include "scenes/kit/shell.h"
#include "scenes/scenes.h"

void BuildStory(Scene& scene) { kit::BuildShell(scene, {"Music/story"}); }
