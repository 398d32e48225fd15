#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The readers the game feeds with bytes from outside (files a player can edit, a server's reply,
// a script), each called exactly as the game calls it, with the invariants that must hold after
// it: a broken invariant aborts. The libFuzzer targets (fuzz/) and the regression test that
// replays the kept inputs (tests/fuzz/) both run these.
namespace fuzz {

struct Target {
  const char* name;
  void (*run)(const uint8_t* data, size_t size);
};

// Every target, by the name of its corpus folder (fuzz/corpus/NAME, tests/fuzz/cases/NAME).
const std::vector<Target>& Targets();
// The target of that name, or null.
const Target* Find(const char* name);

}  // namespace fuzz
