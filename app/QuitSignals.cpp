#include "app/QuitSignals.h"

#include <signal.h>

namespace app {
namespace {
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile sig_atomic_t g_received = 0;
struct sigaction g_before[3];

void Note(int signal) {
  if (g_received == 0) g_received = signal;
}
}  // namespace

QuitSignals::QuitSignals() {
  g_received = 0;
  struct sigaction action {};
  action.sa_handler = &Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the second signal of a kind acts as it would without us
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &g_before[i]);
}

QuitSignals::~QuitSignals() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &g_before[i], nullptr);
}

int QuitSignals::Received() { return g_received; }

}  // namespace app
