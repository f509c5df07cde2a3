/*
 * Checks the conversions from float to int and to text against tables of inputs.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

TEST(Numbers, RoundHalvesToEvenAndStopAtTheLimits) {
    const std::pair<float, int> cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {2.6f, 3}, {3e9f, INT_MAX}, {-INFINITY, INT_MIN}, {NAN, 0}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt(value), rounded) << value;
}

TEST(Numbers, FloatTextHasSevenDigitsAtMost) {
    // In single precision 0.3f * 100 is about 30.000002, which seven digits cut to 30. 1234567
    // just fits, while 1e7f needs eight digits and gets an exponent.
    const std::pair<float, const char*> cases[] = {{0.3f * 100, "30"}, {0.1f, "0.1"},        {1 / 3.0f, "0.3333333"},
                                                   {-0.0f, "0"},       {1234567, "1234567"}, {1e7f, "1E+07"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(FloatText(value), text);
}
