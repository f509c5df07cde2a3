/*
 * Builds constant animation clips, each a length, a loop flag and a list of tracks that name a
 * part of the figure, a channel and its keys. Key times run from 0 to 1 whatever the clip's
 * length, so changing a length stretches the whole move.
 */
#include "scenes/fight/monster_clips.h"

namespace monster_clips {
namespace {

using enum Channel;

// The value leaves `rest`, peaks at 0.45 and is back at `rest` by 1, so a looping clip joins up
// without a jump.
Track Beat(std::string_view part, Channel channel, float rest, float peak) {
    return {part, channel, {{0, rest}, {0.45f, peak}, {1, rest}}};
}

}  // namespace

const Clip kCrawl{0.8f,
                  true,
                  {Beat("body", ScaleX, 0.94f, 1.08f), Beat("body", ScaleY, 1.06f, 0.92f), Beat("head", Angle, -4, 5),
                   Beat("sway", Angle, -10, 10), Beat("tail", Angle, -6, 6)}};
const Clip kFlap{0.36f,
                 true,
                 {Beat("wing-front", Angle, 26, -30), Beat("wing-back", Angle, -26, 30), Beat("body", Y, 0, 5),
                  Beat("tail", Angle, -8, 8), Beat("sway", Angle, -8, 8)}};
const Clip kFall{0.3f,
                 false,
                 {{"body", Angle, {{0, 0}, {1, 12}}},
                  {"leg-front", Angle, {{0, 40}, {1, -10}}},
                  {"leg-back", Angle, {{0, -35}, {1, 10}}}}};
const Clip kAttack{0.6f,
                   false,
                   {{"body", Angle, {{0, 0}, {0.4f, -12}, {0.55f, 10}, {1, 0}}},
                    {"head", Angle, {{0, 0}, {0.4f, -14}, {0.55f, 8}, {1, 0}}},
                    Beat("jaw", Angle, 0, 28),
                    Beat("arm-front", Angle, 0, -60),
                    Beat("body", ScaleY, 1, 1.1f)}};
const Clip kBump{
    0.4f, false, {Beat("body", ScaleX, 1, 0.8f), Beat("body", ScaleY, 1, 1.12f), Beat("head", Angle, 0, -18)}};
// Alpha stays at 0 from 0.13 to 0.55 of the 2.3 length, about 0.3 to 1.27, and is back at 1 by the
// end.
const Clip kVanish{2.3f,
                   false,
                   {{"figure", ScaleY, {{0, 1}, {0.13f, 0.1f}, {0.8f, 0.1f}, {1, 1}}},
                    {"figure", Alpha, {{0, 1}, {0.13f, 0}, {0.55f, 0}, {0.8f, 0.6f}, {1, 1}}}}};
const Clip kEmerge{0.8f, false, {{"", Scale, {{0, 0.1f}, {0.7f, 1.08f}, {1, 1}}}}};

}  // namespace monster_clips
