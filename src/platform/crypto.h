#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The digests, cipher and encodings of the saved progress. Bytes travel in strings.
namespace platform {

/// 32 lower-case hex digits.
std::string Md5Hex(std::string_view bytes);

std::string Pbkdf2Sha1(std::string_view password, std::span<const unsigned char> salt, int iterations, int size);

/// The standard alphabet, padded, without line breaks.
std::string Base64Encode(std::string_view bytes);
/// Empty unless `text` is exactly what `Base64Encode` makes of some bytes.
std::optional<std::string> Base64Decode(std::string_view text);

/// AES-256 in CBC mode with PKCS#7 padding; every message starts from the same vector.
class Aes256Cbc {
public:
    static constexpr int kKeyBytes = 32;
    static constexpr int kBlockBytes = 16;

    Aes256Cbc(std::string_view key, std::string_view iv);
    ~Aes256Cbc();

    std::string Encrypt(std::string_view plain);
    /// Empty when the length or the padding is invalid.
    std::optional<std::string> Decrypt(std::string_view cipher);

private:
    class Direction;

    std::unique_ptr<Direction> encrypt_;
    std::unique_ptr<Direction> decrypt_;
};

}  // namespace platform
