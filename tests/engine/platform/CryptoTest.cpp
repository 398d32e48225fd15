#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include "engine/platform/FileIO.h"
#include "tests/engine/platform/TestFiles.h"

namespace engine {
namespace {

// Vectors made with `openssl enc -aes-256-ecb -nosalt -base64 -A` (fixtures/make-fixtures.sh).
nlohmann::json Vectors() {
  auto text = FileIO::ReadAll(platform_test::Fixture("aes-vectors.json"));
  EXPECT_TRUE(text.has_value());
  return nlohmann::json::parse(text.value_or("{}"));
}

TEST(Crypto, MatchesTheOpensslCommandLine) {
  const nlohmann::json doc = Vectors();
  const std::string key = doc["key"].get<std::string>();
  ASSERT_GE(doc["vectors"].size(), 5u);
  for (const auto& v : doc["vectors"]) {
    const std::string plain = v["plain"].get<std::string>();
    const std::string expected = v["base64"].get<std::string>();
    SCOPED_TRACE(plain);
    CryptoResult encrypted = Crypto::EncryptToBase64(plain, key);
    ASSERT_TRUE(encrypted.ok) << encrypted.error;
    EXPECT_EQ(encrypted.bytes, expected);
    EXPECT_EQ(encrypted.bytes.find('\n'), std::string::npos);
    CryptoResult decrypted = Crypto::DecryptFromBase64(expected, key);
    ASSERT_TRUE(decrypted.ok) << decrypted.error;
    EXPECT_EQ(decrypted.bytes, plain);
  }
}

TEST(Crypto, LongInputHasNoLineBreaksAndRoundTrips) {
  const std::string key(32, 'k');
  std::string plain;
  for (int i = 0; i < 5000; ++i) plain += static_cast<char>(i * 7);
  CryptoResult encrypted = Crypto::EncryptToBase64(plain, key);
  ASSERT_TRUE(encrypted.ok);
  EXPECT_EQ(encrypted.bytes.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(encrypted.bytes.size() % 4, 0u);
  CryptoResult back = Crypto::DecryptFromBase64(encrypted.bytes, key);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.bytes, plain);
}

// Short texts and long ones are enciphered by different routes; ECB enciphers each block on its
// own, so a long text and its start must agree block for block, and both must read back.
TEST(Crypto, ShortAndLongTextsAgreeBlockForBlock) {
  const std::string key = "0123456789abcdefghijklmnopqrstuv";
  std::string plain;
  for (int i = 0; i < 70000; ++i) plain += static_cast<char>((i * 131) ^ (i >> 7));
  const CryptoResult whole = Crypto::AesEncrypt(plain, key);
  ASSERT_TRUE(whole.ok) << whole.error;
  ASSERT_EQ(whole.bytes.size(), plain.size() / 16 * 16 + 16);
  for (size_t length : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{2520}, size_t{16383},
                        size_t{16384}, size_t{16385}, size_t{40000}}) {
    SCOPED_TRACE(length);
    const CryptoResult part = Crypto::AesEncrypt(std::string_view(plain).substr(0, length), key);
    ASSERT_TRUE(part.ok) << part.error;
    ASSERT_EQ(part.bytes.size(), length / 16 * 16 + 16);
    const size_t wholeBlocks = length / 16 * 16;
    EXPECT_EQ(part.bytes.substr(0, wholeBlocks), whole.bytes.substr(0, wholeBlocks));
    const CryptoResult back = Crypto::AesDecrypt(part.bytes, key);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.bytes, plain.substr(0, length));
    // Every wrong padding byte fails on either route.
    std::string broken = part.bytes;
    broken[broken.size() - 1] ^= 0x01;
    EXPECT_FALSE(Crypto::AesDecrypt(broken, key).ok);
    std::string wrongKey = key;
    wrongKey[5] = '#';
    const CryptoResult wrong = Crypto::AesDecrypt(part.bytes, wrongKey);
    EXPECT_TRUE(!wrong.ok || wrong.bytes != plain.substr(0, length));
  }
  const CryptoResult back = Crypto::AesDecrypt(whole.bytes, key);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.bytes, plain);
}

// The padding read as the library reads it: a last block whose count is 0, above 16 or not
// repeated over the padding is refused whatever the route.
TEST(Crypto, PaddingIsCheckedAsTheLibraryChecksIt) {
  const std::string key(32, 'p');
  for (size_t blocks : {size_t{1}, size_t{3}, size_t{2000}}) {
    for (int pad : {0, 1, 2, 16, 17, 255}) {
      for (bool repeated : {true, false}) {
        SCOPED_TRACE(std::to_string(blocks) + " blocks, pad " + std::to_string(pad) + (repeated ? "" : " broken"));
        // Made through the library itself, with no padding of its own.
        std::string plain(blocks * 16, 'x');
        for (int i = 0; i < pad && i < 16; ++i)
          plain[plain.size() - 1 - static_cast<size_t>(i)] = static_cast<char>(pad);
        if (!repeated && pad >= 2 && pad <= 16) plain[plain.size() - static_cast<size_t>(pad)] = 'y';
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        std::string cipher(plain.size(), '\0');
        int n = 0;
        ASSERT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr,
                                     reinterpret_cast<const unsigned char*>(key.data()), nullptr),
                  1);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        ASSERT_EQ(
            EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &n,
                              reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())),
            1);
        EVP_CIPHER_CTX_free(ctx);
        const bool valid = pad >= 1 && pad <= 16 && (repeated || pad == 1);
        const CryptoResult back = Crypto::AesDecrypt(cipher, key);
        EXPECT_EQ(back.ok, valid);
        if (valid) {
          EXPECT_EQ(back.bytes, plain.substr(0, plain.size() - static_cast<size_t>(pad)));
        }
      }
    }
  }
}

