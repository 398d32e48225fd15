#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/core/Entity.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveManagerCom.h"
#include "tests/foundation/StartupHarness.h"

namespace {

using Step = IOHelper::WriteStep;

// Every write stamps the record with its number; the rest of the record follows from the stamp,
// so a file mixed from two writes cannot pass for a whole one.
void Stamp(SaveDataCom& s, int stamp) {
  s.DiamondNum = stamp;
  s.PlayerName = "player " + std::to_string(stamp);
  std::vector<int> board(600);
  for (size_t i = 0; i < board.size(); ++i) board[i] = stamp ^ static_cast<int>(i * 2654435761u);
  s.AchievementNumList = std::move(board);
}

bool IsWholeStampedRecord(const SaveDataCom& s) {
  SaveDataCom expected = s;
  Stamp(expected, s.DiamondNum);
  return expected == s;
}

enum class Kill { AtStep, BetweenWrites, FromParent };

struct Plan {
  Kill kind;
  int write;  // 1-based, counted in the child's writes
  Step step;
};

// The child: saves through the save manager's write path in a loop and dies as planned. Reports
// each finished write through the pipe.
[[noreturn]] void Child(const Plan& plan, int firstStamp, int reportFd) {
  int done = 0;
  IOHelper::SetWriteStepHook([&](Step step) {
    if (plan.kind == Kill::AtStep && done + 1 == plan.write && step == plan.step) raise(SIGKILL);
  });
  for (;;) {
    Stamp(SaveDataCom::Instance(), firstStamp + done);
    if (!SaveManagerCom::Save()) _exit(3);
    ++done;
    if (write(reportFd, &done, sizeof done) != sizeof done) _exit(4);
    if (plan.kind == Kill::BetweenWrites && done == plan.write) raise(SIGKILL);
    if (done > 100000) _exit(5);
  }
}

TEST(SaveCrash, AProcessKilledAtAnyPointOfItsWritesLeavesAWholeRecord) {
  startup_test::World w;
  engine::Entity::Create("save")->Add<SaveManagerCom>();
  Stamp(SaveDataCom::Instance(), 0);
  ASSERT_TRUE(SaveManagerCom::Save());
  int lastWhole = 0;  // the stamp the file must hold

  std::mt19937 random(20261218);
  const Step steps[] = {Step::Encrypted, Step::TempOpened, Step::HalfWritten,
                        Step::Written,   Step::Flushed,    Step::Renamed};
  constexpr int kRuns = 240;
  for (int run = 1; run <= kRuns; ++run) {
    Plan plan{};
    const unsigned pick = random() % 8;
    plan.kind = pick < 6 ? Kill::AtStep : (pick == 6 ? Kill::BetweenWrites : Kill::FromParent);
    plan.write = 1 + static_cast<int>(random() % 4);
    plan.step = steps[pick % 6];
    const int firstStamp = run * 1000;
    SCOPED_TRACE("run " + std::to_string(run));

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Child(plan, firstStamp, fds[1]);
    }
    close(fds[1]);
    int reported = 0, n = 0;
    while (read(fds[0], &n, sizeof n) == sizeof n) {
      reported = n;
      // The parent's kill lands wherever the child happens to be, mostly inside a write.
      if (plan.kind == Kill::FromParent && n == plan.write) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    const SaveFileRead read = IOHelper::GetData(w.savePath().string());
    ASSERT_TRUE(read.record) << read.error;
    ASSERT_TRUE(IsWholeStampedRecord(*read.record));
    const int stamp = read.record->DiamondNum;
    switch (plan.kind) {
      case Kill::AtStep: {
        // Before the rename the previous file stands; after it, the new one.
        const int expected = plan.step == Step::Renamed ? firstStamp + plan.write - 1
                                                        : (plan.write > 1 ? firstStamp + plan.write - 2 : lastWhole);
        ASSERT_EQ(stamp, expected);
        ASSERT_EQ(reported, plan.write - 1);
        break;
      }
      case Kill::BetweenWrites:
        ASSERT_EQ(stamp, firstStamp + plan.write - 1);
        break;
      case Kill::FromParent:
        // At least the reported write, at most the one in progress when the kill landed.
        ASSERT_GE(stamp, firstStamp + plan.write - 1);
        ASSERT_LE(stamp, firstStamp + reported);
        break;
    }
    lastWhole = stamp;
  }
  // A crash leaves at most the temporary file of the write it cut, which the next process's
  // first write removes.
  EXPECT_LE(w.CountBeside(".ComSave.tmp"), 1);
}

}  // namespace
