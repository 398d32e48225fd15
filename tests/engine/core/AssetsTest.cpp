/*
 * Tests how assets are found by type and path below a root folder: text files from disk, entities
 * from the template store, and types added through a provider. The fixture builds a small tree in
 * a temporary folder, points the static root at its "assets" subfolder, and restores the earlier
 * root afterwards. A failed single load gives null and one error, whereas a folder load that finds
 * nothing just returns an empty list. Another test replaces the file opener to check reading
 * through SDL streams.
 */
#include <SDL2/SDL_rwops.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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
// No provider is registered for this type, so loading it must fail even with a path that exists
// for text.
struct Unregistered {};

class AssetsTest : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override {
    previousRoot = Assets::Root();
    // The test's name is part of the folder name, so tests do not share files, and anything left
    // by an earlier run is deleted before writing.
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
    // Lands beside the "assets" folder, not in it. Paths such as "../secret" therefore point at a
    // file that exists, and only the rule against leaving the root makes them fail.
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
  // The .json and .txt extensions may be left out of the request, and are dropped from the asset's
  // name and path even when given. The .bytes file is asked for by its full name and keeps its
  // extension in both.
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
  // Besides a missing file, the list tries a folder, an empty path, an absolute path and two ways
  // of climbing out of the root. The last starts inside "Data" and leaves only once its ".." parts
  // are resolved.
  for (const char* path : {"Data/Missing", "Data", "", "../secret", "/etc/passwd", "Data/../../secret"}) {
    // A fresh capture for each path keeps the counts apart, so two errors for one path cannot hide
    // behind none for another.
    engine::LogCapture capture;
    EXPECT_EQ(Assets::Load<TextAsset>(path), nullptr) << path;
    EXPECT_EQ(capture.CountErrors(), 1u) << path;
  }
  engine::LogCapture capture;
  // The path is good for a TextAsset; it is the type that has no provider.
  EXPECT_EQ(Assets::Load<Unregistered>("Data/GunsProperty"), nullptr);
  EXPECT_EQ(capture.CountErrors(), 1u);
}

TEST_F(AssetsTest, LoadAllIsOrderedByNameAndSkipsOtherFiles) {
  std::vector<std::string> names;
  for (const auto& a : Assets::LoadAll<TextAsset>("Pool")) names.push_back(a->name + "=" + a->text);
  // The files were written as b, a, c and have different extensions, yet come back sorted by name.
  // The .png in the same folder is not a text asset and is left out.
  EXPECT_EQ(names, (std::vector<std::string>{"a=a", "b=b", "c=c"}));
  engine::LogCapture capture;
  // Neither a folder that does not exist nor one outside the root is an error here, unlike in
  // Load.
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
  // A count of 0 means the pointer shares no ownership, so holding it does not keep the entity
  // alive.
  EXPECT_EQ(crate.use_count(), 0);  // owned by the template store
  // Load and the direct Get above reached the same entity, built a single time.
  EXPECT_EQ(builds, 1);
  std::vector<std::string> names;
  for (const auto& e : Assets::LoadAll<engine::Entity>("Prefabs")) names.push_back(e->name());
  // Sorted by name, although Crate was registered first.
  EXPECT_EQ(names, (std::vector<std::string>{"Barrel", "Crate"}));
  engine::LogCapture capture;
  EXPECT_EQ(Assets::Load<engine::Entity>("Prefabs/None"), nullptr);
  EXPECT_EQ(capture.CountErrors(), 1u);
}

