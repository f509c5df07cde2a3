#pragma once

/// A relic, the lasting equipment of the lobby, is saved as one code: its kind plus 20 times its rarity class.
inline constexpr int kRelicKinds = 20;
inline constexpr int kRelicClasses = 6;
inline constexpr int kRelicKindsPerType = 4;
inline constexpr int kNoRelic = -1;

constexpr int RelicCode(int kind, int rarity) { return kind + rarity * kRelicKinds; }
constexpr int RelicKind(int code) { return code % kRelicKinds; }
constexpr int RelicClass(int code) { return code / kRelicKinds; }
