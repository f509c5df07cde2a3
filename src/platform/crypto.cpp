/*
 * Wraps OpenSSL for MD5, PBKDF2, AES and Base64 encoding, and decodes Base64 with a table of its
 * own. Output strings get their full size first, since the library writes straight into them.
 * Failures take two ways: Require throws when a digest, a derivation or the cipher's setup fails,
 * while malformed input to a decoder or to Decrypt gives an empty optional. The cipher holds one
 * Direction for each way, and both run the same Pass.
 */
#include "platform/crypto.h"

#include <fmt/core.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <stdexcept>

#include "platform/handle.h"

namespace platform {
namespace {

const unsigned char* In(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }
int Size(std::string_view bytes) { return static_cast<int>(bytes.size()); }

void Require(bool succeeded, std::string_view algorithm) {
    if (!succeeded) throw std::runtime_error(fmt::format("OpenSSL failed at {}", algorithm));
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    // Fetching an algorithm costs more than digesting a short text.
    static const Handle<EVP_MD, EVP_MD_free> md5(EVP_MD_fetch(nullptr, "MD5", nullptr));
    // A context holds the state of a running digest, so each thread has its own; the fetched
    // algorithm is only read and can be shared.
    thread_local const Handle<EVP_MD_CTX, EVP_MD_CTX_free> context(EVP_MD_CTX_new());

    std::array<unsigned char, 16> digest{};
    Require(md5 && context && EVP_DigestInit_ex2(context.get(), md5.get(), nullptr) &&
                EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) &&
                EVP_DigestFinal_ex(context.get(), digest.data(), nullptr),
            "MD5");

    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex(2 * digest.size(), '\0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // The high half comes first: 0xa7 is 167, 167 / 16 = 10 gives 'a' and 167 % 16 = 7 gives
        // '7'.
        hex[2 * i] = kDigits[digest[i] / 16];
        hex[2 * i + 1] = kDigits[digest[i] % 16];
    }
    return hex;
}

std::string Pbkdf2Sha1(std::string_view password, std::span<const unsigned char> salt, int iterations, int size) {
    std::string derived(size, '\0');
    Require(PKCS5_PBKDF2_HMAC_SHA1(password.data(), Size(password), salt.data(), static_cast<int>(salt.size()),
                                   iterations, size, Out(derived)),
            "PBKDF2");
    return derived;
}

std::string Base64Encode(std::string_view bytes) {
    // Every started group of three bytes takes four digits: 4 bytes give (4 + 2) / 3 * 4 = 8.
    // EVP_EncodeBlock adds a null, which falls on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(Out(text), In(bytes), Size(bytes));
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // Strict and in one pass: padding only at the end, and no stray bits in the last digit.
    static constexpr auto kValues = [] {
        std::array<int, 256> values{};
        // Whatever is outside the alphabet stays -1, '=' included, so padding in the wrong place
        // is refused as a bad digit.
        values.fill(-1);
        constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (std::size_t i = 0; i < kDigits.size(); ++i)
            values[static_cast<unsigned char>(kDigits[i])] = static_cast<int>(i);
        return values;
    }();
    if (text.size() % 4 != 0) return std::nullopt;
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    std::string bytes(text.size() / 4 * 3 - padding, '\0');
    const auto digit = [&](std::size_t at) { return kValues[static_cast<unsigned char>(text[at])]; };
    std::size_t in = 0, out = 0;
    // A padded last group is left for the code below: of 8 characters with two of padding 6 count,
    // so the loop stops after the first four.
    for (; in + 4 <= text.size() - padding; in += 4, out += 3) {
        const int a = digit(in), b = digit(in + 1), c = digit(in + 2), d = digit(in + 3);
        if ((a | b | c | d) < 0) return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
        bytes[out] = static_cast<char>(bits >> 16);
        bytes[out + 1] = static_cast<char>(bits >> 8 & 0xff);
        bytes[out + 2] = static_cast<char>(bits & 0xff);
    }
    if (padding == 0) return bytes;
    const int a = digit(in), b = digit(in + 1), c = padding == 1 ? digit(in + 2) : 0;
    // The last digit has bits that fit in no byte, four with "==" and two with "=". "QQ==" passes,
    // as Q is 16 and 16 & 0xf is 0; "QR==" would give the same byte, but R is 17 and leaves a 1.
    if ((a | b | c) < 0 || (padding == 2 ? b & 0xf : c & 0x3) != 0) return std::nullopt;
    bytes[out] = static_cast<char>(a << 2 | b >> 4);
    if (padding == 1) bytes[out + 1] = static_cast<char>((b & 0xf) << 4 | c >> 2);
    return bytes;
}

/// Keeps its key schedule between messages.
class Aes256Cbc::Direction {
public:
    Direction(std::string_view key, std::string_view iv, bool encrypt) : iv_(iv) {
        static const Handle<EVP_CIPHER, EVP_CIPHER_free> aes(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
        // OpenSSL gets bare pointers and reads 32 and 16 bytes from them, so the sizes must be
        // checked before the call.
        Require(aes && context_ && Size(key) == kKeyBytes && Size(iv) == kBlockBytes &&
                    EVP_CipherInit_ex2(context_.get(), aes.get(), In(key), In(iv), encrypt, nullptr),
                "AES");
    }

    std::optional<std::string> Pass(std::string_view input) {
        constexpr int kSameDirection = -1;
        // Padding adds up to one block: 16 bytes of plain text become 32.
        std::string output(input.size() + kBlockBytes, '\0');
        int body = 0;
        int tail = 0;
        // Setting only the vector keeps the key but restarts the chain, which would otherwise go
        // on from the previous message. The context changes with each pass, so two threads must
        // not share it unguarded.
        if (!EVP_CipherInit_ex2(context_.get(), nullptr, nullptr, In(iv_), kSameDirection, nullptr) ||
            !EVP_CipherUpdate(context_.get(), Out(output), &body, In(input), Size(input)) ||
            !EVP_CipherFinal_ex(context_.get(), Out(output) + body, &tail)) {
            // The error queue belongs to the thread, and entries left in it could be taken for
            // failures of a later call.
            ERR_clear_error();
            return std::nullopt;
        }
        output.resize(body + tail);
        return output;
    }

private:
    std::string iv_;
    Handle<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context_{EVP_CIPHER_CTX_new()};
};

Aes256Cbc::Aes256Cbc(std::string_view key, std::string_view iv)
    : encrypt_(std::make_unique<Direction>(key, iv, true)), decrypt_(std::make_unique<Direction>(key, iv, false)) {}

Aes256Cbc::~Aes256Cbc() = default;

std::string Aes256Cbc::Encrypt(std::string_view plain) { return encrypt_->Pass(plain).value(); }
std::optional<std::string> Aes256Cbc::Decrypt(std::string_view cipher) { return decrypt_->Pass(cipher); }

}  // namespace platform
