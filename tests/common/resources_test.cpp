/*
 * Checks that the baked assets hold what the game asks for, by loading scenes, playing clips,
 * finding pictures and building the rooms of the fight. Failed lookups gather in the shared list
 * resources::Missing(), so most tests clear it, make their requests and then expect it to be
 * empty. One test swaps in a cut-down asset folder to see how absent files are reported, and
 * another limits the total size.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "common/sound_manager.h"
#include "data/heroes.h"
#include "data/stage_items.h"
#include "data/trophy_data_info.h"
#include "drive/driver.h"
#include "engine/resources.h"
#include "fight/stage/stage_manager.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace {

// Relic types follow from kinds, as GetEquipType divides the kind by 4: kinds 0 to 19 give types 0
// to 4, hence 20 and 5. These counts are written out here, so they must be raised by hand when
// pictures are added.
constexpr int kChapterCount = 16, kStoryCharacterCount = 18, kRelicKindCount = 20, kRelicTypeCount = 5;
constexpr int kStatLevelTypeCount = 8, kCurrencyIconCount = 2;
const char* const kScenes[] = {"Logo", "Lobby", "main", "Story1"};

// The index pictures.tsv lies at the root of the assets, so its parent is the folder that holds
// them all.
std::filesystem::path AssetFolder() { return std::filesystem::path(resources::File("pictures", ".tsv")).parent_path(); }

TEST(Resources, EverySoundOfEverySceneIsBakedAndPlays) {
    // SDL's silent driver decodes every clip as a sound card would.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Driver driver;
    // Opened after the environment variable is set, since SDL reads the driver's name when its
    // audio starts.
    const AudioDevice device;
    // A set, so a track that several scenes share is played once below.
    std::set<std::string> tracks;
    for (const char* scene : kScenes) {
        driver.Load(scene);
        ASSERT_THAT(SoundManager::current->Tracks(), testing::Not(testing::IsEmpty())) << scene;
        tracks.insert(SoundManager::current->Tracks().begin(), SoundManager::current->Tracks().end());
    }
    EXPECT_THAT(tracks, testing::IsSupersetOf(
                            {"Music/lobby", "Music/story", "Music/fight-0", "Music/fight-1", "Music/fight-2"}));
    // Drops whatever the scene loads recorded, so that the final check speaks for the clips and
    // tracks played from here on.
    resources::Missing().clear();
    EffectVoice voice(0);
    for (const std::string& clip : SoundManager::SoundClipArray) voice.Play(clip);
    MusicPlayer music;
    for (const std::string& track : tracks) {
        music.track = track;
        music.Play();
    }
    EXPECT_THAT(resources::Missing(), testing::IsEmpty());
}

TEST(Resources, EveryNumberedPictureIsBaked) {
    const Driver driver;
    resources::Missing().clear();
    const std::pair<std::string, int> families[] = {
        {"Item/", kStageItemCount},           {"Trophy/", kTrophyCount},
        {"EquipLobby/", kRelicKindCount},     {"EquipType/", kRelicTypeCount},
        {"StateImage/", kStatLevelTypeCount}, {"ETCImage/", kCurrencyIconCount},
    };
    for (const auto& [prefix, count] : families) {
        for (int number = 0; number < count; ++number) Picture::Find(prefix, number);
    }
    // Figures are drawn from several parts, so they are asked for by prefix and must yield at
    // least one part, unlike the single pictures above.
    const std::pair<std::string, int> figures[] = {
        {"Hero/", kHeroCount}, {"Npc/", kStoryCharacterCount}, {"Scenery/", kChapterCount}};
    for (const auto& [prefix, count] : figures) {
        for (int number = 0; number < count; ++number) {
            EXPECT_THAT(Picture::Parts(prefix + std::to_string(number)), testing::Not(testing::IsEmpty()))
                << prefix << number;
        }
    }
    for (const char* place : {"title", "lobby"}) {
        EXPECT_THAT(Picture::Parts(std::string("Scenery/") + place), testing::Not(testing::IsEmpty())) << place;
    }
    EXPECT_THAT(resources::Missing(), testing::IsEmpty());
}

TEST(Resources, EveryMonsterPickupAndRoomOfTheFightIsDrawn) {
    constexpr int kRoomsPerChapter = 4;
    Driver driver;
    driver.Load("main");
    resources::Missing().clear();
    StageManager& stage = *StageManager::current;
    // Spawning a template makes it build its nodes, which is when its pictures are requested.
    for (const auto* templates : {&stage.EnemyArray, &stage.EatItemArray, &stage.StagEndPrefabs}) {
        for (const Template& build : *templates) driver.scene().world.Spawn(build);
    }
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        for (int room = 0; room < kRoomsPerChapter; ++room) {
            EXPECT_TRUE(stage.Room(driver.scene().world.Child("room"), chapter, room)) << chapter << " " << room;
        }
    }
    // An empty array would pass the spawning loop without a single request; the exact count rules
    // that out for the monsters.
    EXPECT_THAT(stage.EnemyArray, testing::SizeIs(38));
    EXPECT_THAT(resources::Missing(), testing::IsEmpty());
}

TEST(Resources, NothingThatTheScenesShowIsMissing) {
    for (const char* scene : kScenes) {
        // A driver for each scene, so that no scene starts from the state that the bot left in the
        // one before.
        Driver driver;
        driver.Load(scene);
        driver.Bot(20);
        EXPECT_THAT(resources::Missing(), testing::IsEmpty()) << scene;
    }
}

TEST(Resources, APictureListedButNotBakedIsLoggedOnceWithItsPath) {
    const Driver driver;
    const std::filesystem::path baked = AssetFolder();
    // Baked assets that list a snail and a crown, and lack the snail's eyes and the crown's file.
    TempFolder assets;
    {
        // The inner block closes the new index, and so flushes it, before resources::Open reads
        // the folder.
        std::ifstream index(baked / "pictures.tsv");
        std::ofstream listed(assets.path() / "pictures.tsv");
        for (std::string line; std::getline(index, line);) {
            // The slash takes in all parts of the snail, while the tab ends the crown's name, so a
            // longer name that starts with "Prop/crown" stays out.
            if (line.starts_with("Monster/snail/") || line.starts_with("Prop/crown\t")) listed << line << '\n';
        }
    }
    std::filesystem::create_directories(assets.path() / "Monster/snail");
    // Three of the four listed parts get a file; the eyes are left out on purpose.
    for (const char* part : {"body", "head", "sway"}) {
        const std::string file = std::string("Monster/snail/") + part + ".png";
        std::filesystem::copy_file(baked / file, assets.path() / file);
    }

    std::vector<std::string> warnings;
    {
        // The capture covers both calls to Open as well as the lookups, so a warning about
        // anything else in between would fail the test too.
        const platform::LogCapture capture([&](platform::LogLevel level, std::string_view line) {
            if (level == platform::LogLevel::Warning) warnings.emplace_back(line);
        });
        resources::Open(assets.path());
        for (int snail = 0; snail < 3; ++snail) {  // Three snails of a wave, each with its crown.
            // A listed part without a file still counts, so the snail has 4 parts although 3 files
            // exist.
            EXPECT_THAT(Picture::Parts("Monster/snail"), testing::SizeIs(4));
            EXPECT_TRUE(Picture::Find("Prop/crown"));
        }
        resources::Open(baked);
    }
    // Three rounds ask for two absent files, six requests in all, yet each file may be reported
    // once.
    EXPECT_THAT(warnings, testing::UnorderedElementsAre(testing::HasSubstr("Monster/snail/eyes"),
                                                        testing::HasSubstr("Prop/crown")));
    EXPECT_THAT(Picture::Parts("Monster/snail"), testing::SizeIs(4));
    EXPECT_THAT(resources::Missing(), testing::IsEmpty()) << "the whole assets have every file";
}

TEST(Resources, TheBakedAssetsStayUnderFortyMegabytes) {
    const Driver driver;
    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(AssetFolder())) {
        if (file.is_regular_file()) bytes += file.file_size();
    }
    // The shift by 20 multiplies by 1,048,576, so the limit is 41,943,040 bytes, and the total
    // must stay below it.
    EXPECT_LT(bytes, 40u << 20);
}

}  // namespace
