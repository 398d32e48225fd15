#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace test {

// Records every hook it receives as "label:Hook" into a shared log.
class HookRecorder : public engine::Component {
 public:
  HookRecorder() = default;
  // Fixed steps are recorded only when asked: frames of 1/60 s owe one every few frames.
  HookRecorder(std::vector<std::string>* log, std::string label, bool recordFixed = false)
      : log_(log), label_(std::move(label)), recordFixed_(recordFixed) {}

  void OnCreate() override { Record("OnCreate"); }
  void OnEnabled() override { Record("OnEnabled"); }
  void OnDisabled() override { Record("OnDisabled"); }
  void OnFirstFrame() override { Record("OnFirstFrame"); }
  void FixedStep() override {
    if (recordFixed_) Record("FixedStep");
  }
  void Update() override {
    Record("Update");
    if (onUpdate) onUpdate();
    if (throwInUpdate) throw std::runtime_error("boom in " + label_);
  }
  void AfterUpdate() override { Record("AfterUpdate"); }
  void OnDestroyed() override { Record("OnDestroyed"); }
  void OnFocus(bool focused) override { Record(focused ? "OnFocus(true)" : "OnFocus(false)"); }
  void OnQuit() override { Record("OnQuit"); }

  // A copy records under its own label.
  void Relabel(std::string label) { label_ = std::move(label); }

  bool throwInUpdate = false;
  std::function<void()> onUpdate;

 private:
  void Record(const char* hook) {
    if (log_) log_->push_back(label_ + ":" + hook);
  }
  std::vector<std::string>* log_ = nullptr;
  std::string label_;
  bool recordFixed_ = false;
};

}  // namespace test
