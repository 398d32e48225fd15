#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// The merge board: creates its spaces for the player level, widens as spaces are added and says
// which spaces are free. Lives on the board's UI object; the spaces are its children.
class SpacesManager : public engine::Component {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  SpacesManager() = default;
  SpacesManager(const SpacesManager&) = default;

  engine::Ref<engine::Entity> spacePrefab;
  int originalSpaceCount = 0;
  std::vector<engine::Ref<engine::Transform>> SpaceList;
  int NowNum = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  // The board's free spaces in child order; empty when the board is full.
  std::vector<engine::Transform*> GetUnoccupied() const;
  void AddSpace();
  void CheckAndAddSpace();

  // Board width for a number of spaces.
  static float WidthFor(int spaces);
  // Tiles per row at a board width.
  static int ColumnsFor(float width);
  static constexpr float kTile = 200;
  static constexpr float kGap = 16;

 private:
  void Size(bool firstPass);
  void CreateSpace(int index);
  bool LayoutSpaces();
  bool listening_ = false;
  int laidOut_ = 0;  // tiles placed by the last layout
};
