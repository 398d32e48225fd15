#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTransform.h"

// A scroll view's list: its rows one under another at a fixed pitch in child order (a row moved
// to another child index moves in the list), the list as tall as its rows, and only the rows that
// lie wholly inside the view shown. The interface clips nothing, so a row half out of the view
// would spill over the panel around it. It sits on the list and leaves its row template alone.
// Over a list whose rows another places and shows (a recycling list), it only hides the rows not
// wholly inside the view, by their group's alpha and pointer, and leaves their places alone.
class ListWindow : public engine::Component {
 public:
  float pitch = 230;
  bool placeRows = true;
  engine::Ref<engine::ui::UiTransform> view;
  engine::Ref<engine::Entity> rowTemplate;

  ListWindow() = default;
  ListWindow(const ListWindow&) = default;

  void AfterUpdate() override { Arrange(); }
  // Places and shows the rows for the list's scroll now.
  void Arrange();
  // The rows in child order, the template left out.
  std::vector<engine::Transform*> Rows() const;
  // The list's scroll: 0 with its first row at the top of the view, up to its height less the view's.
  float Scroll() const;
  // Scrolls the list to `y` at once, stopping the view's coast.
  void SetScroll(float y);

  // A copy of the row template `tpl` at the end of `list`, named `name`, at the template's place
  // with depth 0 and scale 1, shown (null when it cannot be copied).
  static engine::Transform* CopyRow(const engine::Entity& tpl, engine::Transform& list, const std::string& name);
  // Arranges the list now, or scrolls it to `y`, when it carries a ListWindow (else only moves it).
  static void ArrangeList(engine::Transform* list);
  static void ScrollList(engine::Transform* list, float y);

  // Row `index` (0 at the top) lies within a view `height` tall over a list scrolled by `scroll`.
  static bool Inside(int index, float pitch, float scroll, float height);
  // The same for a row whose top lies `top` below the list's top.
  static bool InsideFrom(float top, float pitch, float scroll, float height);

 private:
  // Hides the shown rows that lie partly outside the view, where they stand.
  void Veil(const std::vector<engine::Transform*>& rows);
};
