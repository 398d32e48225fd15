/*
 * Fills JSON objects from entities and checks the "render" section that the registered render
 * fields add. RegisterRenderDumpFields must run before DumpFields::Fill for that section to
 * appear.
 */
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/DumpFields.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDump.h"

using namespace engine;

namespace {

TEST(RenderDump, RenderersAndCamerasReportWhatIsDrawn) {
  Runtime rt;
  RegisterRenderDumpFields();
  Entity* target = Entity::Create("Target");
  auto* r = target->Add<MeshRenderer>();
  auto m = std::make_shared<Material>("Lit", "Target");
  m->SetColor(Material::kColor, Color(1, 0, 0, 1));
  r->SetSharedMaterial(m);
  PropertyBlock flash;
  flash.SetColor(Material::kColor, Color::White());
  // The material is red and the property block white. The dump gives 1,1,1,1, so it reports the
  // colour after the block's override, while the material name still comes from the shared
  // material.
  r->SetPropertyBlock(flash);
  nlohmann::json out = nlohmann::json::object();
  DumpFields::Fill(*target, out);
  EXPECT_EQ(out["render"]["materials"], nlohmann::json::array({"Target"}));
  EXPECT_EQ(out["render"]["color"], nlohmann::json::array({1, 1, 1, 1}));
  EXPECT_EQ(out["render"]["enabled"], true);

  Entity* cam = Entity::Create("Camera");
  cam->Add<Camera>()->fieldOfView = 45;
  nlohmann::json camOut = nlohmann::json::object();
  DumpFields::Fill(*cam, camOut);
  EXPECT_EQ(camOut["render"]["fieldOfView"], 45);

  nlohmann::json plain = nlohmann::json::object();
  DumpFields::Fill(*Entity::Create("Empty"), plain);
  // With neither renderer nor camera the key is left out altogether, not written as an empty
  // object.
  EXPECT_FALSE(plain.contains("render"));
}

}  // namespace
