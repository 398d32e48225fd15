#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "tests/SpecialFiles.h"
#include "tests/engine/platform/TestFiles.h"

namespace engine {
namespace {

size_t CountEntries(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(FileIO, WholeFilesAndAtomicReplace) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "ComData" / "ComSave";
  EXPECT_FALSE(FileIO::ReadAll(file).has_value());
  ASSERT_TRUE(FileIO::CreateDirectories(file.parent_path()));
  ASSERT_TRUE(FileIO::WriteAtomic(file, "first"));
  ASSERT_TRUE(FileIO::WriteAtomic(file, std::string("second\0bytes", 12)));
  EXPECT_EQ(FileIO::ReadAll(file), std::string("second\0bytes", 12));
  // No temporary file is left beside it.
  EXPECT_EQ(CountEntries(file.parent_path()), 1u);
  ASSERT_TRUE(FileIO::WriteAll(file, ""));
  EXPECT_EQ(FileIO::ReadAll(file), "");
}

TEST(FileIO, FailedAtomicWriteKeepsTheOldFile) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "ComSave";
  ASSERT_TRUE(FileIO::WriteAtomic(file, "old"));
  // A folder in the way of the rename: the write fails and the old content is untouched.
  const auto blocked = temp.path() / "blocked";
  std::filesystem::create_directories(blocked / "inside");
  std::string error;
  EXPECT_FALSE(FileIO::WriteAtomic(blocked, "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_FALSE(FileIO::WriteAtomic(temp.path() / "missing-folder" / "x", "new", &error));
  EXPECT_EQ(FileIO::ReadAll(file), "old");
  EXPECT_EQ(CountEntries(temp.path()), 2u);  // ComSave and blocked: no temporary left behind
}

// Only a regular file within the reader's limit is read; anything else is refused at once, with
// words for the player, and left as it is (a pipe never blocks, a device is never read).
TEST(FileIO, ReadsOnlyRegularFilesWithinTheLimit) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "file";
  ASSERT_TRUE(FileIO::WriteAll(file, "1234"));
  EXPECT_EQ(FileIO::Read(file, 4).bytes, "1234");
  EXPECT_EQ(FileIO::Read(file, 4).status, FileRead::Status::Read);
  EXPECT_EQ(FileIO::Read(file, 3).status, FileRead::Status::TooLarge);
  EXPECT_EQ(FileIO::Read(file, 3).error, "it is larger than 3 bytes");
  EXPECT_EQ(FileIO::Read(temp.path() / "none", 10).status, FileRead::Status::Missing);
  std::filesystem::create_symlink(temp.path() / "none", temp.path() / "dangling");
  EXPECT_EQ(FileIO::Read(temp.path() / "dangling", 10).status, FileRead::Status::Missing);
  std::filesystem::create_symlink(file, temp.path() / "link");
  EXPECT_EQ(FileIO::ReadAll(temp.path() / "link"), "1234");  // a link to a file reads as the file
  struct Case {
    test_support::Planted kind;
    FileRead::Status status;
  };
  for (const Case& c : {Case{test_support::Planted::DeviceLink, FileRead::Status::NotAFile},
                        Case{test_support::Planted::Pipe, FileRead::Status::NotAFile},
                        Case{test_support::Planted::Folder, FileRead::Status::Folder},
                        Case{test_support::Planted::Oversized, FileRead::Status::TooLarge}}) {
    SCOPED_TRACE(test_support::Name(c.kind));
    const auto planted = temp.path() / "planted";
    test_support::Plant(planted, c.kind, size_t{4} << 20);
    const std::string before = test_support::Look(planted);
    const FileRead read = FileIO::Read(planted, size_t{4} << 20);
    EXPECT_EQ(read.status, c.status);
    EXPECT_NE(read.error.find(test_support::Reason(c.kind)), std::string::npos) << read.error;
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_FALSE(FileIO::ReadAll(planted, size_t{4} << 20).has_value());
    EXPECT_EQ(test_support::Look(planted), before);
  }
  EXPECT_EQ(FileIO::SizeText(size_t{4} << 20), "4 MB");
  EXPECT_EQ(FileIO::SizeText(1024), "1 KB");
}

// A write's temporary file is always new: an entry found at a temporary name (a link to another
// file, a pipe) is neither followed nor reused, and a second write of the same file while one is
// under way has a temporary file of its own, so neither spoils the other.
TEST(FileIO, TemporaryFilesAreNeverSharedFollowedOrReused) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "ComSave";
  const auto victim = temp.path() / "victim";
  ASSERT_TRUE(FileIO::WriteAll(victim, "someone else's"));
  std::filesystem::create_symlink(victim, temp.path() / ".ComSave.tmp");
  ASSERT_TRUE(FileIO::WriteAtomic(file, "first"));
  EXPECT_EQ(test_support::Look(file), "file: first");
  EXPECT_EQ(test_support::Look(victim), "file: someone else's");
  EXPECT_TRUE(FileIO::Leftovers(file).empty()) << "what earlier runs left goes before the first write";

  test_support::Plant(temp.path() / ".ComSave.tmp", test_support::Planted::Pipe);
  std::filesystem::create_symlink(victim, temp.path() / ".ComSave.tmp-1-0");
  AtomicWrite outer;
  bool nested = false;
  outer.step = [&](AtomicWrite::Step step) {
    if (step != AtomicWrite::Step::HalfWritten || nested) return;
    nested = true;
    EXPECT_TRUE(FileIO::WriteAtomic(file, "the other writer's bytes"));
  };
  std::string error;
  ASSERT_TRUE(FileIO::WriteAtomic(file, "the last writer's bytes", &error, outer)) << error;
  EXPECT_TRUE(nested);
  EXPECT_EQ(test_support::Look(file), "file: the last writer's bytes");
  EXPECT_EQ(test_support::Look(victim), "file: someone else's");
  // Only the planted entries are left; the next start takes them away.
  EXPECT_EQ(FileIO::Leftovers(file).size(), 2u);
}

TEST(FileIO, PlainNames) {
  for (const char* good : {"ComSave", "a.bytes", "..hidden", "名字"}) EXPECT_TRUE(FileIO::IsPlainName(good)) << good;
  for (const char* bad : {"", ".", "..", "a/b", "../x", "a\\b", "/abs"}) EXPECT_FALSE(FileIO::IsPlainName(bad)) << bad;
}

}  // namespace
}  // namespace engine
