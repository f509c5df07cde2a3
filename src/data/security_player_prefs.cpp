/*
 * Keeps each value as enciphered text under a hashed name. A setter turns its value into text, and
 * SetSecurityValue adds a checksum, enciphers the result and hands it to the platform's store. A
 * getter goes the other way and falls back to the caller's default when the entry is missing,
 * damaged or not a number of the type asked for. Both directions share the one EntryFormat that
 * Format keeps, so names and ciphers agree.
 */
#include "data/security_player_prefs.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/crypto.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace {

using platform::Aes256Cbc;
using Secrets = platform::Settings::Save;

// Sizes are in bits, as Derive expects; it divides by 8 to get bytes.
constexpr int keySize = Aes256Cbc::kKeyBytes * 8;
constexpr int blockSize = Aes256Cbc::kBlockBytes * 8;
constexpr int kIterations = 1000;

std::string MakeHash(std::string_view text) { return platform::Md5Hex(text); }

std::string Derive(const std::string& password, const Secrets& secrets, int bits) {
    return platform::Pbkdf2Sha1(password, secrets.salt, kIterations, bits / 8);
}

// One derived stream of 48 bytes is cut in two: the first 32 are the key, the last 16 the
// initialization vector. A change to the sizes, the order or the iteration count would make
// existing entries read as damaged.
Aes256Cbc DeriveCipher(const Secrets& secrets) {
    const std::string stream = Derive(secrets.cipher_password, secrets, keySize + blockSize);
    const std::string _keys = stream.substr(0, keySize / 8);
    const std::string _iv = stream.substr(keySize / 8);
    return {_keys, _iv};
}

/// How keys and values look in the store under one set of secrets.
class EntryFormat {
public:
    explicit EntryFormat(const Secrets& secrets)
        : secrets_(secrets),
          _saltForKey(platform::Base64Encode(Derive(secrets.key_password, secrets, blockSize))),
          cipher_(DeriveCipher(secrets)) {}

    bool Uses(const Secrets& secrets) const { return secrets_ == secrets; }

    // The same key must always give the same name, or a stored value would no longer be found.
    std::string Name(std::string_view key) const { return MakeHash(std::string(key) + _saltForKey); }

    // The hash goes in behind the value, so "20" becomes 34 characters before it is enciphered.
    // Decrypt relies on this layout.
    std::string Encrypt(std::string_view value) {
        return platform::Base64Encode(cipher_.Encrypt(std::string(value) + MakeHash(value)));
    }

    /// Nothing unless the entry is whole.
    std::optional<std::string> Decrypt(std::string_view entry) {
        const auto bytes = platform::Base64Decode(entry);
        const auto plain = bytes ? cipher_.Decrypt(*bytes) : std::nullopt;
        // The size is checked first because the subtraction below would wrap around for fewer than
        // 32 characters. Exactly 32 is a whole entry with an empty value.
        if (!plain || plain->size() < _hashLen) return {};
        std::string value = plain->substr(0, plain->size() - _hashLen);
        if (!plain->ends_with(MakeHash(value))) return {};
        return value;
    }

private:
    // An MD5 hash written in hex has 32 characters; this must match what MakeHash returns.
    static constexpr std::size_t _hashLen = 32;

    Secrets secrets_;
    std::string _saltForKey;
    Aes256Cbc cipher_;
};

/// Deriving is slow, so it happens once, and again only for a game with other settings.
EntryFormat& Format() {
    static std::optional<EntryFormat> format;
    const Secrets& secrets = platform::Get().settings.save;
    // A change of settings replaces the object in place, so callers fetch it for each operation
    // and do not hold on to it.
    if (!format || !format->Uses(secrets)) format.emplace(secrets);
    return *format;
}

platform::Preferences& Store() { return platform::Get().prefs; }

// A missing entry, a damaged one and a stored empty text all come back empty, and so all read as
// the default.
std::string GetSecurityValue(std::string_view key) {
    EntryFormat& format = Format();
    const std::string entry = Store().GetString(format.Name(key));
    return entry.empty() ? std::string() : format.Decrypt(entry).value_or(std::string());
}

/// A damaged entry reads as the default, and its bytes go aside before anything takes its place.
void KeepIfDamaged(EntryFormat& format, const std::string& name) {
    // This deciphers the old entry before every write, so a write costs a read as well.
    if (Store().Has(name) && !format.Decrypt(Store().GetString(name))) Store().KeepAside(name);
}

void SetSecurityValue(std::string_view key, std::string_view value) {
    EntryFormat& format = Format();
    const std::string name = format.Name(key);
    KeepIfDamaged(format, name);
    Store().SetString(name, format.Encrypt(value));
}

/// A number may have white space around it and a plus sign.
template <class Number>
Number Parse(std::string_view text, Number fallback) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return fallback;
    text = text.substr(first, text.find_last_not_of(kSpace) + 1 - first);
    // `from_chars` takes no plus sign, so "+5" loses it. "+-5" keeps it and is refused, where
    // removing it would give -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be one number in range: "12x" gives the fallback, and so does
    // 99999999999 read as an `int`. The last test refuses "inf" and "nan", which `from_chars`
    // accepts for a float.
    return error == std::errc() && stop == end && std::isfinite(number) ? number : fallback;
}

}  // namespace

std::string SecurityPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value = GetSecurityValue(key);
    return value.empty() ? std::string(defaultValue) : value;
}

int SecurityPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Parse(GetSecurityValue(key), defaultValue);
}

std::int64_t SecurityPlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    return Parse(GetSecurityValue(key), defaultValue);
}

float SecurityPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    constexpr char kGroupSeparator = ',';
    std::string text = GetSecurityValue(key);
    // Group separators are dropped, so "1,234.5" reads as 1234.5.
    std::erase(text, kGroupSeparator);
    return Parse(text, defaultValue);
}

void SecurityPlayerPrefs::SetString(std::string_view key, std::string_view value) { SetSecurityValue(key, value); }
// An `int` and a long are stored as the same decimal text, so either getter can read them. GetInt
// gives the default for a number too large for it, not a cut-off one.
void SecurityPlayerPrefs::SetInt(std::string_view key, int value) { SetLong(key, value); }
void SecurityPlayerPrefs::SetLong(std::string_view key, std::int64_t value) { SetString(key, std::to_string(value)); }
void SecurityPlayerPrefs::SetFloat(std::string_view key, float value) { SetString(key, FloatText(value)); }

void SecurityPlayerPrefs::DeleteKey(std::string_view key) {
    EntryFormat& format = Format();
    const std::string name = format.Name(key);
    // A damaged entry is put aside here too, since the deletion would lose its bytes.
    KeepIfDamaged(format, name);
    Store().Delete(name);
}
void SecurityPlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void SecurityPlayerPrefs::Save() { Store().Save(); }
