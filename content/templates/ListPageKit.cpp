/*
 * Builds the parts the list panels are put together from: button faces, tabs, captions, backing
 * boxes, rows and the page that holds a list. The placement passed in gives a part its place,
 * except for a row, which is hung from the top of its list. ListPage makes the page and its
 * ListWindow, and the ScrollPage template in the header adds the scroll view to it.
 */
#include "content/templates/ListPageKit.h"

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "engine/ui/Image.h"

namespace content::ListPageKit {
using namespace palette;

std::shared_ptr<engine::Sprite> Rounded(const std::string& name, const engine::Color& fill) {
  return Registered(ListPagePicture(name, fill));
}

UiTransform& Button(UiTransform& parent, const kit::Placement& at, std::shared_ptr<engine::Sprite> face) {
  return kit::SpriteButton(parent, at, Hex(kWhite), std::move(face));
}

std::shared_ptr<engine::Sprite> TabPicture(bool lit) {
  return PictureNamed(lit ? "ComResources/UI/TabOn" : "ComResources/UI/TabOff");
}

engine::ui::Button& Tab(UiTransform& parent, const kit::Placement& at, std::shared_ptr<engine::Sprite> face,
                        const std::string& key) {
  UiTransform& tab = Button(parent, at, std::move(face));
  kit::Placement text;
  text.name = "Text";
  // The caption's box is 20 units smaller than the tab each way: a tab of 300 by 90 gets a text
  // box of 280 by 70.
  text.size = at.size - engine::Vector2(20, 20);
  Caption(tab, text, 44, Hex(kWhite), key);
  return *tab.entity().Get<engine::ui::Button>();
}

engine::ui::Button& CloseButton(UiTransform& parent, const kit::Placement& at) {
  return *kit::CloseButton(parent, at).entity().Get<engine::ui::Button>();
}

engine::ui::Text& Caption(UiTransform& parent, const kit::Placement& at, int fontSize, const engine::Color& color,
                          const std::string& key, bool outline) {
  // The label is made without words, and kit::Localise gives it the text of `key`.
  return kit::Localise(kit::Label(parent, at, fontSize, color, kit::Words(), outline), key);
}

UiTransform& Well(UiTransform& parent, const kit::Placement& at) {
  UiTransform& well = kit::Node(&parent, at);
  kit::Fill(well, Hex(kMist), PictureNamed("ComResources/UI/ListView")).SetHitTestable(false);
  return well;
}

UiTransform& Row(UiTransform& list, const kit::Placement& at) {
  UiTransform& row = kit::Node(&list, at);
  // The anchor, pivot and position set here replace those of `at`, which still gives the name and
  // size. With the pivot on the top edge, position 0 puts the row's top on the list's top.
  row.SetAnchors({0.5f, 1}, {0.5f, 1});
  row.SetPivot({0.5f, 1});
  row.SetAnchoredPosition({0, 0});
  kit::Fill(row, Hex(kWhite), PictureNamed("ComResources/UI/ListRow"));
  return row;
}

Page ListPage(UiTransform& parent, const kit::Placement& at, float pitch) {
  Page page;
  page.page = &kit::Node(&parent, at);
  // A faint backing that takes the drags between the rows.
  kit::Fill(*page.page, Hex(kMist, 0.5f), PictureNamed("ComResources/UI/ListView"));
  // Spans the page's width and is pinned to its top edge, so the list grows downwards from there.
  page.list = &kit::Stretch(page.page, "Content", {0, 1}, {1, 1});
  page.list->SetPivot({0.5f, 1});
  page.list->SetAnchoredPosition({0, 0});
  page.window = page.list->entity().Add<ListWindow>();
  page.window->pitch = pitch;
  // The window needs the page as well as the list it sits on: the page is the view the rows are
  // seen through.
  page.window->view = page.page;
  return page;
}

}  // namespace content::ListPageKit
