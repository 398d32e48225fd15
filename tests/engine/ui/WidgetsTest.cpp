/*
 * Operates buttons, toggles, sliders, dropdowns and text fields through real pointer and key input
 * as well as through their setters. A typical test attaches a listener that appends to a vector,
 * acts on the widget and compares the whole vector, which proves both the order of events and the
 * absence of extra ones. Input takes effect when a frame is stepped, which Tap and Drag do
 * themselves, while setters are checked straight away.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiGroup.h"

namespace uitest {
namespace {

using Widgets = UiFixture;

TEST_F(Widgets, ButtonClickListAddRemoveAndInteractable) {
  Entity* e = Rect("b", {540, 960}, {300, 150});
  Button* b = e->Add<Button>();
  std::vector<int> calls;
  // Add returns an id, which is the handle for removing this one listener later.
  const int first = b->onClick().Add([&] { calls.push_back(1); });
  b->onClick().Add([&] { calls.push_back(2); });
  Tap({540, 960});
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(b->onClick().Remove(first));
  // A second removal with the same id finds nothing and reports false.
  EXPECT_FALSE(b->onClick().Remove(first));
  Tap({540, 960});
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));

  b->SetInteractable(false);
  Tap({540, 960});
  EXPECT_EQ(calls.size(), 3u);
  b->SetInteractable(true);
  // The group sits on the button's own entity and blocks clicks although the button itself is
  // interactable again.
  UiGroup* group = e->Add<UiGroup>();
  group->SetInteractable(false);
  Tap({540, 960});
  EXPECT_EQ(calls.size(), 3u) << "a non-interactable group holds its buttons";
  group->SetInteractable(true);

  b->onClick().RemoveAll();
  Tap({540, 960});
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Widgets, ButtonTintLeavesTheAuthoredColour) {
  Entity* e = Rect("b", {540, 960}, {300, 150});
  Button* b = e->Add<Button>();
  Image* img = e->Get<Image>();
  img->SetColor(engine::Color(0.2f, 0.8f, 0.3f, 1));
  Down({540, 960});
  Frame();
  // State colours go into a separate tint, so the colour set on the image stays as it was through
  // press, release and disabling.
  EXPECT_EQ(img->tint(), b->colors().pressed);
  EXPECT_EQ(img->color(), engine::Color(0.2f, 0.8f, 0.3f, 1));
  Up({540, 960});
  Frame();
  // A released button stays selected, so its tint is the selected one and not the normal one.
  EXPECT_EQ(img->tint(), b->colors().selected);
  b->SetInteractable(false);
  // No frame is stepped: disabling must change the tint at once.
  EXPECT_EQ(img->tint(), b->colors().disabled);
}

TEST_F(Widgets, ClonedButtonStartsWithoutTheOriginalsListeners) {
  Entity* e = Rect("b", {300, 960}, {200, 150});
  int clicks = 0;
  e->Add<Button>()->onClick().Add([&] { ++clicks; });
  Entity* copy = engine::Clone(*e, &canvasEntity->transform());
  // The original spans x 200 to 400 and the copy now 700 to 900, so the tap can reach only the
  // copy.
  copy->transform().SetPosition({800, 960, 0});
  Tap({800, 960});
  EXPECT_EQ(clicks, 0);
  // Confirms that the tap did land on the copy, so a count of zero means that it has no listener
  // and not that the tap missed.
  EXPECT_EQ(HitName({800, 960}), copy);
}

TEST_F(Widgets, ToggleFiresOnlyOnARealChange) {
  Entity* e = Rect("t", {540, 960}, {100, 100});
  Toggle* t = e->Add<Toggle>();
  Entity* check = Rect("check", e, {540, 960}, {50, 50});
  t->SetGraphic(check->Get<Image>());
  std::vector<bool> seen;
  t->onValueChanged().Add([&](bool on) { seen.push_back(on); });
  // Nobody switched the mark off: the toggle hid it when it was given as its graphic, because the
  // toggle starts off.
  EXPECT_FALSE(check->Get<Image>()->enabled());
  t->SetIsOn(false);
  EXPECT_TRUE(seen.empty());
  t->SetIsOn(true);
  // The repeated call changes nothing and must not add a second entry.
  t->SetIsOn(true);
  EXPECT_EQ(seen, (std::vector<bool>{true}));
  EXPECT_TRUE(check->Get<Image>()->enabled());
  // Changes the state silently. The next tap therefore turns the toggle on again, which is why two
  // true values follow each other.
  t->SetIsOnWithoutNotify(false);
  EXPECT_EQ(seen.size(), 1u);
  Tap({540, 960});
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  Tap({540, 960});
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST_F(Widgets, ToggleGroupKeepsOneOn) {
  Entity* root = Rect("tabs", canvasEntity, {540, 960}, {900, 200}, false);
  auto* group = root->Add<ToggleGroup>();
  std::vector<Toggle*> tabs;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    // The tabs are centred at x 240, 540 and 840 and are 200 wide, so a tap at 540 hits only the
    // middle one.
    Entity* tab = Rect("tab" + std::to_string(i), root, {240.0f + 300.0f * i, 960}, {200, 200});
    Toggle* t = tab->Add<Toggle>();
    t->SetGroup(group);
    // The index is captured by value because the loop variable is gone by the time the listener
    // runs.
    t->onValueChanged().Add([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    tabs.push_back(t);
  }
  tabs[0]->SetIsOn(true);
  Tap({540, 960});
  // The tab that gives way reports first: "0-" comes before "1+".
  EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
  EXPECT_EQ(group->ActiveToggle(), tabs[1]);
  // A click on the one that is on leaves it on: no event.
  Tap({540, 960});
  EXPECT_EQ(log.size(), 3u);
  EXPECT_TRUE(tabs[1]->isOn());
  // Only with this allowed may a click on the active tab leave the group with none on.
  group->SetAllowSwitchOff(true);
  Tap({540, 960});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Widgets, SliderClampsAndReportsChanges) {
  Entity* e = Rect("s", {540, 960}, {1000, 40});
  Slider* s = e->Add<Slider>();
  std::vector<float> seen;
  s->onValueChanged().Add([&](float v) { seen.push_back(v); });
  // The listener is already attached, yet the expected list starts with 20: setting the range must
  // not report anything while the value stays at 0.
  s->SetMinValue(0);
  s->SetMaxValue(50);
  struct Case {
    float in, out;
  };
  for (const Case& c : {Case{20, 20}, Case{-3, 0}, Case{80, 50}, Case{25.5f, 25.5f}}) {
    s->SetValue(c.in);
    EXPECT_EQ(s->value(), c.out) << c.in;
  }
  EXPECT_EQ(seen, (std::vector<float>{20, 0, 50, 25.5f}));
  s->SetValue(25.5f);
  EXPECT_EQ(seen.size(), 4u) << "no event without a change";
  // Switching to whole numbers rounds the current value at once, from 25.5 to 26.
  s->SetWholeNumbers(true);
  EXPECT_EQ(s->value(), 26);
  // Lowering the maximum pulls the value down with it, from 26 to 10, which is the full end of the
  // range.
  s->SetMaxValue(10);
  EXPECT_EQ(s->value(), 10);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 1.0f);
  // NaN fails every comparison, so a plain clamp could let it through; the slider must fall back
  // to 0.
  s->SetValue(std::nanf(""));
  EXPECT_EQ(s->value(), 0);
}

TEST_F(Widgets, SliderFollowsThePointerAndMovesItsFill) {
  Entity* e = Rect("s", {540, 960}, {1000, 40});
  Slider* s = e->Add<Slider>();
  // The fill is anchored within this area, so its upper anchor shows the value as a share of the
  // full width.
  Entity* area = Rect("fill area", e, {540, 960}, {1000, 40}, false);
  Entity* fill = Rect("fill", area, {540, 960}, {0, 0});
  s->SetFillRect(&fill->transformAs<UiTransform>());
  Tap({290, 960});
  // The slider runs from x 40 to 1040, so 290 is (290 - 40) / 1000 = 0.25.
  EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
  EXPECT_NEAR(fill->transformAs<UiTransform>().anchorMax().x, 0.25f, 1e-4f);
  // The drag ends beyond the right edge at 1040, and the value must stop at exactly 1.
  Drag({290, 960}, {1200, 960}, 4);
  EXPECT_EQ(s->value(), 1.0f);
}

TEST_F(Widgets, DropdownValueAndList) {
  Entity* e = Rect("dd", {540, 1500}, {400, 100});
  Dropdown* dd = e->Add<Dropdown>();
  Entity* caption = Rect("caption", e, {540, 1500}, {400, 100}, false);
  dd->SetCaptionText(caption->Add<Text>());
  Entity* list = Rect("list", e, {540, 1200}, {400, 500}, false);
  Entity* item = Rect("item", list, {540, 1200}, {400, 100});
  item->Add<Button>();
  Rect("label", item, {540, 1200}, {10, 10}, false)->Add<Text>();
  // The item is the template from which the list makes one entry per option when it opens.
  dd->SetList(list, item);
  dd->AddOptions({"1", "2", "3"});
  std::vector<int> seen;
  dd->onValueChanged().Add([&](int v) { seen.push_back(v); });
  EXPECT_EQ(caption->Get<Text>()->text(), "1");
  // An index past the end is clamped to the last option, 2. Setting 2 again is no change, so only
  // one event is recorded.
  dd->SetValue(7);
  EXPECT_EQ(dd->value(), 2);
  dd->SetValue(2);
  EXPECT_EQ(seen, (std::vector<int>{2}));
  EXPECT_EQ(caption->Get<Text>()->text(), "3");
  // The value changes to 0 without an event, so tapping the second item later counts as a real
  // change.
  dd->SetValueWithoutNotify(0);
  EXPECT_EQ(seen.size(), 1u);

  // Open the list, tap the second item (all items share the template's place: the last copy is
  // on top; move it off to tap the first).
  Tap({540, 1500});
  ASSERT_TRUE(dd->isExpanded());
  EXPECT_TRUE(list->activeSelf());
  std::vector<Entity*> items;
  // Only active children are counted, so the three found are the entries for the three options.
  for (engine::Transform* c : list->transform().children())
    if (c->entity().activeSelf()) items.push_back(&c->entity());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1]->GetInChildren<Text>()->text(), "2");
  items[1]->transform().SetPosition({540, 1000, 0});
  Tap({540, 1000});
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_FALSE(list->activeSelf());
  // Left open when the runtime goes away.
  Tap({540, 1500});
  EXPECT_TRUE(dd->isExpanded());
}

TEST_F(Widgets, TextFieldEditsAndEndsEditing) {
  Entity* e = Rect("field", {540, 960}, {600, 100});
  TextField* f = e->Add<TextField>();
  Entity* shown = Rect("text", e, {540, 960}, {600, 100}, false);
  f->SetTextComponent(shown->Add<Text>());
  Entity* hint = Rect("hint", e, {540, 960}, {600, 100}, false);
  f->SetPlaceholder(hint->Add<Text>());
  f->SetCharacterLimit(5);
  f->SetContentType(TextField::ContentType::IntegerNumber);
  std::vector<std::string> changes, ends;
  f->onValueChanged().Add([&](const std::string& s) { changes.push_back(s); });
  f->onEndEdit().Add([&](const std::string& s) { ends.push_back(s); });

  EXPECT_TRUE(hint->Get<Text>()->enabled());
  Tap({540, 960});
  ASSERT_TRUE(f->isFocused());
  // The letter is dropped by the integer filter before the limit counts, so the first five digits
  // remain: 12345. The text arrives as a whole and raises a single change event.
  Events().QueueText("12a34567");
  Frame();
  EXPECT_EQ(f->text(), "12345");
  EXPECT_EQ(shown->Get<Text>()->text(), "12345");
  EXPECT_FALSE(hint->Get<Text>()->enabled());
  engine::Input::SetKey("backspace", true);
  Frame();
  // The key is released after one frame, so it deletes one character and does not act again in
  // later frames.
  engine::Input::SetKey("backspace", false);
  EXPECT_EQ(f->text(), "1234");
  EXPECT_EQ(changes, (std::vector<std::string>{"12345", "1234"}));
  // Editing alone does not end the edit; that takes a loss of focus or the return key.
  EXPECT_TRUE(ends.empty());
  // Tapping elsewhere ends the edit.
  Tap({100, 100});
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"1234"}));
  // Return ends it too.
  Tap({540, 960});
  engine::Input::SetKey("return", true);
  Frame();
  engine::Input::SetKey("return", false);
  EXPECT_EQ(ends.size(), 2u);
  // The field already holds this text, so no change is reported.
  f->SetText("1234");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Widgets, TextFieldLimitCountsCharactersNotBytes) {
  Entity* e = Rect("field", {540, 960}, {600, 100});
  TextField* f = e->Add<TextField>();
  f->SetCharacterLimit(2);
  f->SetText("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97");  // three Chinese characters
  // Each of these characters takes three bytes in UTF-8, so a limit of 2 keeps six bytes. Counting
  // bytes would cut the first character apart.
  EXPECT_EQ(f->text(), "\xE4\xBD\xA0\xE5\xA5\xBD");
  // Backspace has to remove all three bytes of the last character, or the text would no longer be
  // valid UTF-8.
  f->Backspace();
  EXPECT_EQ(f->text(), "\xE4\xBD\xA0");
}

}  // namespace
}  // namespace uitest
