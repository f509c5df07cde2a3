#include "engine/scene/node.h"
