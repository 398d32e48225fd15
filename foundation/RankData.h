#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rank server's rows. A member the reply leaves out keeps the value below.

// The requesting device's own row.
struct MyPlayerData {
  std::string device_id;
  int avatar = 0;
  std::string name;
  int score = 0;
  // The player's place as the server gives it; -1 (shown as "---") when the server sent none.
  int rank = -1;
  bool operator==(const MyPlayerData&) const = default;
};

// A row of the board; its place is its index + 1.
struct OtherPlayerData {
  std::string device_id;
  int avatar = 0;
  std::string name;
  int score = 0;
  bool operator==(const OtherPlayerData&) const = default;
};

// The reply of "/api/get_rank/".
struct RankData {
  MyPlayerData user_rank_data;
  std::vector<OtherPlayerData> rank_data;
  // False when the reply left its rank_data out (or sent null): a board lacking its rows, which
  // the leaderboard takes as a failed download.
  bool hasRows = true;
  bool operator==(const RankData&) const = default;

  // A reply is readable when it is a JSON object whose members, where present, have their kinds:
  // the two rows objects (or null), the board an array of objects (or null), texts texts (or
  // null), numbers 32-bit integers. Unknown members are ignored. Otherwise nothing, with the
  // reason (never throws).
  static std::optional<RankData> FromJson(std::string_view text, std::string& error);
};
