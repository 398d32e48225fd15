#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// An editable line of text. Selecting it starts editing; typed text (queued on the event
// system by the front end) is appended, backspace removes a character, return or losing the
// selection ends editing with end-edit. Value-changed fires on every real change.
class TextField : public Selectable, public PointerClickHandler, public UpdateSelectedHandler {
 public:
  // A password field shows one '*' a character; its text stays as typed.
  enum class ContentType { Standard, IntegerNumber, Password };

  TextField() = default;
  TextField(const TextField& other);

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  // In characters (UTF-8 code points); 0 is no limit.
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int n);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t) {
    contentType_ = t;
    Show();
  }
  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* t);
  // Shown while the text is empty.
  Graphic* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* g);

  bool isFocused() const { return focused_; }
  void ActivateInput();
  void DeactivateInput();
  // Appends as if typed (filtered by the content type and the limit).
  void Type(const std::string& typed);
  void Backspace();

  Signal<const std::string&>& onValueChanged() { return onValueChanged_; }
  Signal<const std::string&>& onEndEdit() { return onEndEdit_; }

  void OnPointerClick(PointerData& data) override;
  void OnSelect(PointerData& data) override;
  void OnDeselect(PointerData& data) override;
  void OnUpdateSelected(PointerData& data) override;

 protected:
  void OnCreate() override;
  void OnDisabled() override;

 private:
  std::string Limit(const std::string& s) const;
  void Set(const std::string& s, bool notify);
  void Show();

  std::string text_;
  int limit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
  Signal<const std::string&> onValueChanged_;
  Signal<const std::string&> onEndEdit_;
};

}  // namespace engine::ui
