/*
 * Keeps lookup tables that connect shots to what they set off. Reactions register by name through
 * AddEvent and OpenEvent starts them; animation callbacks are stored per object and run by
 * PlayAniEvent; score dots are drawn at random. _instance finds or makes the registry, and
 * OnDestroyed empties the tables and gives up the shared reference.
 */
#include "shooting/levels/LevelManangr.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "shooting/levels/Data.h"
#include "shooting/levels/StateBasic.h"

engine::Ref<LevelManangr> LevelManangr::instance;

LevelManangr* LevelManangr::_instance() {
  if (LevelManangr* kept = instance.Get()) return kept;
  if (!engine::Runtime::Exists() || engine::Runtime::Get().quitting()) return nullptr;
  // The new component enters itself in instance through OnCreate.
  return engine::Entity::Create("M_LevelManangr")->Add<LevelManangr>();
}

void LevelManangr::OnCreate() {
  // The first registry stays the shared one; a later one does not replace it.
  if (!instance) instance = this;
}

void LevelManangr::OnEnabled() {
  // Created only when missing, so the calls from AddEvent and AddAniamtionEvent keep what is
  // already registered.
  if (!EventList) EventList = std::make_unique<std::map<std::string, engine::Ref<StateBasic>>>();
  if (!EventLiter)
    EventLiter = std::make_unique<std::vector<std::pair<engine::Ref<engine::Entity>, std::function<void()>>>>();
}

void LevelManangr::AddEvent(const std::string& name, StateBasic* stateBasic) {
  OnEnabled();
  auto it = EventList->find(name);
  // An entry whose reaction is gone counts as free.
  if (it != EventList->end() && it->second) return;
  (*EventList)[name] = stateBasic;
}

void LevelManangr::OpenEvent(const Data& data) {
  StateBasic* reaction = nullptr;
  if (EventList) {
    auto it = EventList->find(data.name);
    // The Ref may be empty if the reaction was destroyed without DesEvent; that is logged like an
    // unknown name.
    if (it != EventList->end()) reaction = it->second.Get();
  }
  if (!reaction) {
    engine::Log::Error("事件未注册 Name=" + data.name);
    return;
  }
  reaction->StartOperation(data);
}

StateBasic* LevelManangr::Registered(const std::string& name) const {
  if (!EventList) return nullptr;
  auto it = EventList->find(name);
  return it == EventList->end() ? nullptr : it->second.Get();
}

void LevelManangr::DesEvent(const std::string& name) {
  if (EventList) EventList->erase(name);
}

void LevelManangr::AddAniamtionEvent(engine::Entity* obj, std::function<void()> action) {
  // A null object must not reach the search, where it would equal any holder whose object is gone.
  if (!obj) return;
  OnEnabled();
  for (auto& [holder, fn] : *EventLiter) {
    if (holder.Get() == obj) {
      engine::Log::Warning("LevelManangr: " + obj->Path() + " already has an animation event; the first is kept");
      return;
    }
  }
  EventLiter->emplace_back(obj, std::move(action));
}

void LevelManangr::PlayAniEvent(engine::Entity* gameObject) {
  if (!gameObject || !EventLiter) return;
  for (auto& [holder, fn] : *EventLiter) {
    if (holder.Get() == gameObject) {
      // The callback may register more events: run a copy.
      const std::function<void()> run = fn;
      if (run) run();
      return;
    }
  }
}

void LevelManangr::AddShotDot(const ScoreGameObj& scoreGameObj) {
  // Same score and same transform count as a duplicate, so registering a dot twice does not raise
  // its chance of being drawn.
  for (const ScoreGameObj& dot : ScoreList)
    if (dot == scoreGameObj) return;
  ScoreList.push_back(scoreGameObj);
}

engine::Transform* LevelManangr::GetShotDot(int /*Score*/, int /*scoreType*/) {
  if (ScoreList.empty()) return nullptr;
  // Can be null even with dots listed, when the transform of the one drawn is gone.
  return ScoreList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ScoreList.size())))].Tran.Get();
}

void LevelManangr::OnDestroyed() {
  if (EventList) EventList->clear();
  if (EventLiter) EventLiter->clear();
  ScoreList.clear();
  // Only the shared registry clears the reference; the end of another one leaves it alone.
  if (instance.Get() == this) instance = nullptr;
}
