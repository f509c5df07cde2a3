#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>
#include <filesystem>

#include "data/saved.h"
#include "platform/handle.h"
#include "support/headless_services.h"

namespace {

/// A save with a full inventory.
struct FullSave : HeadlessServices {
    FullSave() {
        for (int place = 0; place < 256; ++place) saved::kRelic[place].Set(place % 120);
        saved::kCoin.Set(1250);
        prefs.Commit();
    }
};

/// A veteran's save, three pages on the disk: the story told, a name, coins and gems.
struct VeteranSave : HeadlessServices {
    VeteranSave() {
        saved::kTutorial.Set(saved::kTutorialDoneMarker);
        saved::kStoryFlow.Set(21);
        saved::kPlayerName.Set("Tester");
        saved::kCoin.Set(123456);
        saved::kGem.Set(7890);
        saved::kRelicLevel[0].Set(1);
        prefs.Commit();
    }
};

/// The two digests and the cipher pass that a read cannot do without. `StoreRead` should cost at most three times this.
void StoreBareCrypto(benchmark::State& state) {
    const platform::Handle<EVP_MD, EVP_MD_free> md5(EVP_MD_fetch(nullptr, "MD5", nullptr));
    const platform::Handle<EVP_MD_CTX, EVP_MD_CTX_free> digest(EVP_MD_CTX_new());
    const platform::Handle<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> cipher(EVP_CIPHER_CTX_new());
    std::array<unsigned char, 48> in{};
    std::array<unsigned char, 64> out{};
    EVP_DecryptInit_ex2(cipher.get(), EVP_aes_256_cbc(), in.data(), in.data(), nullptr);
    for ([[maybe_unused]] auto _ : state) {
        for (const std::size_t size : {28, 4}) {
            EVP_DigestInit_ex2(digest.get(), md5.get(), nullptr);
            EVP_DigestUpdate(digest.get(), in.data(), size);
            EVP_DigestFinal_ex(digest.get(), out.data(), nullptr);
        }
        int size = 0;
        EVP_DecryptInit_ex2(cipher.get(), nullptr, nullptr, in.data(), nullptr);
        EVP_DecryptUpdate(cipher.get(), out.data(), &size, in.data(), in.size());
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(StoreBareCrypto);

void StoreRead(benchmark::State& state) {
    const FullSave save;
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(saved::kCoin.Get());
}
BENCHMARK(StoreRead);

void StoreAddAndCommit(benchmark::State& state) {
    FullSave save;
    for ([[maybe_unused]] auto _ : state) {
        saved::kCoin.Add(1);
        save.prefs.Commit();
    }
}
BENCHMARK(StoreAddAndCommit);

/// A purchase's write and its commit, which writes the save whole, on the save that most players have.
void StoreAddAndCommitVeteran(benchmark::State& state) {
    VeteranSave save;
    for ([[maybe_unused]] auto _ : state) {
        saved::kCoin.Add(1);
        save.prefs.Commit();
    }
    constexpr double kPage = 4096;
    state.counters["pages"] = static_cast<double>(std::filesystem::file_size(save.folder.path() / "prefs.db")) / kPage;
}
BENCHMARK(StoreAddAndCommitVeteran);

}  // namespace
