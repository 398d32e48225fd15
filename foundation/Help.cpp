/*
 * Implements the panels' shared helpers, which keep no state between calls except GetNormal's
 * `_lastX`. WaitToShowVideo is a routine that gives control back between checks, while the other
 * functions finish within the call. FillGrid reuses the cells already there before it clones the
 * first one.
 */
#include "foundation/Help.h"

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "foundation/ADMgr.h"
#include "foundation/TipsManager.h"

void Help::SetBtnState(bool isActive, engine::Entity* btn, engine::Entity* grayBtn) {
  if (btn) btn->SetActive(isActive);
  if (grayBtn) grayBtn->SetActive(!isActive);
}

engine::Routine Help::WaitToShowVideo(std::function<void()> callback, int checks, float checkSeconds) {
  if (TipsManager* tips = TipsManager::Instance()) tips->TipsString(TipsType::NotLoadAD, engine::Color(0, 0, 0, 0));
  for (int check = 1;; ++check) {
    // The wait comes before the check, so even a ready video takes one interval. With the
    // defaults, 10 checks 1 second apart, the callback runs after about 10 seconds at the latest.
    co_await engine::Wait::Seconds(checkSeconds);
    ADMgr* ads = ADMgr::instance.Get();
    if ((ads && ads->GetVideo) || check >= checks) {
      if (callback) callback();
      co_return;
    }
  }
}

void Help::FillGrid(engine::Transform* parent, int count, const OnInitCompleted& onInit, const std::any& data) {
  if (!parent || parent->children().empty()) return;
  // The loop walks a copy of the child list because `onInit` is outside code that may change the
  // parent's children.
  const std::vector<engine::Transform*> children(parent->children().begin(), parent->children().end());
  int index = 0;
  for (engine::Transform* child : children) {
    engine::Entity& cell = child->entity();
    if (index < count) {
      cell.SetActive(true);
      if (onInit) onInit(&cell, count, index, false, data);
    } else {
      cell.SetActive(false);
    }
    ++index;
  }
  if (!onInit) return;
  engine::Entity& first = children.front()->entity();
  // `index` carries on from the existing cells: with 3 children and a count of 5, clones are made
  // for 3 and 4. The first cell has already been through `onInit`, so clones start from its filled
  // state.
  for (; index < count; ++index) {
    engine::Entity* copy = engine::Clone(first, parent, false);
    if (!copy) return;
    copy->SetActive(true);
    onInit(copy, count, index, true, data);
  }
}

engine::Vector3 Help::GetNormal(bool isChild) {
  float x = engine::Random::Range(-1.0f, 1.0f);
  while (std::fabs((x + _lastX) * 0.5f - std::fabs(_lastX)) < 0.3f) x = engine::Random::Range(-1.0f, 1.0f);
  _lastX = x;
  // x and s form a unit-length pair, for example 0.6 and 0.8. The max keeps rounding from putting
  // a negative number under the root.
  const float s = std::sqrt(std::max(0.0f, 1.0f - x * x));
  if (isChild) return {x, s, engine::Random::Range(-0.15f, 0.15f)};
  return {x, engine::Random::Range(-0.3f, 0.3f), s};
}

std::string Help::Format(std::string_view pattern, std::string_view arg) {
  std::string out;
  out.reserve(pattern.size() + arg.size());
  for (size_t i = 0; i < pattern.size();) {
    // Inserted text is not scanned again, so an `arg` that itself contains "{0}" is copied as it
    // is.
    if (pattern.compare(i, 3, "{0}") == 0) {
      out += arg;
      i += 3;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}
