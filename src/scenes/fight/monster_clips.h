#pragma once

#include "engine/animation/animator.h"

/// Key frames for the monsters' figures.
namespace monster_clips {
extern const Clip kCrawl, kFlap, kFall, kAttack, kBump, kVanish, kEmerge;
}
