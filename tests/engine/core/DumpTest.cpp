/*
 * Builds small worlds in a live Runtime and checks the JSON that Dump makes of them, in memory and
 * read back from a file. Scenes are registered and loaded first, and a frame is stepped after each
 * load before the dump is taken. A registered field function adds its own value to the entries of
 * the entities it picks. The write test also drives a path that fails and counts the errors
 * logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Dump.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/ExpectFaults.h"
#include "tests/TempFolder.h"

using engine::Entity;

namespace {

TEST(DumpTest, ListsScenesTimeScaleAndEveryActiveEntity) {
  engine::Runtime rt;
  engine::Scenes::Register("Home", [] {
    Entity* board = Entity::Create("Board");
    board->SetTag("Board");
    board->transform().SetLocalScale(engine::Vector3(2, 2, 2));
    Entity* tile = Entity::Create("Tile", &board->transform());
    tile->transform().SetLocalScale(engine::Vector3(0.5f, 1, 3));
    Entity* hidden = Entity::Create("Hidden", &board->transform());
    hidden->SetActive(false);
    Entity::Create("Child", &hidden->transform());
  });
  engine::Scenes::Load("Home");
  rt.Step(1.0f / 60);
  engine::Scenes::Register("Extra", [] { Entity::Create("Banner"); });
  engine::Scenes::Load("Extra", engine::LoadMode::Add);
  rt.Step(1.0f / 60);
  engine::Time::SetTimeScale(0.2f);
  engine::DumpFields::Register("test.marker", [](const Entity& e, nlohmann::json& out) {
    if (e.name() == "Tile") out["marker"] = 7;
  });

  const nlohmann::json dump = engine::Dump::Build();
  // The dump above is a finished value, so this empty function under the same name cannot change
  // what is checked below.
  engine::DumpFields::Register("test.marker", [](const Entity&, nlohmann::json&) {});
  EXPECT_EQ(dump["scenes"], nlohmann::json({"Home", "Extra"}));
  EXPECT_EQ(dump["activeScene"], "Home");
  EXPECT_FLOAT_EQ(dump["timeScale"].get<float>(), 0.2f);
  std::vector<std::string> paths;
  for (const auto& e : dump["entities"]) paths.push_back(e["path"]);
  // Hidden is inactive and Child sits under it, so neither has an entry, although Child itself was
  // never switched off.
  EXPECT_EQ(paths, (std::vector<std::string>{"Board", "Board/Tile", "Banner"}));
  const nlohmann::json& tile = dump["entities"][1];
  EXPECT_EQ(tile["scene"], "Home");
  EXPECT_EQ(tile["tag"], "Untagged");
  // Scale is multiplied down from the parent: 2 * 0.5, 2 * 1 and 2 * 3.
  EXPECT_EQ(tile["scale"], nlohmann::json({1.0, 2.0, 6.0}));
  EXPECT_EQ(tile["marker"], 7);
  EXPECT_EQ(dump["entities"][0]["tag"], "Board");
  EXPECT_FALSE(dump["entities"][0].contains("marker"));
}

TEST(DumpTest, WritesAFileAndReportsAnUnwritableOne) {
  const ExpectFaults declared{"dump: cannot write /nonexistent-folder/dump.json"};
  engine::Runtime rt;
  Entity::Create("Solo");
  const test_support::TempFolder folder;
  const auto file = folder.path() / "dump.json";
  ASSERT_TRUE(engine::Dump::Write(file.string()));
  std::ifstream in(file);
  const nlohmann::json read = nlohmann::json::parse(in);
  EXPECT_EQ(read["entities"][0]["path"], "Solo");
  // Made after the good write, so the one error counted belongs to the failed write.
  engine::LogCapture capture;
  EXPECT_FALSE(engine::Dump::Write("/nonexistent-folder/dump.json"));
  EXPECT_EQ(capture.CountErrors(), 1u);
}

}  // namespace
