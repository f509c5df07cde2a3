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
    thread_local const Handle<EVP_MD_CTX, EVP_MD_CTX_free> context(EVP_MD_CTX_new());

    std::array<unsigned char, 16> digest{};
    Require(md5 && context && EVP_DigestInit_ex2(context.get(), md5.get(), nullptr) &&
                EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) &&
                EVP_DigestFinal_ex(context.get(), digest.data(), nullptr),
            "MD5");

    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex(2 * digest.size(), '\0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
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
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(Out(text), In(bytes), Size(bytes));
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Out(bytes), In(text), Size(text)) != Size(bytes)) return std::nullopt;
    bytes.resize(bytes.size() - text.ends_with("=") - text.ends_with("=="));
    // OpenSSL overlooks padding in the middle and stray bits at the end.
    if (Base64Encode(bytes) != text) return std::nullopt;
    return bytes;
}

/// Keeps its key schedule between messages.
class Aes256Cbc::Direction {
public:
    Direction(std::string_view key, std::string_view iv, bool encrypt) : iv_(iv) {
        static const Handle<EVP_CIPHER, EVP_CIPHER_free> aes(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
        Require(aes && context_ && Size(key) == kKeyBytes && Size(iv) == kBlockBytes &&
                    EVP_CipherInit_ex2(context_.get(), aes.get(), In(key), In(iv), encrypt, nullptr),
                "AES");
    }

    std::optional<std::string> Pass(std::string_view input) {
        constexpr int kSameDirection = -1;
        std::string output(input.size() + kBlockBytes, '\0');
        int body = 0;
        int tail = 0;
        if (!EVP_CipherInit_ex2(context_.get(), nullptr, nullptr, In(iv_), kSameDirection, nullptr) ||
            !EVP_CipherUpdate(context_.get(), Out(output), &body, In(input), Size(input)) ||
            !EVP_CipherFinal_ex(context_.get(), Out(output) + body, &tail)) {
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
