/*
 * Fixes the exact text of the save record: how numbers, strings, lists, dates and absent values
 * are written, and that the result parses as JSON. Numbers are checked against fixed tables and
 * then with random bit patterns read back by strtof and strtod. The record tests open an object,
 * add members in order and close it before they read the text.
 */
#include "engine/platform/SaveJsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "tests/ExpectFaults.h"

namespace engine {
namespace {

TEST(SaveJsonWriter, FloatTexts) {
  // The digits are the fewest that read back to the same float, so 1.17549435e-38f loses its last
  // one. A whole number keeps a .0, and an exponent has a sign and at least two digits: 1e-5f
  // becomes 1E-05 while 0.0001f stays plain.
  const std::pair<float, const char*> table[] = {
      {1.0f, "1.0"},
      {20000.0f, "20000.0"},
      {0.1f, "0.1"},
      {1.5f, "1.5"},
      {-2.25f, "-2.25"},
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {1e25f, "1E+25"},
      {3.4028235e38f, "3.4028235E+38"},
      {16777216.0f, "16777216.0"},
      {0.0001f, "0.0001"},
      {1e-5f, "1E-05"},
      {1.17549435e-38f, "1.1754944E-38"},
      {123.456f, "123.456"},
  };
  for (const auto& [value, text] : table) EXPECT_EQ(SaveJsonWriter::FormatFloat(value), text) << text;
}

TEST(SaveJsonWriter, DoubleTexts) {
  // The plain form ends below 1e15: 999999999999999.0 is written out, 1e15 turns into 1E+15.
  const std::pair<double, const char*> table[] = {
      {1.0, "1.0"},
      {20000.0, "20000.0"},
      {0.1, "0.1"},
      {-0.0, "-0.0"},
      {1e25, "1E+25"},
      {1e14, "100000000000000.0"},
      {999999999999999.0, "999999999999999.0"},
      {1e15, "1E+15"},
      {1.2345678901234568e17, "1.2345678901234568E+17"},
      {0.30000000000000004, "0.30000000000000004"},
      {-1.5e-7, "-1.5E-07"},
      {5e-324, "5E-324"},
  };
  for (const auto& [value, text] : table) EXPECT_EQ(SaveJsonWriter::FormatDouble(value), text) << text;
}

TEST(SaveJsonWriter, NumberTextsReadBackExactly) {
  std::mt19937 random(7);
  std::uniform_int_distribution<uint32_t> bits;
  for (int i = 0; i < 20000; ++i) {
    // Random bits rather than random values reach exponents of all sizes, subnormals and both
    // signs included.
    uint32_t b = bits(random);
    float f;
    std::memcpy(&f, &b, sizeof f);
    // An exponent of all ones, about 1 pattern in 256, is an infinity or NaN; the double of that
    // round is skipped along with it.
    if (!std::isfinite(f)) continue;
    const std::string text = *SaveJsonWriter::FormatFloat(f);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
    // A text without a point or exponent would read back as an integer.
    EXPECT_NE(text.find_first_of(".E"), std::string::npos) << text;
    const uint64_t wide = (static_cast<uint64_t>(bits(random)) << 32) | bits(random);
    double d;
    std::memcpy(&d, &wide, sizeof d);
    if (!std::isfinite(d)) continue;
    const std::string dtext = *SaveJsonWriter::FormatDouble(d);
    EXPECT_EQ(std::strtod(dtext.c_str(), nullptr), d) << dtext;
    // nlohmann reads every text as a number.
    EXPECT_TRUE(nlohmann::json::parse(dtext).is_number_float()) << dtext;
  }
}

TEST(SaveJsonWriter, NonFiniteIsNeverWritten) {
  const ExpectFaults declared{"Save writer: \"BeiList\" is not a finite number; written as 0",
                              "Save writer: \"CoinsNum\" is not a finite number; written as 0",
                              "Save writer: \"speed\" is not a finite number; written as 0"};
  LogCapture log;
  SaveJsonWriter w;
  w.BeginObject();
  w.Member("speed", std::numeric_limits<float>::quiet_NaN());
  w.Member("CoinsNum", std::numeric_limits<double>::infinity());
  // Only the bad element becomes 0.0, and the report names the list, so three bad values give
  // three errors.
  w.Member("BeiList", std::optional<std::vector<double>>({1.0, -std::numeric_limits<double>::infinity()}));
  w.EndObject();
  EXPECT_EQ(w.text(), R"({"speed":0.0,"CoinsNum":0.0,"BeiList":[1.0,0.0]})");
  EXPECT_EQ(log.CountErrors(), 3u);
  EXPECT_TRUE(log.ContainsError("\"speed\""));
  EXPECT_TRUE(log.ContainsError("\"CoinsNum\""));
  EXPECT_FALSE(nlohmann::json::parse(w.text(), nullptr, false).is_discarded());
}

TEST(SaveJsonWriter, RecordShapedObject) {
  SaveJsonWriter w;
  w.BeginObject();
  w.Member("CoinsNum", 20000.0);
  w.Member("speed", 1.0f);
  w.Member("DiamondNum", 30);
  w.Member("isOpenRally", false);
  w.Member("GunProp", std::optional<std::string>());
  w.Member("PlayerName", std::string_view("玩家\"1\"\n"));
  w.Member("SpaceUseList", std::optional<std::vector<int>>());
  // An empty list is written as [] and stays distinct from an absent one, which is null.
  w.Member("ExtraGuns", std::optional<std::vector<int>>(std::vector<int>{}));
  w.Member("AchievementNumList", std::optional<std::vector<int>>({0, -1, 7}));
  w.Member("BeiList", std::optional<std::vector<double>>({1.0, 1.15}));
  w.Member("LastOpenGameTime", DateTime::FromFields(2019, 1, 1));
  w.Member("LastWatchAdGiveGubTime", DateTime());
  // The fraction counts units of 100 ns, so 1234567 prints as .1234567, and the offset of 60
  // minutes prints as +01:00; the two dates above carry no offset.
  w.Member("LastQuitGameTime", DateTime::FromFields(2026, 12, 18, 11, 43, 40, 1234567, DateTime::Kind::Local, 60));
  w.EndObject();
  EXPECT_EQ(w.text(),
            "{\"CoinsNum\":20000.0,\"speed\":1.0,\"DiamondNum\":30,\"isOpenRally\":false,\"GunProp\":null,"
            "\"PlayerName\":\"玩家\\\"1\\\"\\n\",\"SpaceUseList\":null,\"ExtraGuns\":[],"
            "\"AchievementNumList\":[0,-1,7],\"BeiList\":[1.0,1.15],"
            "\"LastOpenGameTime\":\"2019-01-01T00:00:00\",\"LastWatchAdGiveGubTime\":\"0001-01-01T00:00:00\","
            "\"LastQuitGameTime\":\"2026-12-18T11:43:40.1234567+01:00\"}");
  auto doc = nlohmann::json::parse(w.text());
  EXPECT_EQ(doc["PlayerName"], "玩家\"1\"\n");

  // Reset drops the finished record, so the same writer can begin a new one with nothing carried
  // over.
  w.Reset();
  w.BeginArray();
  w.Int(1);
  w.EndArray();
  EXPECT_EQ(w.text(), "[1]");
}

TEST(SaveJsonWriter, ControlCharactersInStrings) {
  SaveJsonWriter w;
  w.String(std::string_view("a\x01\t\x1f\\b"));
  EXPECT_EQ(w.text(), "\"a\\u0001\\t\\u001f\\\\b\"");
  // Bytes that are not UTF-8 become U+FFFD, so the record always parses back.
  w.Reset();
  // 0xFF can start no character and 0xC3 needs a continuation byte but meets a space, so each
  // turns into one replacement character and the space survives.
  w.String(std::string_view("ok\xff\xc3 é😀"));
  EXPECT_EQ(w.text(), "\"ok\xEF\xBF\xBD\xEF\xBF\xBD é😀\"");
  EXPECT_EQ(nlohmann::json::parse(w.text()).get<std::string>(), "ok\uFFFD\uFFFD é😀");
}

}  // namespace
}  // namespace engine
