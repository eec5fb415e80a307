// The generated levels screen: the player picks a difficulty and plays a
// level made from a new seed, or types a level's code to play that level,
// and may keep the level last played in the player's pack of generated
// levels. The level is played on the game screen as a one-level pack.
#pragma once

#include <string>

#include "generator.h"
#include "levelcode.h"

// The pack in the player's levels folder that kept levels are added to.
constexpr const char* GeneratedPackName = "generated.dat";

// How a generated level's run on the game screen ended.
enum class GeneratedEnd { Won, Lost, Left };

// Whether the game screen plays a generated level now.
bool GeneratedRun();
// The code of the generated level in play ("" when none is).
std::string GeneratedCodeInPlay();
// Back to the generated screen from the game, saying how the run ended.
void EndGeneratedRun(GeneratedEnd End);
// Forgets the difficulty chosen, what was typed and the level last made.
void ResetGenerated();
// The level last made or asked for (its code and the level), for the tests.
const LevelCode& GeneratedCode();
const GeneratedLevel& GeneratedBoard();
