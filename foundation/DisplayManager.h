#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

// The home screen's turning model of the chosen gun. Each gun level's model is copied once from
// its template under kItemFolder (named by the gun table's resource number + 1), kept under the
// display and hidden while another is shown.
class DisplayManager : public engine::Component {
 public:
  static constexpr const char* kItemFolder = "ComResources/3DItem/";
  // Degrees a second about the model's vertical axis.
  static constexpr float kSpinDegrees = 10.0f;

  DisplayManager() = default;
  DisplayManager(const DisplayManager&) = default;

  void OnFirstFrame() override;
  void OnDestroyed() override;

  // Shows the model of gun level `id` (1-based); a level outside the gun table or without a
  // template leaves the display empty.
  void ShowItem(int id);

  std::vector<engine::Ref<engine::Entity>> DisplayShowList;
  engine::Ref<engine::Entity> go;
  engine::Tween tween;

 private:
  bool listening_ = false;
  engine::Entity* Find(const std::string& name) const;
  engine::Entity* Make(int id, const std::string& name);
  void Spin(engine::Entity& model);
};
