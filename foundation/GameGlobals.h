#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The one list of the game's process-wide state (the save record, the buses, the board's
// services, the kept controller, the static scene load, the next scene's name...) and its reset.
// A new global is registered here when it is written; ResetAll puts every one back as a fresh
// process has it (each test world starts from it).
namespace GameGlobals {

// Adds a reset under `name`; the same name again replaces the earlier one.
void Register(std::string_view name, std::function<void()> reset);
// Runs every reset: those listed in GameGlobals.cpp, then the registered ones, in order.
void ResetAll();
// The names of every reset, listed and registered.
std::vector<std::string> Names();

}  // namespace GameGlobals
