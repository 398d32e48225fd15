/*
 * Checks that FileWriter carries out queued writes on its own thread, and that FileIO takes the
 * installed writer's queue into account. Gate stops that thread inside one write and Recorded
 * notes the writes carried out, so the tests know the state of the queue without sleeping. The
 * usual order is to queue a gated write, wait until it is entered, queue the rest, check, release
 * and flush. Release has to come before Flush or the writer's end, since both wait for the held
 * write.
 */
#include "engine/platform/FileWriter.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "engine/platform/FileIO.h"
#include "tests/engine/platform/TestFiles.h"

namespace engine {
namespace {

// A write the test holds on the writer's thread until it lets it go, so what is queued behind
// it is known without any timing.
class Gate {
 public:
  // The returned function keeps a pointer to this Gate, so the Gate must stay alive until the
  // write is done. A promise can be set once, so one Gate serves one write.
  FileWriter::WriteFn Hold() {
    return [this](const std::filesystem::path& p, std::string_view bytes, std::string* error) {
      // Set before the wait, so once WaitEntered returns the thread is known to be inside this
      // write and can take no other.
      entered_.set_value();
      released_.get_future().wait();
      return FileIO::WriteAtomic(p, bytes, error);
    };
  }
  // Waits without a time limit, and may be called once, as a promise hands out its future a single
  // time.
  void WaitEntered() { entered_.get_future().wait(); }
  void Release() { released_.set_value(); }

