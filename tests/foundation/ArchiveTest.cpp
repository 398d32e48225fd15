// The byte-file archive stays inside the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "foundation/Archive.h"
#include "tests/ExpectFaults.h"
#include "tests/TempFolder.h"

namespace {

// Members are built before the constructor body runs, so Start gets a complete rt. The destructor
// body runs before rt is destroyed, so Stop still finds it alive.
struct World {
  explicit World(const std::filesystem::path& data) {
    engine::PlatformSettings settings;
    settings.dataDir = data.string();
    engine::Platform::Start(rt, settings, engine::AdSimulatorOptions{});
  }
  ~World() { engine::Platform::Stop(); }
  engine::Runtime rt;
};

TEST(Archive, AcceptsOnlyPlainNames) {
  struct Case {
    const char* name;
    bool accepted;
  };
  // Two dots in a row are refused even inside a name with no separator, as in "x..y", while a
  // single leading dot as in ".hidden" passes.
  for (const Case& c : {Case{"scores.bin", true}, Case{"a", true}, Case{".hidden", true}, Case{"", false},
                        Case{".", false}, Case{"..", false}, Case{"../escape", false}, Case{"a/b", false},
                        Case{"/etc/passwd", false}, Case{"a\\b", false}, Case{"..\\up", false}, Case{"x..y", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tarvok::Archive::IsAcceptedName(c.name), c.accepted);
  }
}

TEST(Archive, WritesAndReadsBytesInTheDataFolderAndRefusesOtherNames) {
  const ExpectFaults declared{"Archive: refused the file name \"../data/blob\"",
                              "Archive: refused the file name \"../outside\""};
  test_support::TempFolder root;
  const std::filesystem::path data = root.path() / "data";
  std::filesystem::create_directories(data);
  World w(data);
  // The length is given because the first byte is zero and would end a C string at once: three
  // escaped bytes plus six letters make 9.
  const std::string bytes("\x00\x01\xffzarnok", 9);
  ASSERT_TRUE(tarvok::Archive::Write("blob", bytes));
  EXPECT_TRUE(std::filesystem::exists(data / "blob"));
  EXPECT_EQ(tarvok::Archive::Read("blob"), bytes);
  EXPECT_EQ(tarvok::Archive::Read("missing"), std::nullopt);

  engine::LogCapture log;
  log.SetQuiet(true);
  EXPECT_FALSE(tarvok::Archive::Write("../outside", bytes));
  EXPECT_FALSE(std::filesystem::exists(root.path() / "outside"));
  // This path leads back to the blob written above, so an empty result comes from the name being
  // refused, not from a file that isn't there.
  EXPECT_EQ(tarvok::Archive::Read("../data/blob"), std::nullopt);
  EXPECT_EQ(log.CountErrors(), 2u);
}

}  // namespace
