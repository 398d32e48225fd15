#pragma once

#include <string>
#include <string_view>

// Loads the text of a shipped table or data asset by its path ("Config/Config"), for the readers.
namespace TableAsset {

// False with a message naming the path when the asset is missing.
bool Text(std::string_view path, std::string& text, std::string& error);

// Loads the asset at `Record::kAsset` and reads it with the record's table reader.
template <class Record, class Rows>
bool ReadTable(Rows& rows, std::string& error) {
  std::string text;
  return Text(Record::kAsset, text, error) && Record::ReadTable(text, rows, error);
}

}  // namespace TableAsset
