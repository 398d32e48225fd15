/*
 * Adds a "render" object to an entity's dump. Registration hands Fill to DumpFields; Fill then
 * looks for each kind of component separately and writes keys only for those it finds, so an
 * entity with none of them gets no "render" key.
 */
#include "engine/render/RenderDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/DumpFields.h"
#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

nlohmann::json ColorJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

void Fill(const Entity& e, nlohmann::json& out) {
  nlohmann::json r = nlohmann::json::object();
  if (const Renderer* renderer = e.Get<Renderer>()) {
    r["enabled"] = renderer->enabled();
    nlohmann::json names = nlohmann::json::array();
    // An empty slot writes an empty string, so a name's position still tells its slot.
    for (const auto& m : renderer->sharedMaterials()) names.push_back(m ? m->name() : "");
    r["materials"] = names;
    // Reads slot 0. Without the check, a renderer with no material would dump Color::Clear() as
    // though it had that colour.
    if (renderer->ResolvedHas(Material::kColor)) r["color"] = ColorJson(renderer->ResolvedColor(Material::kColor));
  }
  if (const Camera* camera = e.Get<Camera>()) {
    r["fieldOfView"] = camera->fieldOfView;
    r["main"] = camera->isMain();
  }
  if (const ParticleSystem* ps = e.Get<ParticleSystem>()) {
    r["particlesPlaying"] = ps->isPlaying();
    r["particles"] = ps->particleCount();
  }
  if (const Animator* a = e.Get<Animator>()) r["animatorState"] = a->currentState();
  if (!r.empty()) out["render"] = std::move(r);
}

}  // namespace

void RegisterRenderDumpFields() { DumpFields::Register("render", Fill); }

}  // namespace engine
