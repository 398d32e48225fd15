// The rank server's board reply: what is readable, what a missing member reads as, and that a
// reply with one member of the wrong kind is refused whole.
#include "foundation/RankData.h"

#include <gtest/gtest.h>

#include "tests/foundation/StartupHarness.h"

namespace {

// Parses a reply and checks on each call that a result and an error message exclude each other:
// data means an empty error, no data means a filled one. The message is handed out only when the
// caller asks for it.
std::optional<RankData> Read(const std::string& text, std::string* why = nullptr) {
  std::string error;
  std::optional<RankData> data = RankData::FromJson(text, error);
  EXPECT_EQ(data.has_value(), error.empty()) << error;
  if (why) *why = error;
  return data;
}

std::string Reply(const char* file) {
  return startup_test::ReadFile(startup_test::Fixture(std::string("replies/") + file));
}

TEST(RankData, AFullReplyHoldsEveryRowInOrder) {
  const std::optional<RankData> data = Read(Reply("rank-good.json"));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->user_rank_data, (MyPlayerData{"dev-1", 2, "王小明", 120, 7}));
  ASSERT_EQ(data->rank_data.size(), 3u);
  EXPECT_EQ(data->rank_data[0], (OtherPlayerData{"a", 0, "Ann", 900}));
  EXPECT_EQ(data->rank_data[1], (OtherPlayerData{"b", 5, "Bo", 450}));
  EXPECT_EQ(data->rank_data[2], (OtherPlayerData{"dev-1", 2, "王小明", 120}));
}

TEST(RankData, MissingMembersTakeTheirDefaults) {
  struct Case {
    const char* text;
    MyPlayerData mine;
    std::vector<OtherPlayerData> rows;
    bool hasRows;  // the board was sent, though it may be empty
  };
  // The score is the fourth value of a player row and the rank its last. A rank of -1 means none
  // was sent, which keeps it apart from a sent 0. A null name reads as empty, and a null board
  // counts as not sent, while [] sets hasRows with no rows. An empty object in the board still
  // makes a row of defaults.
  const Case cases[] = {
      {"{}", {"", 0, "", 0, -1}, {}, false},  // no player row: rank -1, shown as "---"
      {R"({"user_rank_data":{}})", {"", 0, "", 0, -1}, {}, false},
      {R"({"user_rank_data":{"score":3}})", {"", 0, "", 3, -1}, {}, false},
      {R"({"user_rank_data":{"rank":0,"name":null}})", {"", 0, "", 0, 0}, {}, false},
      {R"({"user_rank_data":null,"rank_data":null})", {"", 0, "", 0, -1}, {}, false},
      {R"({"rank_data":[{}]})", {"", 0, "", 0, -1}, {{"", 0, "", 0}}, true},
      {R"({"rank_data":[],"unknown":[1,{"x":2}]})", {"", 0, "", 0, -1}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<RankData> data = Read(c.text);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->user_rank_data, c.mine);
    EXPECT_EQ(data->rank_data, c.rows);
    EXPECT_EQ(data->hasRows, c.hasRows);
  }
  const std::optional<RankData> partial = Read(Reply("rank-partial.json"));
  ASSERT_TRUE(partial);
  // Rows with gaps stay in place, the absent members filled with "" or 0.
  EXPECT_EQ(partial->rank_data, (std::vector<OtherPlayerData>{{"", 0, "Ann", 900}, {"b", 0, "", 0}}));
  EXPECT_EQ(partial->user_rank_data.rank, -1);
}

TEST(RankData, AMemberOfTheWrongKindRefusesTheWholeReply) {
  // Null is accepted for a name or a whole board, but not for a score or a single row. Numbers
  // must be whole and fit 32 bits: 4294967296 is 2^32, and -2147483649 is one below the smallest
  // signed value. One bad row, such as the 7 after "Ann", refuses the good one too.
  const char* const texts[] = {
      "",
      "not json",
      "[]",
      "null",
      "7",
      R"({"user_rank_data":[]})",
      R"({"user_rank_data":"me"})",
      R"({"user_rank_data":{"score":"120"}})",
      R"({"user_rank_data":{"score":null}})",
      R"({"user_rank_data":{"rank":1.5}})",
      R"({"user_rank_data":{"rank":4294967296}})",
      R"({"user_rank_data":{"name":5}})",
      R"({"user_rank_data":{"device_id":true}})",
      R"({"rank_data":{"0":{}}})",
      R"({"rank_data":[{"name":"Ann"},7]})",
      R"({"rank_data":[null]})",
      R"({"rank_data":[{"avatar":-2147483649}]})",
      "{\"rank_data\":[{\"name\":\"\xFF\"}]}",  // not UTF-8
      R"({"rank_data":[)",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::string why;
    EXPECT_FALSE(Read(text, &why));
    // The message has to name the reply, so that a log line tells which data was refused.
    EXPECT_NE(why.find("rank reply"), std::string::npos) << why;
  }
  for (const char* file : {"rank-wrong-kind.json", "rank-row-not-object.json", "rank-fraction.json",
                           "rank-out-of-range.json", "rank-board-not-list.json"}) {
    SCOPED_TRACE(file);
    // Read also checks that a refused file leaves an error message.
    EXPECT_FALSE(Read(Reply(file)));
  }
}

}  // namespace
