#include "platform/crypto.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, DecodesOnlyTheOneSpellingOfEachText) {
    const std::pair<const char*, const char*> good[] = {{"", ""},        {"Zg==", "f"},        {"Zm8=", "fo"},
                                                        {"Zm9v", "foo"}, {"Zm9vYg==", "foob"}, {"+/8=", "\xfb\xff"}};
    for (const auto& [text, bytes] : good) {
        EXPECT_EQ(platform::Base64Decode(text), bytes) << text;
        EXPECT_EQ(platform::Base64Encode(bytes), text);
    }
    // Bad lengths, padding in the middle, stray bits in the last digit, foreign characters.
    for (const char* text : {"Zg=", "Zm9", "Z===", "====", "Zg==Zg==", "Zh==", "Zm9=", "Zm9v\n", "Zm-v", "Zm9v===="}) {
        EXPECT_EQ(platform::Base64Decode(text), std::nullopt) << text;
    }
}

}  // namespace
