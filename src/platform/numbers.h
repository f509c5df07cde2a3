#pragma once

#include <string>

/// The nearest integer, halves to even. It stops at the limits of `int`, and what is no number gives 0.
int RoundToInt(float value);

/// At most 7 significant digits, with a decimal point whatever the locale: "0.3", "70", "1E+07".
std::string FloatText(float value);

/// Arithmetic that stops at the limits of `int` where it would wrap.
int SaturatingAdd(int a, int b);
int SaturatingSubtract(int a, int b);
int SaturatingMultiply(int a, int b);
