/*
 * Starts the game under different system locales and checks the font face, the first message and
 * the glyphs that the font offers. A new driver is made for each locale, because the face is
 * chosen when the scene's language manager is created.
 */
#include <gmock/gmock.h>

#include <string>
#include <utility>

#include "drive/driver.h"
#include "text/language_mgr.h"

namespace {

TEST(LanguageChoice, TheSystemLanguagePicksTheTableAndTheFontInEveryFormItComesIn) {
    // The region doesn't matter: de_AT gets German, and zh_CN and zh_TW share one table. Locales
    // without a table, pt_BR and C, get English in the default Korean face.
    const struct {
        std::string locale;
        font::Face face;
        std::string start;
    } cases[] = {
        {"ja_JP", font::Face::Japanese, "ゲーム開始"},         {"zh_CN", font::Face::TraditionalChinese, "開始遊戲"},
        {"zh_TW", font::Face::TraditionalChinese, "開始遊戲"}, {"ko_KR", font::Face::Korean, "게임 시작"},
        {"ru_RU", font::Face::Korean, "Начать игру"},          {"de_AT", font::Face::Korean, "Spiel starten"},
        {"pt_BR", font::Face::Korean, "Start Game"},           {"C", font::Face::Korean, "Start Game"},
    };
    for (const auto& [locale, face, start] : cases) {
        Driver driver({.language = locale});
        driver.Load("Logo");
        EXPECT_EQ(LanguageMgr::current->BaseFont, face) << locale;
        EXPECT_EQ(driver.Command("msg 0"), start + "\n") << locale;
        // A player's name may be written in any of the nine languages' scripts.
        for (const char32_t letter : U"AéßñçÀ가あア漢體Жё")
            EXPECT_TRUE(letter == 0 || font::Has(letter)) << locale << " U+" << std::hex << static_cast<int>(letter);
    }
}

}  // namespace
