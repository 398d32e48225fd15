#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The container bookkeeping both exact JSON writers share: commas between elements, objects and
// arrays, keys. The writers add the value forms their format pins.
class JsonWriterBase {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  const std::string& text() const { return out_; }

 protected:
  void ResetStructure();
  // Writes the comma an element needs, unless it is the value of the key just written.
  void Separate();
  // Writes a key already quoted and escaped by the writer's own rules.
  void WriteKey(std::string_view quotedKey);
  std::string out_;

 private:
  std::vector<bool> first_;  // per open container: no element written yet
  bool afterKey_ = false;
};

}  // namespace engine
