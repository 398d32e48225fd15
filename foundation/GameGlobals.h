#pragma once

#include <string>
#include <vector>

// The one list of the game's process-wide state (the save record, the buses, the board's
// services, the kept controller, the static scene load, the next scene's name...) and its reset.
// A new global is listed in GameGlobals.cpp with the static members it resets (a test fails on a
// static member of the game's headers that no entry names); ResetAll puts every one back as a
// fresh process has it (each test world starts from it). Weak references (`engine::Ref`) clear
// themselves when what they point to goes, so they need no entry.
namespace GameGlobals {

// Runs every reset, in the order listed.
void ResetAll();
// The names of every reset.
std::vector<std::string> Names();
// The static members ("Class::member") the resets put back, each once.
std::vector<std::string> Members();

}  // namespace GameGlobals
