/*
 * Appends JSON structure to out_ and decides where commas go. first_ is a stack with one flag per
 * open container, and afterKey_ marks that a value is due. Elements call Separate before writing
 * themselves, so the two stay in step with the text.
 */
#include "engine/platform/JsonWriterBase.h"

namespace engine {

void JsonWriterBase::ResetStructure() {
  out_.clear();
  first_.clear();
  afterKey_ = false;
}

std::string JsonWriterBase::TakeText() {
  std::string text = std::move(out_);
  // A moved-from string has no guaranteed content, so it is cleared explicitly.
  ResetStructure();
  return text;
}

void JsonWriterBase::Separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // In an array of two numbers, the first call only clears the flag and the second writes the
  // comma.
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}

void JsonWriterBase::BeginObject() {
  Separate();
  out_ += '{';
  first_.push_back(true);
}

void JsonWriterBase::EndObject() {
  out_ += '}';
  if (!first_.empty()) first_.pop_back();
}

void JsonWriterBase::BeginArray() {
  Separate();
  out_ += '[';
  first_.push_back(true);
}

void JsonWriterBase::EndArray() {
  out_ += ']';
  if (!first_.empty()) first_.pop_back();
}

void JsonWriterBase::WriteKey(std::string_view quotedKey) {
  Separate();
  out_ += quotedKey;
  out_ += ':';
  afterKey_ = true;
}

}  // namespace engine