TEST_F(AssetsTest, ModulesRegisterProvidersForTheirTypes) {
  const ExpectFaults declared{"Asset 'Ui/gem' ((anonymous namespace)::Picture) not found"};
  // A provider is a pair of functions: one turns a path into an asset or null, the other lists the
  // paths it has. Load needs only the first, while LoadAll relies on the list to know what a
  // folder holds.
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

// Asset files are read through SDL's file reading, so whatever SDL opens serves them: on a phone
// the app package (here a package held in memory, under a folder that does not exist); a stream
// that cannot say its size is read whole too.
TEST_F(AssetsTest, FilesComeThroughSdlsFileReading) {
  // Far longer than the 777 bytes the stream below hands out at a time, so one read cannot fetch
  // it all.
  const std::string table(20000, 'x');
  const std::string package = "/zarnok-no-such-package";
  const std::map<std::string, std::string> files = {{package + "/Data/Packed.json", "{\"packed\": true}"},
                                                    {package + "/Data/Long.txt", table}};
  // Notes each name asked for, in order, to show later which one is tried first.
  std::vector<std::string> opened;
  Assets::SetRoot(package);
  Assets::SetOpener([&](const std::string& name) -> SDL_RWops* {
    opened.push_back(name);
    const auto it = files.find(name);
    if (it == files.end()) return nullptr;
    if (name.find("Long") == std::string::npos)
      return SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
    // A stream of unknown size, read as it comes.
    SDL_RWops* rw = SDL_AllocRW();
    // The stream only reads through this pointer. The cast is needed because SDL's field is not
    // const, and the string stays alive in the map above.
    rw->hidden.unknown.data1 = const_cast<std::string*>(&it->second);
    // The read position lives on the heap, since the callbacks capture nothing and share state
    // only through the stream. The close callback frees it.
    rw->hidden.unknown.data2 = new size_t(0);
    // SDL uses -1 for a size that is not known, so the reader cannot reserve the space up front
    // and must go on until the data ends.
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops* r, void* to, size_t size, size_t count) -> size_t {
      const auto* text = static_cast<const std::string*>(r->hidden.unknown.data1);
      size_t& at = *static_cast<size_t*>(r->hidden.unknown.data2);
      // Takes the smallest of the request, what is left and 777, then rounds down to whole items,
      // because SDL expects an item count back. A request for 4096 one-byte items gives 777; after
      // 25 such reads 575 bytes remain, and the read after those returns 0, the end.
      const size_t n = std::min(size * count, std::min<size_t>(text->size() - at, 777)) / size;
      std::memcpy(to, text->data() + at, n * size);
      at += n * size;
      return n;
    };
    rw->close = [](SDL_RWops* r) -> int {
      // The position must go first, because SDL_FreeRW releases the structure that holds the
      // pointer to it.
      delete static_cast<size_t*>(r->hidden.unknown.data2);
      SDL_FreeRW(r);
      return 0;
    };
    return rw;
  });
  const auto packed = Assets::Load<TextAsset>("Data/Packed");
  const auto longText = Assets::Load<TextAsset>("Data/Long");
  // The opener refers to locals of this test, so it is removed before the assertions, which may
  // return early.
  Assets::SetOpener({});
  ASSERT_TRUE(packed);
  EXPECT_EQ(packed->text, "{\"packed\": true}");
  ASSERT_TRUE(longText);
  EXPECT_EQ(longText->text, table);
  EXPECT_EQ(opened.front(), package + "/Data/Packed.json") << "the first name tried: with its extension";
  // From the real folder: the bytes the file holds, and no folder read as a file.
  Assets::SetRoot(root / "assets");
  EXPECT_EQ(Assets::ReadFile("Data/GunsProperty.json"), std::optional<std::string>("[1,2,3]"));
  EXPECT_EQ(Assets::FileName("Data/GunsProperty.json"), (root / "assets" / "Data/GunsProperty.json").string());
  // A folder and three paths that leave the root give no value, the same limits Load keeps to.
  for (const char* path : {"Data", "../secret.json", "/etc/passwd", "Data/../../secret.json"})
    EXPECT_FALSE(Assets::ReadFile(path)) << path;
}

TEST(AssetsRootTest, DefaultsToTheRepositoryAssetsFolder) {
  // An empty root selects the default folder. Both sides are made canonical so that different
  // spellings of one folder compare equal.
  Assets::SetRoot({});
  EXPECT_EQ(fs::weakly_canonical(Assets::Root()), fs::weakly_canonical(fs::path(ZARNOK_SOURCE_DIR) / "assets"));
}

}  // namespace
