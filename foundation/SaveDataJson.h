#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/SaveDataCom.h"

// The save record as JSON text: an object keyed by the members' names.
class SaveDataJson {
 public:
  // A record from JSON text. Keys that name no member are ignored; a member whose key is
  // missing keeps its zero value (false, 0, null, the minimum date), not its first-run default.
  // Text that is not JSON, not an object, or holds a member of the wrong kind is not a record:
  // nothing is returned and `error` (when given) says why. Never throws.
  static std::optional<SaveDataCom> Read(std::string_view text, std::string* error = nullptr);

  // Plain JSON of every member (null lists and strings as null, dates as ISO 8601 text). Reads
  // back equal; the save file's own byte format is the save-file writer's concern.
  static std::string Write(const SaveDataCom& record);
};