 private:
  std::promise<void> entered_;
  std::promise<void> released_;
};

// The writer's thread appends to the list. The test reads it without the lock, which is sound
// because it does so after Flush, when no write is left to run.
struct Recorded {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> writes;  // file name, bytes
  FileWriter::WriteFn Fn() {
    return [this](const std::filesystem::path& p, std::string_view bytes, std::string* error) {
      {
        std::lock_guard lock(mutex);
        writes.emplace_back(p.filename().string(), std::string(bytes));
      }
      return FileIO::WriteAtomic(p, bytes, error);
    };
  }
};

TEST(FileWriter, WritesReachTheDiskByFlushAndByTheEndOfTheWriter) {
  platform_test::TempFolder temp;
  const auto flushed = temp.path() / "flushed";
  const auto atEnd = temp.path() / "at-end";
  {
    FileWriter writer;
    // The length is given because a plain literal would end at the zero byte; all 7 bytes must
    // survive.
    writer.Write(flushed, std::string("one\0two", 7));
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(FileIO::ReadAll(flushed), std::string("one\0two", 7));
    EXPECT_FALSE(writer.Pending(flushed));
    // No Flush follows, so the writer's destructor at the end of the block has to put these bytes
    // on the disk.
    writer.Write(atEnd, "last words");
  }
  // Quitting loses nothing: the writer's end wrote what was queued.
  EXPECT_EQ(FileIO::ReadAll(atEnd), "last words");
  EXPECT_TRUE(FileIO::Leftovers(atEnd).empty());
}

TEST(FileWriter, QueuedBytesOfAPathAreCoalescedAndReadersSeeTheNewest) {
  platform_test::TempFolder temp;
  const auto first = temp.path() / "first";
  const auto save = temp.path() / "save";
  const auto prefs = temp.path() / "prefs";
  FileWriter writer;
  // From here ReadAll looks at the writer's queue before the disk. The pointer is shared by the
  // whole program, so it is set back to null before the writer goes away.
  FileWriter::Install(&writer);
  Gate gate;
  Recorded recorded;
  // While this write is held, everything queued below stays in the queue.
  writer.Write(first, "held", gate.Hold());
  gate.WaitEntered();
  // Being written: readers still get its bytes, not the disk's (nothing there yet).
  EXPECT_EQ(writer.Pending(first), "held");
  EXPECT_EQ(FileIO::ReadAll(first), "held");
  for (int i = 1; i <= 50; ++i) {
    writer.Write(save, "save " + std::to_string(i), recorded.Fn());
    // Queued after the tenth save, so prefs stands behind save even though save gets newer bytes
    // 40 more times.
    if (i == 10) writer.Write(prefs, "prefs", recorded.Fn());
  }
  // The same file under another spelling is the same entry.
  writer.Write(temp.path() / "sub" / ".." / "save", "save newest", recorded.Fn());
  EXPECT_EQ(FileIO::ReadAll(save), "save newest");
  EXPECT_EQ(writer.Pending(prefs), "prefs");
  // ReadAll answered from the queue, but Exists looks at the disk, which shows that the write has
  // not begun.
  EXPECT_FALSE(FileIO::Exists(save));
  gate.Release();
  EXPECT_TRUE(writer.Flush());
  FileWriter::Install(nullptr);
  // One write per path, in the order each path was first queued, with its newest bytes.
  const std::vector<std::pair<std::string, std::string>> expected = {{"save", "save newest"}, {"prefs", "prefs"}};
  // The file "first" is missing from the list because it went through the gate's function and not
  // through Recorded.
  EXPECT_EQ(recorded.writes, expected);
  EXPECT_EQ(FileIO::ReadAll(save), "save newest");
  EXPECT_EQ(FileIO::ReadAll(first), "held");
}

TEST(FileWriter, AWriteQueuedWhileItsPathIsBeingWrittenIsWrittenAfter) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "file";
  FileWriter writer;
  Gate gate;
  writer.Write(file, "older", gate.Hold());
  gate.WaitEntered();
  // The bytes already handed to the held write cannot be replaced, so these become a second write
  // of the same path.
  writer.Write(file, "newer");
  EXPECT_EQ(writer.Pending(file), "newer");
  gate.Release();
  EXPECT_TRUE(writer.Flush());
  EXPECT_EQ(FileIO::ReadAll(file), "newer");
}

TEST(FileWriter, AFailedWriteIsToldOnTheDeliveringThreadAndLaterWritesGoOn) {
  platform_test::TempFolder temp;
  const auto good = temp.path() / "good";
  const auto bad = temp.path() / "missing-folder" / "bad";
  FileWriter writer;
  struct Told {
    bool ok = true;
    std::string error;
    std::thread::id thread;
    int calls = 0;
  };
  Told badTold, goodTold;
  // The callback keeps a reference to its Told, which must therefore live until the result is
  // delivered.
  auto tell = [](Told& t) {
    return [&t](bool ok, const std::string& error) {
      t.ok = ok;
      t.error = error;
      t.thread = std::this_thread::get_id();
      ++t.calls;
    };
  };
  // The folder is not created, so this write fails. The empty function leaves the writing to the
  // writer's own.
  writer.Write(bad, "lost?", {}, tell(badTold));
  writer.Write(good, "kept", {}, tell(goodTold));
  // Flush reports the failure, yet the write queued behind it is still done. It also runs the
  // callbacks on the calling thread, as the thread check shows.
  EXPECT_FALSE(writer.Flush());
  EXPECT_EQ(badTold.calls, 1);
  EXPECT_FALSE(badTold.ok);
  EXPECT_NE(badTold.error.find("cannot create"), std::string::npos) << badTold.error;
  EXPECT_EQ(badTold.thread, std::this_thread::get_id());
  EXPECT_EQ(goodTold.calls, 1);
  EXPECT_TRUE(goodTold.ok);
  EXPECT_EQ(writer.failures(), 1);
  EXPECT_EQ(FileIO::ReadAll(good), "kept");
  // Told once: a second delivery has nothing new.
  EXPECT_TRUE(writer.Deliver());
  EXPECT_EQ(badTold.calls, 1);
}

TEST(FileWriter, DurableWritesGoThroughTheInstalledWriterOnly) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "prefs";
  bool told = false;
  // Without a writer: written and told before the call returns.
  FileIO::WriteDurable(file, "now", [&](bool ok, const std::string&) { told = ok; });
  EXPECT_TRUE(told);
  EXPECT_EQ(FileIO::ReadAll(file), "now");
  FileWriter writer;
  FileWriter::Install(&writer);
  Gate gate;
  // Keeps the writer's thread busy, so that "not told yet" below is certain and does not depend on
  // timing.
  writer.Write(temp.path() / "blocker", "x", gate.Hold());
  gate.WaitEntered();
  told = false;
  FileIO::WriteDurable(file, "later", [&](bool ok, const std::string&) { told = ok; });
  EXPECT_FALSE(told);
  // The disk still holds "now" at this point; "later" comes from the queue.
  EXPECT_EQ(FileIO::ReadAll(file), "later");
  gate.Release();
  EXPECT_TRUE(writer.Flush());
  EXPECT_TRUE(told);
  // With the writer removed, the last read can only come from the disk.
  FileWriter::Install(nullptr);
  EXPECT_EQ(FileIO::ReadAll(file), "later");
}

}  // namespace
}  // namespace engine
