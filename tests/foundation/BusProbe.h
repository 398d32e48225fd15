/*
 * Records calls as text so that a bus test can compare which listener ran, in what order and with
 * which arguments. Several probes can share one CallLog, and the name given to each tells their
 * entries apart. The probes hold only a pointer to the log, so it must outlive any call made
 * through them.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Listeners for the bus tests: each call appends "<name>.<operation>(<args>)" to a shared log.
struct CallLog {
  std::vector<std::string> calls;
  void Add(std::string call) { calls.push_back(std::move(call)); }
};

class BusProbe {
 public:
  BusProbe(std::string name, CallLog& log) : name_(std::move(name)), log_(&log) {}

  void None() { log_->Add(name_ + ".None()"); }
  void Other() { log_->Add(name_ + ".Other()"); }
  void Flag(bool b) { log_->Add(name_ + ".Flag(" + (b ? "true" : "false") + ")"); }
  void Number(int i) { log_->Add(name_ + ".Number(" + std::to_string(i) + ")"); }
  // std::to_string writes a double with six decimals, so Pair(10, 500) on a probe named "a" logs
  // "a.Pair(10,500.000000)".
  void Pair(int i, double d) { log_->Add(name_ + ".Pair(" + std::to_string(i) + "," + std::to_string(d) + ")"); }
  void Three(int i, float f, bool b) {
    log_->Add(name_ + ".Three(" + std::to_string(i) + "," + std::to_string(f) + "," + (b ? "true" : "false") + ")");
  }
  // The four numbers are joined without separators: 1, 2, 3, 4 logs as "Four(1234)".
  void Four(int a, int b, int c, int d) {
    log_->Add(name_ + ".Four(" + std::to_string(a) + std::to_string(b) + std::to_string(c) + std::to_string(d) + ")");
  }
  void Five(int i, float f, double d, bool b, std::string s) {
    log_->Add(name_ + ".Five(" + std::to_string(i) + "," + std::to_string(f) + "," + std::to_string(d) + "," +
              (b ? "true" : "false") + "," + s + ")");
  }
  void Peek() const { log_->Add(name_ + ".Peek()"); }
  // The entry is added before the throw, so the log shows the call even though it ends in an
  // exception.
  void Throw() {
    log_->Add(name_ + ".Throw()");
    throw std::runtime_error("listener failed");
  }

 private:
  std::string name_;
  CallLog* log_;
};

// The same listener as an engine component, so that destroying it kills its callbacks.
class BusProbeComponent : public engine::Component {
 public:
  // Must run before None or Number, because log_ is null until then.
  void Init(std::string name, CallLog& log) {
    name_ = std::move(name);
    log_ = &log;
  }
  void None() { log_->Add(name_ + ".None()"); }
  void Number(int i) { log_->Add(name_ + ".Number(" + std::to_string(i) + ")"); }

 private:
  std::string name_;
  CallLog* log_ = nullptr;
};
