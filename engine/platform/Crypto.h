#pragma once

#include <string>
#include <string_view>

namespace engine {

// The outcome of a crypto step: the bytes, or an error text (never an exception).
struct CryptoResult {
  bool ok = false;
  std::string bytes;
  std::string error;
  explicit operator bool() const { return ok; }
};

// AES-256 in ECB mode with PKCS7 padding, and Base64 (standard alphabet, '=' padding, no line
// breaks), on OpenSSL. The key is 32 bytes (the UTF-8 bytes of a 32-character ASCII text).
class Crypto {
 public:
  static CryptoResult AesEncrypt(std::string_view plain, std::string_view key);
  // Fails on a wrong key length, a length that is not whole blocks or broken padding (which is
  // what a wrong key mostly shows as).
  static CryptoResult AesDecrypt(std::string_view cipher, std::string_view key);

  static std::string Base64Encode(std::string_view bytes);
  // Strict: only the standard alphabet, length a multiple of 4, '=' only as the last one or two.
  static CryptoResult Base64Decode(std::string_view text);

  // The two together: text -> AES -> Base64, and back.
  static CryptoResult EncryptToBase64(std::string_view plain, std::string_view key);
  static CryptoResult DecryptFromBase64(std::string_view base64, std::string_view key);
};

}  // namespace engine
