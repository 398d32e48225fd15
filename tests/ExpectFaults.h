#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// The faults a test provokes on purpose (error lines of the program's log channel). While a scope
// lives, a fault whose text holds one of its fragments is declared ("" holds every text); any
// other fault fails the running test (FaultCheck.cpp, installed by every test binary's main). By
// the scope's end each fragment has been seen, unless the scope was made with `May`.
class ExpectFaults {
 public:
  enum Need { Must, May };
  ExpectFaults(std::initializer_list<std::string> fragments, Need need = Must);
  explicit ExpectFaults(std::vector<std::string> fragments, Need need = Must);
  ~ExpectFaults();
  ExpectFaults(const ExpectFaults&) = delete;
  ExpectFaults& operator=(const ExpectFaults&) = delete;

  // The faults this scope took, oldest first.
  std::vector<std::string> Seen() const;

  // For the fault check: whether a scope took the fault.
  static bool Take(const std::string& fault);

 private:
  std::vector<std::string> fragments_;
  std::vector<std::string> seen_;
  Need need_;
};

// What a world built for a test lacks of the running game, declared by its fixture: the pictures,
// sounds, models and templates it did not register, the asset providers it did not install, the
// ad SDK it did not start, the scene-set fields it left unwired and the listeners its reset took
// before its objects went. The real screens' rows and wiring are checked by the worlds that build
// them whole; a layout row is never among these.
class PartialWorldFaults : public ExpectFaults {
 public:
  PartialWorldFaults();
};

// Makes every test of the binary fail on a fault no scope declared. Called by the test mains.
void InstallFaultCheck();
