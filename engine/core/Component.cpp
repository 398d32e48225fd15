/*
 * Implements the Component members that need the full Entity and Runtime types, chiefly the
 * enabled switch that triggers the enable and disable hooks.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"

namespace engine {

// Only the enabled flag is carried over; the entity pointer, cloner and lifecycle flags keep their
// defaults.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return entity_->transform(); }

const std::string& Component::name() const { return entity_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && entity_ && entity_->activeInHierarchy() && !entity_->isTemplate();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is already stored here, even when no hook may run now.
  if (!entity_ || destroying_ || entity_->isTemplate() || !entity_->activeInHierarchy()) return;
  Runtime& rt = Runtime::Get();
  if (enabled)
    rt.RunEnable(*this);
  else
    rt.RunDisable(*this);
}

std::string Component::TypeName() const { return detail::Demangle(typeid(*this).name()); }

namespace detail {
std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}
}  // namespace detail

}  // namespace engine
