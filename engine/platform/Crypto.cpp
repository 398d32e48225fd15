#include "engine/platform/Crypto.h"

#include <openssl/evp.h>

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

CryptoResult Run(std::string_view input, std::string_view key, bool encrypt) {
  if (key.size() != kKeySize) return Failure("the key is not 32 bytes");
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

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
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
  // EVP_DecodeBlock rejects every other character outside the alphabet by itself, but reads '='
  // anywhere as a zero and trims white space at both ends; those alone are checked here, so the
  // text is read once.
  const std::string_view body = text.substr(0, text.size() - padding);
  if (body.empty() || !IsBase64Char(body.front()) || !IsBase64Char(body.back()) ||
      body.find('=') != std::string_view::npos)
    return Failure("not Base64: a character outside the alphabet");
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return Failure("not Base64: a character outside the alphabet");
  // EVP_DecodeBlock counts the bytes of the padding too.
  out.resize(static_cast<size_t>(n) - padding);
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
