/*
 * Drives UI components with queued pointer events and stepped frames, and checks how the relays,
 * the drop-down, the scaler and the text setup answer. A test places rectangles on the fixture's
 * canvas by their centres, taps the same coordinates, then compares a log, a count or a
 * component's state. The pointer helpers only queue events, so a Frame must follow before anything
 * is expected. A few tests change the screen size or the game manager's gate first, because the
 * components under test read them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/EventTriggerListener.h"
#include "foundation/EventTriggleList.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/ScrollUguiPanel.h"
#include "foundation/SelectDropDown.h"
#include "foundation/SelectDropDownItem.h"
#include "foundation/SetTextValue.h"
#include "foundation/UIEventListener.h"
#include "tests/ExpectFaults.h"

namespace {

using engine::Entity;
using engine::Vector2;
using engine::ui::UiTransform;
using Lines = std::vector<std::string>;

class UiWorld : public ::testing::Test {
  // Declared before rt, so it is in place before the runtime starts and is still there while the
  // runtime is torn down.
  PartialWorldFaults partialWorld_;

 protected:
  UiWorld() {
    // Input and screen size are static state: a queued event or a size left by an earlier test
    // would otherwise carry over into this one.
    engine::Input::Reset();
    engine::Screen::SetSize(1080, 1920);
    engine::ui::Install(rt);
    canvas = Entity::CreateWith<UiTransform>("Canvas");
    canvas->Add<engine::ui::Canvas>()->Refresh();
    canvas->Add<engine::ui::ScreenScaler>();
  }
  ~UiWorld() override {
    engine::Input::Reset();
    engine::Screen::SetSize(1080, 1920);
  }

  // The centre is in the same coordinates as the pointer events, even for a nested parent: a
  // drop-down entry placed at y 1350 under a list centred at 1200 is tapped at 1350. A centre of
  // {540, 960} with size {200, 100} spans x 440 to 640 and y 910 to 1010.
  Entity* Rect(const std::string& name, Entity* parent, Vector2 center, Vector2 size) {
    Entity* e = Entity::CreateWith<UiTransform>(name, &parent->transform());
    auto& ui = e->transformAs<UiTransform>();
    ui.SetSizeDelta(size);
    ui.SetPosition({center.x, center.y, 0});
    e->Add<engine::ui::Image>();
    return e;
  }
  void Frame() { rt.Step(1.0f / 60.0f); }
  void Down(Vector2 p) { engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, p}); }
  void Up(Vector2 p) { engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, p}); }
  void MoveTo(Vector2 p) { engine::Input::QueuePointer({engine::PointerEvent::Kind::Move, p}); }
  // Press and release go into separate frames, so a tap takes two frames and each half is handled
  // on its own.
  void Tap(Vector2 p) {
    Down(p);
    Frame();
    Up(p);
    Frame();
  }

  engine::Runtime rt;
  Entity* canvas = nullptr;
};

using UiInput = UiWorld;

TEST_F(UiInput, PressRelayFiresOnlyWhileTheClickGateIsOpen) {
  GameManager* gm = Entity::Create("GameManager")->Add<GameManager>();
  Entity* button = Rect("btn_Close", canvas, {540, 960}, {200, 100});
  auto* listener = button->Add<UIEventListener>();
  Lines log;
  listener->OnMouseDown.Add([&](Entity* e) { log.push_back("down:" + e->name()); });
  // The id is kept because Remove takes it to find the callback.
  const int clickId = listener->OnClick.Add([&](Entity* e) { log.push_back("click:" + e->name()); });
  listener->OnMouseUp.Add([&](Entity* e) { log.push_back("up:" + e->name()); });
  listener->OnMouseEnter.Add([&](Entity* e) { log.push_back("enter:" + e->name()); });
  listener->OnMouseExit.Add([&](Entity* e) { log.push_back("exit:" + e->name()); });

  struct Case {
    bool gate;
    Lines expected;
  };
  // A closed gate holds back only the down; enter, up, click and exit still arrive. Enter comes
  // first and exit last because the pointer appears with the press and is gone after the release,
  // like a finger on a touch screen.
  const Case cases[] = {
      {false, {"enter:btn_Close", "up:btn_Close", "click:btn_Close", "exit:btn_Close"}},
      {true, {"enter:btn_Close", "down:btn_Close", "up:btn_Close", "click:btn_Close", "exit:btn_Close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gate ? "gate open" : "gate closed");
    // One listener serves both cases, so the flag has to be read at each press and not once when
    // the component is added.
    gm->isCanClick = c.gate;
    log.clear();
    Tap({540, 960});
    EXPECT_EQ(log, c.expected);
  }

  // Unsubscribing takes out just that callback; a second subscriber adds to the first.
  listener->OnClick.Remove(clickId);
  listener->OnMouseDown.Add([&](Entity*) { log.push_back("down2"); });
  log.clear();
  Tap({540, 960});
  // The click is gone while the up stays, and the two down callbacks run in the order they were
  // added.
  EXPECT_EQ(log, (Lines{"enter:btn_Close", "down:btn_Close", "down2", "up:btn_Close", "exit:btn_Close"}));

  // The gate closes for a merge: the button does nothing on press.
  gm->isCanClick = false;
  log.clear();
  Down({540, 960});
  Frame();
  EXPECT_EQ(log, (Lines{"enter:btn_Close"}));
  // Releases the pointer so that the press does not stay open at the end of the test.
  Up({540, 960});
  Frame();
}

// Nothing here creates a GameManager, so the gate has to answer false without one, and the relay
// drops the down as it does for a closed gate.
TEST_F(UiInput, WithoutAGameManagerTheGateIsClosed) {
  Entity* button = Rect("btn", canvas, {540, 960}, {200, 100});
  auto* listener = button->Add<UIEventListener>();
  int downs = 0;
  listener->OnMouseDown.Add([&](Entity*) { ++downs; });
  Tap({540, 960});
  EXPECT_EQ(downs, 0);
  EXPECT_FALSE(UIEventListener::ClickGateOpen());
}

TEST_F(UiInput, TriggerRelayPassesEventsAndOnlyRightwardDrags) {
  Entity* area = Rect("area", canvas, {540, 960}, {600, 600});
  EventTriggerListener* trigger = EventTriggerListener::Get(area);
  EXPECT_EQ(EventTriggerListener::Get(area), trigger) << "Get adds the component only once";
  EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
  Lines log;
  // The inner lambda copies the pointer to a string literal and refers to log, which outlives
  // every tap in this test.
  auto note = [&](const char* what) {
    return [&log, what](Entity* e) { log.push_back(std::string(what) + ":" + e->name()); };
  };
  trigger->onDown = note("down");
  trigger->onUp = note("up");
  trigger->onClick = note("click");
  trigger->onEnter = note("enter");
  trigger->onExit = note("exit");
  trigger->onSelect = note("select");
  trigger->onDrag = note("drag");
  Tap({540, 960});
  // Select is reported between enter and down, so a handler for down can count on the selection
  // being made.
  EXPECT_EQ(log, (Lines{"enter:area", "select:area", "down:area", "up:area", "click:area", "exit:area"}));

  struct Case {
    const char* name;
    float dx;
    int drags;
  };
  // Each case also moves 20 up per step. Five steps of 20 to the right give five drags, the first
  // step included; a step with no sideways movement counts as not rightward and gives none. The
  // path ends at most 100 from the centre on either axis, well inside the 600 by 600 area.
  for (const Case c : {Case{"to the right", 20, 5}, Case{"to the left", -20, 0}, Case{"straight up", 0, 0}}) {
    SCOPED_TRACE(c.name);
    log.clear();
    Vector2 at{540, 960};
    Down(at);
    Frame();
    for (int i = 0; i < 5; ++i) {
      // One move per frame, so that each step can raise its own drag.
      at += Vector2{c.dx, 20};
      MoveTo(at);
      Frame();
    }
    Up(at);
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "drag:area"), c.drags);
  }

  // The click-only relay.
  Entity* other = Rect("other", canvas, {200, 200}, {100, 100});
  EventTriggleList* relay = EventTriggleList::Get(other);
  EXPECT_EQ(EventTriggleList::Get(other), relay);
  int clicks = 0;
  relay->OnClick = [&](Entity* e) {
    EXPECT_EQ(e, other);
    ++clicks;
  };
  Tap({200, 200});
  EXPECT_EQ(clicks, 1);
}

// Only the sprite's name matters to the drop-down test, which uses it to tell which entry's
// picture was taken.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
  auto texture = std::make_shared<engine::Texture>(name, 8, 8);
  return std::make_shared<engine::Sprite>(name, texture, engine::PixelRect{0, 0, 8, 8});
}

TEST_F(UiInput, DropDownEntryNamedByItsIndexSelectsIt) {
  Entity* dropDownObj = Rect("SuperGun", canvas, {540, 1500}, {200, 100});
  dropDownObj->Add<engine::ui::Button>();
  auto* dropDown = dropDownObj->Add<SelectDropDown>();
  Entity* list = Rect("List", dropDownObj, {540, 1200}, {200, 400});
  list->Add<engine::ui::ScrollView>();
  for (int i = 0; i < 5; ++i) {
    // The name is the entry's index as text. The centres are 1350, 1280, 1210, 1140 and 1070, and
    // with a height of 60 neighbours stay 10 apart, so a tap on a centre hits one entry only.
    Entity* entry = Rect(std::to_string(i), list, {540, 1350.0f - 70.0f * static_cast<float>(i)}, {180, 60});
    entry->Get<engine::ui::Image>()->SetSprite(Picture("gun" + std::to_string(i)));
    entry->Add<engine::ui::Button>();
    entry->Add<SelectDropDownItem>();
  }
  std::vector<int> chosen;
  dropDown->OnSelectItem = [&](int index) { chosen.push_back(index); };
  // The test sets neither scrollViewObj nor selfImage; the drop-down has to find both itself by
  // the end of this frame, and hide the list.
  Frame();
  ASSERT_EQ(dropDown->scrollViewObj.Get(), list);
  EXPECT_FALSE(list->activeSelf()) << "the list starts hidden";
  EXPECT_EQ(dropDown->selfImage.Get(), dropDownObj->Get<engine::ui::Image>());

  Tap({540, 1500});
  EXPECT_TRUE(list->activeSelf());
  Frame();  // the entries' first frame
  // 1350 - 210 = 1140, the centre of entry 3.
  Tap({540, 1350 - 70 * 3});
  EXPECT_EQ(chosen, (std::vector<int>{3}));
  EXPECT_FALSE(list->activeSelf());
  // Choosing an entry also puts its picture on the drop-down's own image, and entry 3 carries
  // gun3.
  ASSERT_NE(dropDown->selfImage->sprite(), nullptr);
  EXPECT_EQ(dropDown->selfImage->sprite()->name(), "gun3");

  // Opening and closing with the drop-down's own button.
  Tap({540, 1500});
  Tap({540, 1500});
  EXPECT_FALSE(list->activeSelf());
}

// The whole name has to be a number with an optional sign. Unlike std::stoi, which would read 3
// from both "3a" and " 3", trailing text and leading spaces are refused. Negative numbers do pass,
// so a result is not yet a valid entry index.
TEST(UiInputNames, EntryIndexFromItsName) {
  struct Case {
    const char* name;
    std::optional<int> index;
  };
  const Case cases[] = {{"3", 3},
                        {"0", 0},
                        {"12", 12},
                        {"-1", -1},
                        {"+4", 4},
                        {"3a", std::nullopt},
                        {"", std::nullopt},
                        {"Item", std::nullopt},
                        {" 3", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(SelectDropDownItem::IndexFromName(c.name), c.index) << c.name;
}

TEST_F(UiInput, ScalerMatchesTheScreenShape) {
  struct Case {
    int width, height;
    float match;
  };
  // Width over height decides: 1080/1920 = 0.5625 and 1080/2160 = 0.5 give 0, while 1152/1920 =
  // 0.6, 1242/1920 = 0.647 and 1536/2048 = 0.75 give 1. The 9:16 shape itself still falls on the 0
  // side.
  const Case cases[] = {{1080, 1920, 0}, {1242, 1920, 1}, {1080, 2160, 0}, {1536, 2048, 1}, {1152, 1920, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    Entity* root = Entity::CreateWith<UiTransform>("PanelCanvas");
    // Kept inactive while it is put together, so that the components wake only when the scaler is
    // in place.
    root->SetActive(false);
    root->Add<engine::ui::Canvas>();
    auto* scaler = root->Add<engine::ui::ScreenScaler>();
    // 0.5 is neither expected result, so a value left untouched fails every case.
    scaler->SetMatchWidthOrHeight(0.5f);
    root->Add<SetTextValue>();
    root->SetActive(true);
    // No frame is stepped: the match has to be set during the activation itself.
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
  }
}

TEST_F(UiInput, TallScreensGetTheSizeFix) {
  struct Case {
    int width, height;
    bool tall;
  };
  // Height over width decides: 2160/1080 = 2 and 2400/1080 = 2.22 count as tall, 2000/1080 = 1.85
  // and 1920/1080 = 1.78 do not.
  for (const Case c :
       {Case{1080, 2160, true}, Case{1080, 2000, false}, Case{1080, 2400, true}, Case{1080, 1920, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    Entity* panel = Rect("Scroll", canvas, {540, 960}, {800, 1200});
    panel->Add<ScrollUguiPanel>();
    Frame();
    const Vector2 size = panel->transformAs<UiTransform>().sizeDelta();
    // The fix replaces the size outright; nothing of the 800 by 1200 remains in it. Other screens
    // keep the size they were given.
    EXPECT_EQ(size, c.tall ? Vector2(0, -200) : Vector2(800, 1200));
  }
}

TEST_F(UiInput, CanvasTextsTakeTheGameFontPlainStylesAndTheirLocalisedStrings) {
  PanelManager* panels = PanelManager::Instance();
  panels->Font_ch = "wqy-microhei";
  panels->isChinese = false;
  // The stored string holds a backslash and an n as two characters; the text shown must have a
  // real line break in their place.
  panels->_StrLanguageDic["Close"] = Class::StrLanguage{"Close", "关闭", "Close\\nnow"};
  Entity* root = Rect("Panel", canvas, {540, 960}, {800, 800});
  auto* texts = root->Add<SetTextValue>();
  auto make = [&](const char* name, engine::ui::FontStyle style, bool active) {
    Entity* e = Rect(name, root, {540, 960}, {200, 50});
    e->SetActive(active);
    auto* t = e->Add<engine::ui::Text>();
    t->SetStyle(style);
    t->SetText("?");
    return t;
  };
  auto* boldItalic = make("a", engine::ui::FontStyle::BoldItalic, true);
  auto* italic = make("b", engine::ui::FontStyle::Italic, false);
  auto* bold = make("c", engine::ui::FontStyle::Bold, true);
  auto* plain = make("d", engine::ui::FontStyle::Normal, true);
  // Three cases in one list: a known key, a key missing from the dictionary, which is shown as it
  // is, and an entry without a text, which has to be passed over.
  texts->TextK_V = {{"Close", boldItalic}, {"NoSuchKey", plain}, {"Close", nullptr}};
  Frame();
  // Only the italic part is taken away: BoldItalic becomes Bold, Italic becomes Normal, and Bold
  // stays.
  EXPECT_EQ(boldItalic->style(), engine::ui::FontStyle::Bold);
  EXPECT_EQ(italic->style(), engine::ui::FontStyle::Normal) << "inactive texts too";
  EXPECT_EQ(bold->style(), engine::ui::FontStyle::Bold);
  for (auto* t : {boldItalic, italic, bold, plain}) EXPECT_EQ(t->font(), "wqy-microhei");
  EXPECT_EQ(boldItalic->text(), "Close\nnow");
  EXPECT_EQ(plain->text(), "NoSuchKey");
  // This text is not in TextK_V, so it gets the font but keeps its string.
  EXPECT_EQ(bold->text(), "?");
}

}  // namespace
