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
  // The text, moved out; the writer is empty after.
  std::string TakeText();

 protected:
  void ResetStructure();
  // Writes the comma an element needs, unless it is the value of the key just written.
  void Separate();
  // Writes a key already quoted and escaped by the writer's own rules.
  void WriteKey(std::string_view quotedKey);
  // For a writer that wrote its key and colon itself (after Separate).
  void KeyWritten() { afterKey_ = true; }
  std::string out_;

 private:
  std::vector<char> first_;  // per open container: no element written yet
  bool afterKey_ = false;
};

}  // namespace engine
