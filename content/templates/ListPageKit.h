#pragma once

#include <memory>
#include <string>
#include <utility>

#include "content/kit/Layout.h"
#include "content/kit/UiKit.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/ListWindow.h"

// The pieces of the menu panels whose pages are scrolled lists of rows (store, missions) and of
// their row buttons, on the UI kit: a page is a view that takes drags, its list a ListWindow
// whose rows hang from the list's top edge.
namespace content::ListPageKit {

using engine::ui::UiTransform;

// A rounded button picture, registered under `name`: white for a tinted face, or in `fill`.
std::shared_ptr<engine::Sprite> Rounded(const std::string& name, const engine::Color& fill = engine::Color::White());
// A button wearing `face` (white tint, so the picture's own colour shows).
UiTransform& Button(UiTransform& parent, const kit::Placement& at, std::shared_ptr<engine::Sprite> face);
// The tabs' pictures: lit (the tab shown) or not.
std::shared_ptr<engine::Sprite> TabPicture(bool lit);
// A tab button wearing `face` with the localised caption of `key`.
engine::ui::Button& Tab(UiTransform& parent, const kit::Placement& at, std::shared_ptr<engine::Sprite> face,
                        const std::string& key);
// The pop-ups' one close button (kit::CloseButton).
engine::ui::Button& CloseButton(UiTransform& parent, const kit::Placement& at);
// A fixed text of the player's language: the localised text of `key`.
engine::ui::Text& Caption(UiTransform& parent, const kit::Placement& at, int fontSize, const engine::Color& color,
                          const std::string& key, bool outline = true);
// A light backing box placed by the row (a settings row, a notice): it never takes the pointer.
UiTransform& Well(UiTransform& parent, const kit::Placement& at);
// A list row on a white card, hanging from the list's top edge (the list window places it).
UiTransform& Row(UiTransform& list, const kit::Placement& at);

// A list panel's two tabs, the first lit: the panel keeps the lit and unlit pictures
// (yellowImage, grewImage) to swap them as the player changes tab.
template <class Panel>
std::pair<engine::ui::Button*, engine::ui::Button*> Tabs(Panel& panel, UiTransform& card, const kit::Placement& first,
                                                         const std::string& firstKey, const kit::Placement& second,
                                                         const std::string& secondKey);

struct Page {
  UiTransform* page = nullptr;  // the view: it takes the drags
  UiTransform* list = nullptr;  // the scrolled list
  ListWindow* window = nullptr;
};
// A page at `at` holding a vertical scroll view of type View over a list of rows `pitch` apart.
template <class View>
Page ScrollPage(UiTransform& parent, const kit::Placement& at, float pitch);
// Where a list panel keeps a page of rows: the page, its list and the row the list copies.
struct PageSlots {
  engine::Ref<engine::Entity>& page;
  engine::Ref<engine::Transform>& list;
  engine::Ref<engine::Entity>& row;
};
// A ScrollPage whose list copies the row `makeRow` builds under the list for `panel` (hidden: only
// its copies show), kept in `slots`; `shown` false hides the page until its tab is chosen.
template <class View, class Panel>
void RowsPage(UiTransform& parent, const kit::Placement& at, float pitch, const PageSlots& slots, bool shown,
              Panel& panel, engine::Entity& (*makeRow)(UiTransform& list, Panel& panel));
// The part of ScrollPage that is the same for every view type.
Page ListPage(UiTransform& parent, const kit::Placement& at, float pitch);

template <class View>
Page ScrollPage(UiTransform& parent, const kit::Placement& at, float pitch) {
  Page page = ListPage(parent, at, pitch);
  auto* view = page.page->entity().Add<View>();
  view->SetContent(page.list);
  view->SetHorizontal(false);
  view->SetMovement(engine::ui::ScrollView::Movement::Clamped);
  return page;
}

template <class View, class Panel>
void RowsPage(UiTransform& parent, const kit::Placement& at, float pitch, const PageSlots& slots, bool shown,
              Panel& panel, engine::Entity& (*makeRow)(UiTransform& list, Panel& panel)) {
  Page page = ScrollPage<View>(parent, at, pitch);
  engine::Entity& row = makeRow(*page.list, panel);
  row.SetActive(false);
  page.window->rowTemplate = slots.row = &row;
  slots.page = &page.page->entity();
  slots.list = page.list;
  page.page->entity().SetActive(shown);
}

template <class Panel>
std::pair<engine::ui::Button*, engine::ui::Button*> Tabs(Panel& panel, UiTransform& card, const kit::Placement& first,
                                                         const std::string& firstKey, const kit::Placement& second,
                                                         const std::string& secondKey) {
  panel.yellowImage = TabPicture(true);
  panel.grewImage = TabPicture(false);
  return {&Tab(card, first, panel.yellowImage, firstKey), &Tab(card, second, panel.grewImage, secondKey)};
}

}  // namespace content::ListPageKit