TEST(Crypto, Base64KnownTextsAndPadding) {
  const std::pair<std::string, std::string> table[] = {
      {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff", 2), "AP8="},
  };
  for (const auto& [bytes, text] : table) {
    EXPECT_EQ(Crypto::Base64Encode(bytes), text);
    CryptoResult decoded = Crypto::Base64Decode(text);
    ASSERT_TRUE(decoded.ok) << text;
    EXPECT_EQ(decoded.bytes, bytes) << text;
  }
}

// Byte strings of every length up to 200 (every padding, every byte value), encoded by the
// crypto library itself, decode back to the same bytes.
TEST(Crypto, Base64DecodeReadsWhatTheLibraryEncodes) {
  uint32_t seed = 12345;
  for (size_t length = 0; length <= 200; ++length) {
    std::string bytes(length, '\0');
    for (char& b : bytes) {
      seed = seed * 1664525u + 1013904223u;
      b = static_cast<char>(seed >> 24);
    }
    std::string text(4 * ((length + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(length));
    text.resize(static_cast<size_t>(n));
    CryptoResult decoded = Crypto::Base64Decode(text);
    ASSERT_TRUE(decoded.ok) << text;
    EXPECT_EQ(decoded.bytes, bytes) << text;
  }
}

TEST(Crypto, RejectsTextThatIsNotBase64) {
  for (const char* text : {"Zg=", "Zm9v\n", "Zm 9v", "Zm9*", "A===", "Zg==Zg==", "=Zg=", "Zm-_"}) {
    CryptoResult decoded = Crypto::Base64Decode(text);
    EXPECT_FALSE(decoded.ok) << text;
    EXPECT_FALSE(decoded.error.empty()) << text;
  }
}

// Every byte value at every place of texts with and without padding, and white-space runs at
// the ends: accepted exactly when the text keeps to the alphabet with '=' only as the padding.
TEST(Crypto, Base64DecodeAcceptsOnlyTheAlphabetAtEveryPlace) {
  auto inAlphabet = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/'; };
  auto strict = [&](const std::string& text) {
    size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
    return std::all_of(text.begin(), text.end() - static_cast<long>(padding), inAlphabet);
  };
  for (const std::string base : {"QUJDREVG", "QUJDRA==", "QUJDREU=", "QUJD"})
    for (size_t at = 0; at < base.size(); ++at)
      for (int c = 0; c < 256; ++c) {
        std::string text = base;
        text[at] = static_cast<char>(c);
        EXPECT_EQ(Crypto::Base64Decode(text).ok, strict(text)) << base << " with byte " << c << " at " << at;
      }
  for (const char* text :
       {"    QUJD", "QUJD    ", "QUJD\n\n\n\n", "\t\t\t\tQUJD", "QUJD\r\n\r\n", "====", "QU==QUJD", "  QUJDRA==  "})
    EXPECT_FALSE(Crypto::Base64Decode(text).ok) << text;
}

TEST(Crypto, WrongKeyAndBrokenPaddingFailCleanly) {
  const nlohmann::json doc = Vectors();
  const std::string key = doc["key"].get<std::string>();
  const std::string base64 = doc["vectors"][3]["base64"].get<std::string>();

  // Another key of the right length: the padding check of the last block fails.
  std::string wrongKey = key;
  wrongKey[0] = 'X';
  CryptoResult wrong = Crypto::DecryptFromBase64(base64, wrongKey);
  EXPECT_FALSE(wrong.ok);
  EXPECT_TRUE(wrong.bytes.empty());

  // A ciphertext whose last block decrypts to bytes without valid padding.
  CryptoResult cipher = Crypto::Base64Decode(base64);
  ASSERT_TRUE(cipher.ok);
  std::string broken = cipher.bytes;
  broken.back() ^= 0x5A;
  EXPECT_FALSE(Crypto::AesDecrypt(broken, key).ok);

  // Lengths that are not whole blocks, and keys of the wrong size.
  EXPECT_FALSE(Crypto::AesDecrypt(cipher.bytes.substr(0, 17), key).ok);
  EXPECT_FALSE(Crypto::AesDecrypt("", key).ok);
  EXPECT_FALSE(Crypto::AesEncrypt("text", "short").ok);
  EXPECT_FALSE(Crypto::AesDecrypt(cipher.bytes, key + "x").ok);
}

}  // namespace
}  // namespace engine
