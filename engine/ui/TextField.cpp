/*
 * Edits a UTF-8 string by whole code points and mirrors it into a text component and a
 * placeholder. While focused, OnUpdateSelected feeds in queued text and keys; typing and backspace
 * build a new string and hand it to SetText, which limits, stores, shows and notifies. Focus
 * starts on selection or a click and ends on return, deselection or disabling, and each ending
 * fires end-edit once.
 */
#include "engine/ui/TextField.h"

#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx, so skipping them counts
// characters.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

TextField::TextField(const TextField& other)
    : Selectable(other),
      text_(other.text_),
      limit_(other.limit_),
      contentType_(other.contentType_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_) {}

std::string TextField::Limit(const std::string& s) const {
  if (limit_ <= 0) return s;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
    // Cuts just before the first byte of the character over the limit, so none is split: limit 2
    // turns the four bytes of "aéb" into the three of "aé".
    if (++count > limit_) return s.substr(0, i);
  }
  return s;
}

void TextField::Set(const std::string& s, bool notify) {
  const std::string limited = Limit(s);
  if (limited == text_) return;
  text_ = limited;
  Show();
  if (notify) onValueChanged_.Invoke(text_);
}

void TextField::SetText(const std::string& text) { Set(text, true); }
void TextField::SetTextWithoutNotify(const std::string& text) { Set(text, false); }

void TextField::SetCharacterLimit(int n) {
  limit_ = n < 0 ? 0 : n;
  // A lower limit shortens the existing text at once and notifies.
  SetText(text_);
}

void TextField::SetTextComponent(Text* t) {
  textComponent_ = t;
  Show();
}
void TextField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  Show();
}

void TextField::Show() {
  if (Text* t = textComponent_.Get()) {
    if (contentType_ != ContentType::Password) {
      t->SetText(text_);
    } else {
      std::string masked;
      for (char c : text_)
        if (!IsContinuation(static_cast<unsigned char>(c))) masked += '*';
      t->SetText(masked);
    }
  }
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void TextField::Type(const std::string& typed) {
  std::string add;
  for (char ch : typed) {
    if (ch == '\n' || ch == '\r') continue;
    if (contentType_ == ContentType::IntegerNumber) {
      const bool digit = ch >= '0' && ch <= '9';
      // A minus is accepted only as the very first character: typing "5-3" into an empty field
      // gives "53".
      const bool sign = ch == '-' && text_.empty() && add.empty();
      if (!digit && !sign) continue;
    }
    add += ch;
  }
  // Added in one go, so a batch of typed text fires value-changed at most once.
  if (!add.empty()) SetText(text_ + add);
}

void TextField::Backspace() {
  if (text_.empty()) return;
  // Steps back from the last byte to the start of its character: for "aé", end goes from 2 to 1
  // and "a" remains.
  size_t end = text_.size() - 1;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
  SetText(text_.substr(0, end));
}

void TextField::ActivateInput() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
}

void TextField::DeactivateInput() {
  if (!focused_) return;
  // Cleared before the callback, so a listener that calls DeactivateInput again does not fire
  // end-edit twice.
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

void TextField::OnPointerClick(PointerData&) { ActivateInput(); }

void TextField::OnSelect(PointerData& data) {
  Selectable::OnSelect(data);
  ActivateInput();
}

void TextField::OnDeselect(PointerData& data) {
  Selectable::OnDeselect(data);
  DeactivateInput();
}

void TextField::OnUpdateSelected(PointerData&) {
  if (!focused_) return;
  // Typed text is applied before the keys, so return ends editing with this frame's text included.
  if (EventSystem* es = EventSystem::Current()) Type(es->TakeText());
  if (Input::GetKeyDown("backspace")) Backspace();
  if (Input::GetKeyDown("return") || Input::GetKeyDown("enter")) DeactivateInput();
}

void TextField::OnCreate() {
  Selectable::OnCreate();
  text_ = Limit(text_);
  Show();
}

void TextField::OnDisabled() {
  Selectable::OnDisabled();
  DeactivateInput();
}

}  // namespace engine::ui
