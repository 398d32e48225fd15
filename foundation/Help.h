#pragma once

#include <any>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "shooting/levels/LevelData.h"

// Small operations shared by the panels: the two-state look of video buttons, the wait a video
// button runs while no video is loaded, grid filling, the shatter direction and enum parsing.
class Help {
 public:
  // Called by FillGrid for each visible cell: (cell, total count, index, isNew, data).
  using OnInitCompleted =
      std::function<void(engine::Entity* cell, int count, int index, bool isNew, const std::any& data)>;

  static constexpr int kVideoChecks = 10;
  static constexpr float kVideoCheckSeconds = 1.0f;

  // Shows `btn` and hides `grayBtn` when `isActive`, the reverse otherwise.
  static void SetBtnState(bool isActive, engine::Entity* btn, engine::Entity* grayBtn);

  // The video wait, started by the caller on itself (so it ends when the caller's panel closes
  // or is destroyed): shows the NotLoadAD notice, then checks once per `checkSeconds` of game
  // time and runs `callback` at the first check with a video ready, or at the last check.
  static engine::Routine WaitToShowVideo(std::function<void()> callback, int checks = kVideoChecks,
                                         float checkSeconds = kVideoCheckSeconds);

  // Makes exactly `count` children of `parent` visible, copying the first child when there are
  // too few and `onInit` is given.
  static void FillGrid(engine::Transform* parent, int count, const OnInitCompleted& onInit = {},
                       const std::any& data = {});

  // A random direction for a shattered piece, never close to the previous one's x.
  static engine::Vector3 GetNormal(bool isChild);
  static inline float _lastX = 0;

  // The member of enum T named `name` exactly; std::invalid_argument for any other text. T must
  // have a NameOf(T) overload.
  template <class T>
  static T ToEnemy(std::string_view name) {
    if (!name.empty() && (name.front() < '0' || name.front() > '9') && name.front() != '-' && name.front() != '+')
      for (int v = 0; v < kEnumScanLimit; ++v)
        if (NameOf(static_cast<T>(v)) == name) return static_cast<T>(v);
    throw std::invalid_argument("Requested value '" + std::string(name) + "' was not found.");
  }

  // `pattern` with every "{0}" replaced by `arg`.
  static std::string Format(std::string_view pattern, std::string_view arg);

  // The level table "AssetsBundle/LevelInfo"; none (logged) when it is missing or unreadable.
  static std::optional<Class::LevelData> GetWaveDataJsonToObject();

 private:
  static constexpr int kEnumScanLimit = 1024;
};
