#include "engine/platform/Crypto.h"

// The block functions below are the library's own AES, kept in OpenSSL 3 but marked old.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/evp.h>

#include <cstdint>
#include <memory>

namespace engine {
namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kBlock = 16;

// Fetched once; kept for the process.
const EVP_CIPHER* Cipher() {
  static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
  return cipher;
}

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

CryptoResult Failure(std::string text) { return CryptoResult{false, {}, std::move(text)}; }

// Up to this size the library's block functions do the work: the first cipher fetch builds every
// cipher the provider has (a few milliseconds of a start that reads one small save), while the
// block functions, slower per byte, need no set-up. Larger texts go through the fetched cipher.
constexpr size_t kBlockFunctionsUpTo = 16 * 1024;

// The same AES-256-ECB with PKCS7 padding, one block at a time.
CryptoResult RunByBlocks(std::string_view input, std::string_view key, bool encrypt) {
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* in = reinterpret_cast<const unsigned char*>(input.data());
  AES_KEY schedule;
  if ((encrypt ? AES_set_encrypt_key(k, 256, &schedule) : AES_set_decrypt_key(k, 256, &schedule)) != 0)
    return Failure("cipher set-up failed");
  if (encrypt) {
    const size_t whole = input.size() / kBlock * kBlock;
    std::string out(whole + kBlock, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    for (size_t at = 0; at < whole; at += kBlock) AES_encrypt(in + at, o + at, &schedule);
    unsigned char last[kBlock];
    const size_t rest = input.size() - whole;
    const auto pad = static_cast<unsigned char>(kBlock - rest);
    for (size_t i = 0; i < kBlock; ++i) last[i] = i < rest ? in[whole + i] : pad;
    AES_encrypt(last, o + whole, &schedule);
    OPENSSL_cleanse(last, sizeof last);
    OPENSSL_cleanse(&schedule, sizeof schedule);
    return CryptoResult{true, std::move(out), {}};
  }
  std::string out(input.size(), '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  for (size_t at = 0; at < input.size(); at += kBlock) AES_decrypt(in + at, o + at, &schedule);
  OPENSSL_cleanse(&schedule, sizeof schedule);
  // The padding as the library checks it: 1 to 16 bytes, each holding the count.
  const auto pad = static_cast<unsigned char>(out.back());
  bool padded = pad >= 1 && pad <= kBlock;
  for (size_t i = 0; padded && i < pad; ++i) padded = static_cast<unsigned char>(out[out.size() - 1 - i]) == pad;
  if (!padded) {
    OPENSSL_cleanse(out.data(), out.size());
    return Failure("wrong key or broken padding");
  }
  out.resize(out.size() - pad);
  return CryptoResult{true, std::move(out), {}};
}

CryptoResult Run(std::string_view input, std::string_view key, bool encrypt) {
  if (key.size() != kKeySize) return Failure("the key is not 32 bytes");
  if (input.size() <= kBlockFunctionsUpTo) return RunByBlocks(input, key, encrypt);
  if (!Cipher()) return Failure("AES-256-ECB is not available");
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return Failure("out of memory");
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  if (EVP_CipherInit_ex2(ctx.get(), Cipher(), k, nullptr, encrypt ? 1 : 0, nullptr) != 1)
    return Failure("cipher set-up failed");
  std::string out(input.size() + kBlock, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int n = 0;
  int tail = 0;
  if (EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1)
    return Failure(encrypt ? "encryption failed" : "decryption failed");
  if (EVP_CipherFinal_ex(ctx.get(), o + n, &tail) != 1)
    return Failure(encrypt ? "encryption failed" : "wrong key or broken padding");
  out.resize(static_cast<size_t>(n + tail));
  return CryptoResult{true, std::move(out), {}};
}

// Four tables, one per place in a quartet, each holding the character's six bits already
// shifted to their place in the 24-bit group; outside the alphabet an entry has bit 24 or above
// set, so OR-ing a quartet's four entries both assembles its bytes and checks its characters.
struct DecodeTables {
  uint32_t at[4][256];
  constexpr DecodeTables() : at{} {
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (auto& place : at)
      for (uint32_t& v : place) v = kBad;
    for (uint32_t i = 0; i < 64; ++i) {
      const auto c = static_cast<unsigned char>(kAlphabet[i]);
      for (int place = 0; place < 4; ++place) at[place][c] = i << (18 - 6 * place);
    }
  }
  static constexpr uint32_t kBad = 0x01000000;
};
constexpr DecodeTables kDecode;

// Decodes whole quartets; false when any of their characters is outside the alphabet.
bool DecodeQuartets(const unsigned char* in, size_t quartets, unsigned char* out) {
  uint32_t bad = 0;
  for (size_t q = 0; q < quartets; ++q, in += 4, out += 3) {
    const uint32_t v = kDecode.at[0][in[0]] | kDecode.at[1][in[1]] | kDecode.at[2][in[2]] | kDecode.at[3][in[3]];
    bad |= v;
    out[0] = static_cast<unsigned char>(v >> 16);
    out[1] = static_cast<unsigned char>(v >> 8);
    out[2] = static_cast<unsigned char>(v);
  }
  return bad < DecodeTables::kBad;
}

}  // namespace

CryptoResult Crypto::AesEncrypt(std::string_view plain, std::string_view key) { return Run(plain, key, true); }

CryptoResult Crypto::AesDecrypt(std::string_view cipher, std::string_view key) {
  if (cipher.empty() || cipher.size() % kBlock != 0) return Failure("the ciphertext is not whole blocks");
  return Run(cipher, key, false);
}

std::string Crypto::Base64Encode(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

CryptoResult Crypto::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return Failure("not Base64: the length is not a multiple of 4");
  if (text.empty()) return CryptoResult{true, {}, {}};
  size_t padding = 0;
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const size_t quartets = text.size() / 4;
  std::string out(quartets * 3, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  // The last quartet with its padding read as 'A' (zero bits), so '=' anywhere else fails.
  unsigned char last[4] = {in[text.size() - 4], in[text.size() - 3], in[text.size() - 2], in[text.size() - 1]};
  for (size_t i = 4 - padding; i < 4; ++i) last[i] = 'A';
  if (!DecodeQuartets(in, quartets - 1, o) || !DecodeQuartets(last, 1, o + (quartets - 1) * 3))
    return Failure("not Base64: a character outside the alphabet");
  out.resize(out.size() - padding);
  return CryptoResult{true, std::move(out), {}};
}

CryptoResult Crypto::EncryptToBase64(std::string_view plain, std::string_view key) {
  CryptoResult cipher = AesEncrypt(plain, key);
  if (!cipher) return cipher;
  return CryptoResult{true, Base64Encode(cipher.bytes), {}};
}

CryptoResult Crypto::DecryptFromBase64(std::string_view base64, std::string_view key) {
  CryptoResult cipher = Base64Decode(base64);
  if (!cipher) return cipher;
  return AesDecrypt(cipher.bytes, key);
}

}  // namespace engine
