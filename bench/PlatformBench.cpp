/*
 * Times the text work behind saving and loading: encryption with Base64, the reverse, plain Base64
 * decoding, and number formatting. Inputs are built once before each timed loop, while outputs are
 * produced anew on each pass. The plain decode is paired with a direct OpenSSL call on the same
 * text, which serves as its floor.
 */
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>

#include "bench/PerfTable.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/SaveJsonWriter.h"

namespace {

// A save file's worth of text: AES-256-ECB, then Base64, as one write does.
void BM_AesEcbBase64_64KB(benchmark::State& state) {
  std::string plain(64 * 1024, '\0');
  // Cycles through the 71 characters from '0' to 'v', so the input is printable and not one
  // repeated byte.
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>('0' + i % 71);
  // Thirty-two characters, the 256 bits an AES-256 key needs.
  const std::string key = "Rk5Tq9Wz3Lm7Pv2Hc8Nd4Fb6Gs1Jy0Xa";
  for (auto _ : state) {
    engine::CryptoResult out = engine::Crypto::EncryptToBase64(plain, key);
    benchmark::DoNotOptimize(out.bytes.data());
  }
  // Throughput counts the plain text going in, not the longer Base64 coming out.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
}
BENCHMARK(BM_AesEcbBase64_64KB)->Repetitions(5)->ReportAggregatesOnly(true);
PERF_ROW(BM_AesEcbBase64_64KB, "AES-256-ECB then Base64 of 64 KB", "at most 0.3 ms", 1e-6, "ms", 0.3);

// The reverse: Base64 decode, then AES decrypt.
void BM_Base64AesDecrypt_64KB(benchmark::State& state) {
  std::string plain(64 * 1024, 'x');
  const std::string key = "Rk5Tq9Wz3Lm7Pv2Hc8Nd4Fb6Gs1Jy0Xa";
  // Encrypted once outside the loop, so the timing covers decoding and decrypting alone.
  const std::string text = engine::Crypto::EncryptToBase64(plain, key).bytes;
  for (auto _ : state) {
    engine::CryptoResult out = engine::Crypto::DecryptFromBase64(text, key);
    benchmark::DoNotOptimize(out.bytes.data());
  }
}
BENCHMARK(BM_Base64AesDecrypt_64KB)->Repetitions(5)->ReportAggregatesOnly(true);

// A save file's Base64 text decoded, as a save read does before decrypting.
std::string SaveSizedBase64() {
  // Base64 turns 3 bytes into 4 characters, so 48 KB becomes 64 KB of text. 49,152 divides by 3,
  // which leaves no padding at the end.
  std::string bytes(48 * 1024, '\0');
  // The cast keeps the low byte; the shifted term moves the pattern on every 128 bytes so it does
  // not simply repeat.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 7));
  return engine::Crypto::Base64Encode(bytes);
}

void BM_Base64Decode_64KB(benchmark::State& state) {
  const std::string text = SaveSizedBase64();
  for (auto _ : state) {
    engine::CryptoResult out = engine::Crypto::Base64Decode(text);
    benchmark::DoNotOptimize(out.bytes.data());
  }
}
BENCHMARK(BM_Base64Decode_64KB)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Base64DecodeFloor_64KB(benchmark::State& state) {
  const std::string text = SaveSizedBase64();
  for (auto _ : state) {
    // Four characters decode to 3 bytes, exact here because the text has no padding. The buffer is
    // allocated inside the loop so the floor also pays for a new output on each pass.
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Base64DecodeFloor_64KB)->Repetitions(5)->ReportAggregatesOnly(true);
PERF_ROW(BM_Base64Decode_64KB, "Base64 decode of 64 KB of text (a save file's size), alphabet checked", "report", 1e-3,
         "us", 0);
PERF_FLOOR(BM_Base64Decode_64KB, BM_Base64DecodeFloor_64KB, "the crypto library's own decode into a new buffer", 1.2);

// Floating-point members of the save record: shortest round-trip texts.
void BM_SaveWriterDoubles(benchmark::State& state) {
  engine::SaveJsonWriter w;
  for (auto _ : state) {
    // The writer is reused, so without this each pass would append to the text of the one before.
    w.Reset();
    w.BeginArray();
    // Values run from 0.001 to 113.851, so the texts differ in length and digits.
    for (int i = 0; i < 100; ++i) w.Double(1.15 * i + 0.001);
    w.EndArray();
    benchmark::DoNotOptimize(w.text().data());
  }
}
BENCHMARK(BM_SaveWriterDoubles)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
