/*
 * Pins down the exact text NetJsonWriter produces, both the escapes of a quoted string and the
 * layout of nested objects and arrays.
 */
#include "engine/platform/NetJsonWriter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

TEST(NetJsonWriter, Escapes) {
  const std::pair<std::string, std::string> table[] = {
      {"plain text 09~", "\"plain text 09~\""},
      {"\"", "\"\\\"\""},
      {"\\", "\"\\\\\""},
      {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
      {std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001F\""},
      {"\x7f", "\"\\u007F\""},
      {"é", "\"\\u00E9\""},
      {"玩家", "\"\\u73A9\\u5BB6\""},
      {"\xF0\x9F\x98\x80", "\"\\uD83D\\uDE00\""},  // U+1F600: a surrogate pair, two escapes
      {"/", "\"/\""},
      {"\xff", "\"\\uFFFD\""},  // not UTF-8
      {"\xC3", "\"\\uFFFD\""},  // cut short
  };
  for (const auto& [text, quoted] : table) {
    EXPECT_EQ(NetJsonWriter::Quote(text), quoted) << quoted;
    // Bytes that are not valid UTF-8 turn into U+FFFD, so they cannot be parsed back to the same
    // text. The other rows must survive the round trip through nlohmann::json.
    if (text.find('\xff') == std::string::npos && text != "\xC3") {
      EXPECT_EQ(nlohmann::json::parse(quoted).get<std::string>(), text) << quoted;
    }
  }
}

TEST(NetJsonWriter, RankBodyKeepsMemberOrderAndNoWhiteSpace) {
  NetJsonWriter w;
  w.BeginObject();
  w.Member("app", "Zarnok");
  w.Member("device_id", "abc");
  w.Member("rank_name", "Score");
  w.Member("score", 120);
  w.EndObject();
  EXPECT_EQ(w.text(), R"({"app":"Zarnok","device_id":"abc","rank_name":"Score","score":120})");

  // Reset gives a fresh body; nested values and booleans.
  w.Reset();
  w.BeginObject();
  // These names are not in alphabetical order, so a writer that sorted its members would put
  // is_boss first and fail.
  w.Member("level_type", "by_step");
  w.Member("score", 0);
  w.Member("level_index", 0);
  w.Member("is_boss", false);
  // Key writes the name alone; the next call supplies the value, here an array. The writer places
  // the commas itself.
  w.Key("list");
  w.BeginArray();
  w.Int(-3);
  w.Null();
  w.BeginObject();
  w.EndObject();
  w.EndArray();
  w.EndObject();
  EXPECT_EQ(w.text(), R"({"level_type":"by_step","score":0,"level_index":0,"is_boss":false,"list":[-3,null,{}]})");
}

}  // namespace
}  // namespace engine
