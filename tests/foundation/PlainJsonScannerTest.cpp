/*
 * Holds the table reader to the JSON library's parser: the same text must give the same tree or be
 * refused by both. Most tests feed texts to one comparing helper, which goes through
 * TableJson::Parse, from hand-written spellings and UTF-8 edges to the shipped tables. The last
 * test runs the scanner alone with its own handler, to tell its two ways of stopping apart:
 * Rejected when the handler refuses an event, GaveUp when the scanner itself does not go on.
 */
#include "foundation/PlainJsonScanner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Assets.h"
#include "foundation/TableJson.h"

namespace {

using nlohmann::json;

// The table reader's tree and the library parser's must be the same tree (numbers of the same
// kind: the dump tells 1 from 1.0), and a text one refuses the other refuses.
void ExpectAsTheLibrary(const std::string& text) {
  // Shipped tables can be long, so a failure shows only the first 200 bytes.
  SCOPED_TRACE(text.size() > 200 ? text.substr(0, 200) + "..." : text);
  json read;
  std::string error;
  const bool ok = TableJson::Parse(text, "t", read, error);
  // With exceptions turned off the library returns a discarded value for bad text, which stands
  // for "refused" in the comparison.
  const json library = json::parse(text, nullptr, false);
  ASSERT_EQ(ok, !library.is_discarded());
  if (!ok) {
    EXPECT_EQ(error, "t: not valid JSON");
    return;
  }
  EXPECT_EQ(read, library);
  EXPECT_EQ(read.dump(), library.dump());
}

TEST(PlainJsonScanner, EverySpellingReadsAsTheLibraryReadsIt) {
  // The integer edges sit in two texts. 18446744073709551615 is the largest unsigned 64-bit value
  // and still an integer; one more no longer fits. In that second text 1e400 is too large for a
  // double, which the library treats as an error, so the whole array counts as refused.
  for (const char* text :
       {// Containers, spaces and the words.
        R"({})", R"([])", R"( { "a" : [ 1 , 2 ] , "b" : { } } )", "\t[\r\n true,false ,null]\n", R"({"a":1,"a":2})",
        R"([[[[[]]]]])", R"({"a":{"b":{"c":[{"d":null}]}}})",
        // Strings: UTF-8 of every length, the one-letter escapes, Unicode escapes.
        R"(["plain"])", "[\"\xC3\xA9\xE6\x89\x8B\xF0\x9F\x98\x80\"]", R"(["a\"b\\c\/d\be\ff\ng\rh\ti"])",
        R"(["\u00e9", "\ud83d\ude00"])", R"({"k\ney":"v"})", R"(["tail\\"])",
        // Numbers of every kind, and the edges of the 64-bit integers.
        R"([0, -0, 1, -1, 1.5, -0.25, 1e3, 1E+2, 2e-3, 0.1, 1.0])",
        R"([9223372036854775807, -9223372036854775808, 18446744073709551615])",
        R"([18446744073709551616, -9223372036854775809, 1e400, 1e-400])",
        // Not JSON: every one refused.
        R"([01])", R"([1.])", R"([.5])", R"([-])", R"([1e])", R"([+1])", R"([tru])", R"([nul])", R"({"a" 1})",
        R"({"a":1,})", R"([1,])", R"([1] x)", R"("open)", R"(["\x"])", R"(["\u12"])", "[\"a\x01\"]", "", R"({1:2})",
        R"([)", R"(})"}) {
    ExpectAsTheLibrary(text);
  }
}

TEST(PlainJsonScanner, BrokenUtf8IsRefusedAsTheLibraryRefusesIt) {
  // The sequences up to "\xE6\x28\x8B" are malformed: overlong forms such as C0 80, the surrogate
  // ED A0 80, values past U+10FFFF such as F4 90 80 80, stray or cut-off bytes. The last six are
  // valid and sit right at the limits, for example DF BF for U+07FF and F4 8F BF BF for U+10FFFF,
  // so a check that is too strict fails as well.
  for (const char* bytes : {"\xC0\x80",
                            "\xC1\xBF",
                            "\xE0\x80\x80",
                            "\xE0\x9F\xBF",
                            "\xED\xA0\x80",
                            "\xF0\x8F\xBF\xBF",
                            "\xF4\x90\x80\x80",
                            "\xF5\x80\x80\x80",
                            "\xFF",
                            "\x80",
                            "\xC3",
                            "\xE6\x89",
                            "\xF0\x9F\x98",
                            "\xC3\x28",
                            "\xE6\x28\x8B",
                            "\xDF\xBF",
                            "\xE0\xA0\x80",
                            "\xED\x9F\xBF",
                            "\xEE\x80\x80",
                            "\xF0\x90\x80\x80",
                            "\xF4\x8F\xBF\xBF"}) {
    ExpectAsTheLibrary(std::string("[\"a") + bytes + "b\"]");
    // The bytes now follow an escape and end at the closing quote, so a cut-off sequence meets the
    // quote instead of a letter. The next call tries them as an object key.
    ExpectAsTheLibrary(std::string("[\"a\\n") + bytes + "\"]");
    ExpectAsTheLibrary(std::string("{\"") + bytes + "\":1}");
  }
}

TEST(PlainJsonScanner, DeepNestingIsLeftToTheLibrary) {
  // The depths lie on both sides of 64. Each is tried balanced and then with one closing bracket
  // short, so both accepting and refusing are compared.
  for (int depth : {60, 64, 65, 66, 200}) {
    ExpectAsTheLibrary(std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'));
    ExpectAsTheLibrary(std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth) - 1, ']'));
  }
}

TEST(PlainJsonScanner, EveryShippedTableReadsAsTheLibraryReadsIt) {
  size_t tables = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Assets::Root())) {
    if (entry.path().extension() != ".json") continue;
    // Binary mode keeps the file's bytes as they are, line ends included.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ExpectAsTheLibrary(text.str());
    ++tables;
  }
  // Without this count an empty or wrong folder would compare nothing and still pass.
  EXPECT_GT(tables, 10u) << "the shipped assets were not found";
}

// A handler that refuses an event stops the scan: the scanner says so rather than giving up.
TEST(PlainJsonScanner, AHandlerThatRefusesStopsTheScan) {
  struct Refusing : nlohmann::json_sax<json> {
    int strings = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    // Accepts the first string and refuses the second; the other value and structure events are
    // accepted, so only this can stop the scan.
    bool string(string_t&) override { return ++strings < 2; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
  };
  Refusing handler;
  using Scanner = PlainJsonScanner<Refusing>;
  EXPECT_EQ(Scanner(R"(["a","b","c"])", handler).Run(), Scanner::Result::Rejected);
  // Two calls, not three: "c" is not delivered after the refusal.
  EXPECT_EQ(handler.strings, 2);
  Refusing other;
  EXPECT_EQ(Scanner(R"(["a\u0041"])", other).Run(), Scanner::Result::GaveUp);
  EXPECT_EQ(other.strings, 0);
}

}  // namespace
