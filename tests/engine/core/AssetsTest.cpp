#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "tests/ExpectFaults.h"

using engine::Assets;
using engine::TextAsset;
namespace fs = std::filesystem;

namespace {

struct Picture {
  std::string name;
};
struct Unregistered {};

class AssetsTest : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override {
    previousRoot = Assets::Root();
    root = fs::temp_directory_path() /
           ("zarnok-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    Write("Data/GunsProperty.json", "[1,2,3]");
    Write("Data/Notes.txt", "plain text");
    Write("Data/Raw.bytes", "exact name");
    Write("Pool/b.json", "b");
    Write("Pool/a.json", "a");
    Write("Pool/c.txt", "c");
    Write("Pool/ignored.png", "x");
    Write("secret.json", "outside");
    Assets::SetRoot(root / "assets");
  }
  void TearDown() override {
    Assets::SetRoot(previousRoot);
    fs::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& text) {
    const fs::path file = rel == "secret.json" ? root / rel : root / "assets" / rel;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  engine::Runtime rt;
  fs::path root, previousRoot;
};

TEST_F(AssetsTest, TextAssetsByPathWithOrWithoutExtension) {
  struct Case {
    const char* path;
    const char* name;
    const char* assetPath;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"Data/GunsProperty", "GunsProperty", "Data/GunsProperty", "[1,2,3]"},
      {"Data/GunsProperty.json", "GunsProperty", "Data/GunsProperty", "[1,2,3]"},
      {"Data/Notes", "Notes", "Data/Notes", "plain text"},
      {"Data/Raw.bytes", "Raw.bytes", "Data/Raw.bytes", "exact name"},
  };
  for (const Case& c : cases) {
    auto asset = Assets::Load<TextAsset>(c.path);
    ASSERT_TRUE(asset) << c.path;
    EXPECT_EQ(asset->name, c.name) << c.path;
    EXPECT_EQ(asset->path, c.assetPath) << c.path;
    EXPECT_EQ(asset->text, c.text) << c.path;
  }
}

TEST_F(AssetsTest, AMissGivesNullAndExactlyOneErrorLine) {
  const ExpectFaults declared{"Asset '' (engine::TextAsset) not found",
                              "Asset '../secret' (engine::TextAsset) not found",
                              "Asset '/etc/passwd' (engine::TextAsset) not found",
                              "Asset 'Data' (engine::TextAsset) not found",
                              "Asset 'Data/../../secret' (engine::TextAsset) not found",
                              "Asset 'Data/Missing' (engine::TextAsset) not found"};
  for (const char* path : {"Data/Missing", "Data", "", "../secret", "/etc/passwd", "Data/../../secret"}) {
    engine::LogCapture capture;
    EXPECT_EQ(Assets::Load<TextAsset>(path), nullptr) << path;
    EXPECT_EQ(capture.CountErrors(), 1u) << path;
  }
  engine::LogCapture capture;
  EXPECT_EQ(Assets::Load<Unregistered>("Data/GunsProperty"), nullptr);
  EXPECT_EQ(capture.CountErrors(), 1u);
}

TEST_F(AssetsTest, LoadAllIsOrderedByNameAndSkipsOtherFiles) {
  std::vector<std::string> names;
  for (const auto& a : Assets::LoadAll<TextAsset>("Pool")) names.push_back(a->name + "=" + a->text);
  EXPECT_EQ(names, (std::vector<std::string>{"a=a", "b=b", "c=c"}));
  engine::LogCapture capture;
  EXPECT_TRUE(Assets::LoadAll<TextAsset>("NoSuchFolder").empty());
  EXPECT_TRUE(Assets::LoadAll<TextAsset>("../").empty());
  EXPECT_EQ(capture.CountErrors(), 0u);
}

TEST_F(AssetsTest, TemplatesLoadAsNonOwningEntities) {
  int builds = 0;
  engine::Templates::Register("Prefabs/Crate", [&] {
    ++builds;
    return engine::Entity::Create("Crate");
  });
  engine::Templates::Register("Prefabs/Barrel", [] { return engine::Entity::Create("Barrel"); });
  auto crate = Assets::Load<engine::Entity>("Prefabs/Crate");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate.get(), engine::Templates::Get("Prefabs/Crate"));
  EXPECT_EQ(crate.use_count(), 0);  // owned by the template store
  EXPECT_EQ(builds, 1);
  std::vector<std::string> names;
  for (const auto& e : Assets::LoadAll<engine::Entity>("Prefabs")) names.push_back(e->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Barrel", "Crate"}));
  engine::LogCapture capture;
  EXPECT_EQ(Assets::Load<engine::Entity>("Prefabs/None"), nullptr);
  EXPECT_EQ(capture.CountErrors(), 1u);
}

TEST_F(AssetsTest, ModulesRegisterProvidersForTheirTypes) {
  const ExpectFaults declared{"Asset 'Ui/gem' ((anonymous namespace)::Picture) not found"};
  Assets::RegisterProvider<Picture>(
      [](const std::string& path) { return path == "Ui/coin" ? std::make_shared<Picture>(Picture{"coin"}) : nullptr; },
      [](const std::string&) { return std::vector<std::string>{"Ui/coin"}; });
  auto coin = Assets::Load<Picture>("Ui/coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->name, "coin");
  EXPECT_EQ(Assets::LoadAll<Picture>("Ui").size(), 1u);
  engine::LogCapture capture;
  EXPECT_EQ(Assets::Load<Picture>("Ui/gem"), nullptr);
  EXPECT_EQ(capture.CountErrors(), 1u);
}

TEST(AssetsRootTest, DefaultsToTheRepositoryAssetsFolder) {
  Assets::SetRoot({});
  EXPECT_EQ(fs::weakly_canonical(Assets::Root()), fs::weakly_canonical(fs::path(ZARNOK_SOURCE_DIR) / "assets"));
}

}  // namespace
