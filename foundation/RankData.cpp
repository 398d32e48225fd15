/*
 * Turns the text of a rank reply into a RankData, or gives nothing and a reason in error. Parsing
 * comes first, then the device's own row, then the board, and the first failure ends the read.
 * Both kinds of row go through ReadRow, which leaves a field at its default when the member is
 * absent.
 */
#include "foundation/RankData.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace {

using nlohmann::json;

constexpr std::string_view kWhat = "the rank reply";

// A member may be absent; null counts as absent for texts, rows and the board.
const json* Present(const json& obj, const char* field) {
  auto it = obj.find(field);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

bool Text(const json& obj, const char* field, std::string& out, std::string_view where, std::string& error) {
  return !Present(obj, field) || TableJson::Text(obj, field, out, where, error);
}

bool Int(const json& obj, const char* field, int& out, std::string_view where, std::string& error) {
  // Unlike Text, this skips only a missing member: a null number is still handed to
  // TableJson::Int.
  return !obj.contains(field) || TableJson::Int(obj, field, out, where, error);
}

// The members both kinds of row share.
template <class Row>
bool ReadRow(const json& obj, Row& row, std::string_view where, std::string& error) {
  // The object check must come first, since a row of another kind would otherwise look like one
  // with all its members absent.
  return TableJson::RequireObject(obj, where, error) && Text(obj, "device_id", row.device_id, where, error) &&
         Int(obj, "avatar", row.avatar, where, error) && Text(obj, "name", row.name, where, error) &&
         Int(obj, "score", row.score, where, error);
}

}  // namespace

std::optional<RankData> RankData::FromJson(std::string_view text, std::string& error) {
  json root;
  if (!TableJson::Parse(text, kWhat, root, error) || !TableJson::RequireObject(root, kWhat, error)) return std::nullopt;
  RankData data;
  if (const json* mine = Present(root, "user_rank_data")) {
    const std::string where = "the rank reply's user_rank_data";
    if (!ReadRow(*mine, data.user_rank_data, where, error) ||
        !Int(*mine, "rank", data.user_rank_data.rank, where, error))
      return std::nullopt;
  }
  const json* board = Present(root, "rank_data");
  // An empty list still counts as having rows: [] gives true with no entries, while null or no
  // member gives false.
  data.hasRows = board != nullptr;
  if (board) {
    if (!board->is_array()) {
      error = "the rank reply's rank_data is not a list";
      return std::nullopt;
    }
    data.rank_data.reserve(board->size());
    for (size_t i = 0; i < board->size(); ++i) {
      OtherPlayerData row;
      if (!ReadRow((*board)[i], row, TableJson::Where("the rank reply's rank_data", i), error)) return std::nullopt;
      data.rank_data.push_back(std::move(row));
    }
  }
  return data;
}
