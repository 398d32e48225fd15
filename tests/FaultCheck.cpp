// Every test fails on a fault it did not declare with ExpectFaults: a missing layout row or
// template, unset wiring or an exception out of a hook must not pass unnoticed.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "tests/ExpectFaults.h"

namespace {

// Faults may be logged from worker threads too.
std::mutex g_mutex;
// The living scopes, oldest first; each enters itself on construction and leaves on destruction,
// so the pointers stay valid while listed.
std::vector<ExpectFaults*> g_scopes;
std::vector<std::string> g_undeclared;
bool g_running = false;

class FaultCheck : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_undeclared.clear();
    g_running = true;
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    // The faults are swapped out under the lock and reported after it: a fault logged during the
    // reporting comes back through Watch, which needs the same non-recursive mutex.
    std::vector<std::string> undeclared;
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      undeclared.swap(g_undeclared);
      g_running = false;
    }
    for (const std::string& fault : undeclared) ADD_FAILURE() << "a fault the test did not declare: " << fault;
  }
};

// Take locks g_mutex itself, so it has to return before the lock here is taken. A fault that no
// scope takes is dropped when no test is running.
void Watch(std::string_view text) {
  const std::string fault(text);
  if (ExpectFaults::Take(fault)) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_running) g_undeclared.push_back(fault);
}

}  // namespace

ExpectFaults::ExpectFaults(std::initializer_list<std::string> fragments, Need need)
    : ExpectFaults(std::vector<std::string>(fragments), need) {}

ExpectFaults::ExpectFaults(std::vector<std::string> fragments, Need need)
    : fragments_(std::move(fragments)), need_(need) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_scopes.push_back(this);
}

ExpectFaults::~ExpectFaults() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Leaving the list first means no other thread can still add to seen_, which is read below
    // without the lock.
    g_scopes.erase(std::remove(g_scopes.begin(), g_scopes.end(), this), g_scopes.end());
  }
  if (need_ == May) return;
  // Each fragment is searched for in all the faults taken, whichever fragment took them: with
  // {"Sprite", "not found"}, the single fault "(engine::Sprite) not found" satisfies both.
  for (const std::string& fragment : fragments_) {
    const bool seen = std::any_of(seen_.begin(), seen_.end(),
                                  [&](const std::string& f) { return f.find(fragment) != std::string::npos; });
    EXPECT_TRUE(seen) << "the declared fault \"" << fragment << "\" did not happen";
  }
}

std::vector<std::string> ExpectFaults::Seen() const {
  std::lock_guard<std::mutex> lock(g_mutex);
  return seen_;
}

bool ExpectFaults::Take(const std::string& fault) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Newest scope first, and the first match ends the search: an inner scope takes a fault that an
  // outer one also declares, and the outer one does not count it as seen.
  for (auto it = g_scopes.rbegin(); it != g_scopes.rend(); ++it) {
    ExpectFaults& scope = **it;
    for (const std::string& fragment : scope.fragments_)
      if (fault.find(fragment) != std::string::npos) {
        scope.seen_.push_back(fault);
        return true;
      }
  }
  return false;
}

// Matched as plain substrings, so a short fragment such as "scene '" covers every fault containing
// it. With May, none of them has to occur.
PartialWorldFaults::PartialWorldFaults()
    : ExpectFaults({"(engine::Sprite) not found", "(engine::Entity) not found", "(engine::AudioClip) not found",
                    "No asset provider", "cannot load the folder", "the effect player template", "no panel template",
                    "no toast template", "no box template", "DisplayManager: no model", "ADMgr: no ad SDK", "scene '",
                    "template '", "移除监听错误：没有事件码"},
                   May) {}

void InstallFaultCheck() {
  engine::Log::SetFaultWatcher(Watch);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FaultCheck);
}
