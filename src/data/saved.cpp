/*
 * Turns the typed keys of `saved` into calls to SecurityPlayerPrefs. Nothing is cached, so Add,
 * Insert and Erase read the store before they write.
 */
#include "data/saved.h"

#include "data/security_player_prefs.h"
#include "platform/numbers.h"

namespace saved {
namespace {

constexpr int kBitCount = 64;

// The shift is unsigned so that bit 63 can be used. Index 65 shares bit 1, and a negative index
// gives an empty mask, which Has never finds.
std::int64_t Mask(int index) {
    return index < 0 ? 0 : static_cast<std::int64_t>(std::uint64_t{1} << (index % kBitCount));
}

}  // namespace

// `kSkinLevel[3]` is stored under "SkinLevel3"; a key without an index is its bare name.
std::string Int::Key() const { return index ? std::string(name) + std::to_string(*index) : std::string(name); }
int Int::Get() const { return SecurityPlayerPrefs::GetInt(Key(), fallback); }
void Int::Set(int value) const { SecurityPlayerPrefs::SetInt(Key(), value); }
void Int::Add(int amount) const { Set(SaturatingAdd(Get(), amount)); }

std::int64_t Bits::Get() const { return SecurityPlayerPrefs::GetLong(name, fallback); }
void Bits::Set(std::int64_t bits) const { SecurityPlayerPrefs::SetLong(name, bits); }
bool Bits::Has(int index) const { return (Get() & Mask(index)) != 0; }

bool Bits::Insert(int index) const {
    if (index < 0 || Has(index)) return false;
    Set(Get() | Mask(index));
    return true;
}

void Bits::Erase(int index) const {
    // The exclusive or clears the bit only because Has found it set; otherwise it would set it.
    if (Has(index)) Set(Get() ^ Mask(index));
}

float Float::Get() const { return SecurityPlayerPrefs::GetFloat(name, fallback); }
void Float::Set(float value) const { SecurityPlayerPrefs::SetFloat(name, value); }

std::string Text::Get() const { return SecurityPlayerPrefs::GetString(name, fallback); }
void Text::Set(std::string_view value) const { SecurityPlayerPrefs::SetString(name, value); }

}  // namespace saved
