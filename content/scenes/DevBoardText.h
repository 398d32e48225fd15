#pragma once

#include <string>
#include <vector>

// The words and figures of the developer scenes' boards.
namespace content::dev_board {

// The localisation table's text for `key` in the player's language.
std::string Text(const std::string& key);
// `pattern` with "{0}", "{1}", ... replaced by the values in order.
std::string Fill(std::string pattern, const std::vector<std::string>& values);
// One decimal; a value that rounds to zero shows no minus sign.
std::string Figure(float v);

}  // namespace content::dev_board
