#pragma once

#include <string>

#include "engine/core/Component.h"

// A fixed text of a screen or panel: on its first frame the Text of its own entity shows the
// localisation table's text for `key`. Templates are built before the table is read, the same in
// every language, so they carry the key and this puts the player's text in when it first shows.
class LocalisedText : public engine::Component {
 public:
  std::string key;

  void OnFirstFrame() override;
};
