/*
 * Holds the script of the story as constant tables. Small builder functions turn each entry into a
 * page or an end step, and kChapters joins the pages and steps of a chapter to the story flow that
 * plays it. Story fetches a chapter through StoryChapterOf and walks its pages by index, so the
 * order within a table is the order of the taps.
 */
#include <algorithm>

#include "lobby/story/story.h"

namespace {

using Aim = StoryPage::Aim;
using Mark = StoryPage::Mark;
using Do = StoryStep::Do;
// `N` aims at the character selected last, whoever the page names as its speaker.
constexpr Aim P = Aim::Player, N = Aim::Npc, Same = Aim::Same;
// A mark needs its index beside it: `On` and `Off` count in Story's pictures, 0 to 2, while `Npc`
// and `Fade` count in its characters, 0 to 17.
constexpr Mark On = Mark::PictureOn, Off = Mark::PictureOff, Npc = Mark::Npc, Fade = Mark::Fade;

/// A spoken page: the speaker's name and the line are messages.
constexpr StoryPage S(int speaker, int line, Aim aim, Mark mark = Mark::None, int index = 0) {
    // The empty braces leave `literal` empty, which makes ShowPage look up `line` as a message.
    // The values must keep the order of StoryPage's fields.
    return {speaker, line, {}, aim, mark, index};
}
/// A spoken page whose line is said as it stands.
constexpr StoryPage S(int speaker, std::string_view said, Aim aim) { return {speaker, 0, said, aim}; }
/// A page that only shows a picture.
constexpr StoryPage Picture(int index) { return {0, 0, {}, Same, On, index}; }

constexpr StoryStep Flow(int flow) { return {Do::Flow, flow}; }
constexpr StoryStep Coin(int coins) { return {Do::Coin, coins}; }
constexpr StoryStep Gem(int gems) { return {Do::Gem, gems}; }
constexpr StoryStep AllClear() { return {Do::AllClear}; }
// The 0 fills `value`, since `scene` is the third field. The view does not own its text, so it has
// to be given a string that outlives the table, such as a literal.
constexpr StoryStep Load(std::string_view scene) { return {Do::Load, 0, scene}; }

constexpr StoryPage kHallOfDoors[] = {S(157, 159, N), S(158, 160, P),    S(157, 171, N),    S(158, "...", P),
                                      S(157, 161, N), S(157, 162, N),    S(157, 163, Same), S(158, 164, P),
                                      S(157, 165, N), S(157, 166, Same), Picture(0),        S(158, 167, P, Off, 0),
                                      S(170, 168, N), S(170, 169, Same)};
constexpr StoryStep kHallOfDoorsEnd[] = {AllClear(), Load("main")};

constexpr StoryPage kTwelveCrowns[] = {S(170, 172, N),         S(158, 173, P), S(170, 174, N), Picture(1),
                                       S(158, 175, P, Off, 1), S(170, 176, N), S(170, 177, N), S(170, 178, N, On, 2),
                                       S(170, 179, N, Off, 2), S(158, 180, P), S(170, 181, N)};
// The flow is set before the scene is loaded, so a Story enabled afterwards finds flow 2 and plays
// the next chapter. The purse steps only raise: 120 coins become 300, but 900 stay 900.
constexpr StoryStep kTwelveCrownsEnd[] = {Flow(2), Coin(300), Gem(1500), Load("Story1")};

// The speaker changes from 189 to 82 without a mark, so only the name changes; the figure and the
// camera stay with character 1.
constexpr StoryPage kHammerAndTongs[] = {S(189, 190, N), S(158, 191, P), S(189, 192, N), S(158, 193, P), S(82, 194, N),
                                         S(158, 195, P), S(82, 196, N),  S(82, 197, N),  S(158, 198, P), S(82, 199, N),
                                         S(158, 200, P), S(82, 201, N),  S(82, 202, N),  S(158, 203, P), S(82, 204, N)};
// No chapter has flow 3, so StoryChapterOf gives null until the flow moves on. Flows 6, 9 and 21,
// set by other end lists, are gaps of the same kind.
constexpr StoryStep kHammerAndTongsEnd[] = {Flow(3), Load("Lobby")};

constexpr StoryPage kSlowSurrender[] = {S(205, 206, N), S(158, 207, P), S(205, 208, N), S(158, 209, P),
                                        S(205, 210, N), S(205, 211, N), S(158, 212, P), S(205, 213, N),
                                        S(158, 214, P), S(205, 215, N), S(158, 216, P), S(158, 217, P)};
constexpr StoryStep kSlowSurrenderEnd[] = {Flow(5), Load("Story1")};

constexpr StoryPage kHeroesGuild[] = {S(218, 219, N), S(158, 220, P), S(218, 221, N), S(158, 222, P), S(218, 223, N),
                                      S(158, 224, P), S(218, 225, N), S(158, 226, P), S(218, 227, N)};
constexpr StoryStep kHeroesGuildEnd[] = {Flow(6), Load("main")};

constexpr StoryPage kBigHead[] = {S(228, 229, N), S(228, 230, N), S(158, 231, P), S(228, 232, N), S(228, 233, N),
                                  S(158, 234, P), S(228, 235, N), S(158, 236, P), S(228, 237, N), S(228, 238, N),
                                  S(228, 239, N), S(158, 240, P), S(228, 241, N)};
constexpr StoryStep kBigHeadEnd[] = {Flow(8), Load("story1")};

// Message 145 serves twice: as the speaker's name on the first page and as the chapter's title in
// kChapters.
constexpr StoryPage kFeatheredStranger[] = {S(145, 242, N), S(158, 243, P), S(43, 244, N),  S(158, 245, P),
                                            S(43, 246, N),  S(158, 247, P), S(43, 248, N),  S(158, 249, P),
                                            S(43, 250, N),  S(43, 251, N),  S(158, 252, P), S(43, 253, N)};
constexpr StoryStep kFeatheredStrangerEnd[] = {Flow(9), Load("main")};

constexpr StoryPage kBadNeighbors[] = {S(254, 256, N),         S(158, 257, P),         S(254, 258, N),
                                       S(158, 259, P),         S(254, 260, N),         S(254, 261, N),
                                       S(158, 262, P),         S(255, 263, N, Npc, 8), S(255, 264, N),
                                       S(254, 265, N, Npc, 7), S(255, 266, N, Npc, 8)};

constexpr StoryPage kStickyEnd[] = {S(255, 268, N),         S(255, 269, N),         S(255, 270, N),
                                    S(267, 271, N, Npc, 9), S(255, 272, N, Npc, 8), S(255, 273, N, Fade, 8),
                                    S(267, 274, N, Npc, 9), S(267, 275, N),         S(267, 276, N),
                                    S(158, 277, P),         S(267, 278, N),         S(158, 279, P)};

// From here to kKnocking, the figure that a chapter brings in for good is the one that opens the
// next: 10 enters here and is the first character of kMonkeyBusiness. A changed index has to be
// changed in the next row of kChapters and in that chapter's `Fade` as well.
constexpr StoryPage kMissingWax[] = {S(267, 281, N),          S(267, 282, N), S(267, 283, N, Fade, 9),
                                     S(280, 284, N, Npc, 10), S(280, 285, N), S(158, 286, P),
                                     S(40, 287, N, Npc, 0),   S(158, 288, P), S(158, 289, N)};

constexpr StoryPage kMonkeyBusiness[] = {S(280, 291, N),          S(290, 292, N, Npc, 11), S(290, 293, N),
                                         S(280, 294, N, Npc, 10), S(280, 295, N),          S(280, 296, N, Fade, 10),
                                         S(290, 297, N, Npc, 11), S(158, 298, P),          S(290, 299, N)};

constexpr StoryPage kNoWayHome[] = {S(290, 301, N), S(290, 302, N, Fade, 11), S(300, 303, N, Npc, 12), S(300, 304, N),
                                    S(300, 305, N), S(158, 306, P),           S(300, 307, N),          S(158, 308, P)};

// Character 0 speaks one line between the exit of 12 and the entrance of 13. It gets no `Fade`, so
// it remains on stage beside 13.
constexpr StoryPage kViewFromAbove[] = {S(300, 310, N),          S(300, 311, N),           S(158, 312, P),
                                        S(300, 313, N),          S(300, 314, N, Fade, 12), S(40, 315, N, Npc, 0),
                                        S(309, 316, N, Npc, 13), S(309, 317, N),           S(309, 318, N)};

constexpr StoryPage kBareBones[] = {S(309, 320, N),          S(158, 321, P),          S(309, 322, N),
                                    S(158, 323, P),          S(309, 324, N),          S(309, 325, N),
                                    S(319, 326, N, Npc, 14), S(309, 327, N, Npc, 13), S(309, 328, N, Fade, 13),
                                    S(158, 329, P),          S(319, 330, N, Npc, 14), S(40, 331, N, Npc, 0)};

constexpr StoryPage kOutOfTheWater[] = {S(319, 333, N), S(319, 334, N),          S(319, 335, N, Fade, 14),
                                        S(158, 336, P), S(332, 337, N, Npc, 15), S(332, 338, N),
                                        S(158, 339, P), S(332, 340, N),          S(332, 341, N)};

constexpr StoryPage kKnocking[] = {S(332, 343, N),          S(332, 344, N), S(332, 345, N), S(332, 346, N, Fade, 15),
                                   S(342, 347, N, Npc, 16), S(158, 348, P), S(342, 349, N), S(158, 350, P)};

// Shared by the nine chapters of flows 10 to 18. It has no Flow step, so these chapters leave the
// story flow as it is, and the same chapter is found again until something else moves it.
constexpr StoryStep kToTheFight[] = {Load("main")};

constexpr StoryPage kNutshell[] = {S(342, 351, N), S(158, 352, P), S(342, 353, N),    S(158, 354, P), S(342, 355, N),
                                   S(158, 356, P), S(342, 357, N), S(158, "!!!?", P), S(342, 358, N), S(158, 359, P)};
// Flow 20 belongs to kDoorkeeper, so these two chapters follow each other directly.
constexpr StoryStep kNutshellEnd[] = {Flow(20), Load("story1")};

// Opens with character 0 again, as the first chapter did, and replaces it with 17 from the fourth
// page on.
constexpr StoryPage kDoorkeeper[] = {S(157, 360, N), S(158, 361, P), S(157, 362, N, Fade, 0), S(156, 363, N, Npc, 17),
                                     S(156, 364, N), S(156, 365, N), S(156, 366, N),          S(156, 367, N),
                                     S(158, 368, P), S(156, 369, N), S(158, "!!!?", P),       S(156, 370, N),
                                     S(156, 371, N), S(156, 372, N), S(156, 373, N)};
constexpr StoryStep kDoorkeeperEnd[] = {Load("main"), Flow(21)};

// Each row gives flow, title, first character, backdrop, pages and end steps. The flow is the key
// and must be unique, since a search stops at the first match; it is not the row number, as the
// fourth row has flow 4 and the sixth flow 7.
constexpr StoryChapter kChapters[] = {
    {0, 139, 0, 100, kHallOfDoors, kHallOfDoorsEnd},
    {1, 140, 0, 100, kTwelveCrowns, kTwelveCrownsEnd},
    {2, 141, 1, 100, kHammerAndTongs, kHammerAndTongsEnd},
    {4, 142, 2, 0, kSlowSurrender, kSlowSurrenderEnd},
    {5, 143, 5, 0, kHeroesGuild, kHeroesGuildEnd},
    {7, 144, 3, 1, kBigHead, kBigHeadEnd},
    {8, 145, 4, 2, kFeatheredStranger, kFeatheredStrangerEnd},
    {10, 146, 7, 3, kBadNeighbors, kToTheFight},
    {11, 147, 8, 4, kStickyEnd, kToTheFight},
    {12, 148, 9, 5, kMissingWax, kToTheFight},
    {13, 149, 10, 6, kMonkeyBusiness, kToTheFight},
    {14, 150, 11, 7, kNoWayHome, kToTheFight},
    {15, 151, 12, 8, kViewFromAbove, kToTheFight},
    {16, 152, 13, 8, kBareBones, kToTheFight},
    {17, 153, 14, 9, kOutOfTheWater, kToTheFight},
    {18, 154, 15, 10, kKnocking, kToTheFight},
    {19, 155, 16, 11, kNutshell, kNutshellEnd},
    {20, 156, 0, 12, kDoorkeeper, kDoorkeeperEnd},
};

}  // namespace

// The span and the pointers below refer to constant data that lasts as long as the program, so
// callers may keep them.
std::span<const StoryChapter> StoryChapters() { return kChapters; }

// Flow 5 finds the row with title 143, while flow 3 has no row and gives null, so a caller has to
// test the result before using it.
const StoryChapter* StoryChapterOf(int flow) {
    const auto found = std::ranges::find(kChapters, flow, &StoryChapter::flow);
    // The end position refers to no row, so it is ruled out before the iterator is turned into a
    // pointer.
    return found == std::end(kChapters) ? nullptr : &*found;
}
