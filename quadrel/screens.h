// Quadrel's screens: one function per value of GameState. Each runs its own
// frame loop while GameState keeps the value that selected it and returns
// once it has changed it.
#pragma once

#include "model/timer.h"

void Intro();           // GSIntro
void Game();            // GSGame
void TitleScreen();     // GSTitleScreen
void TimeOver();        // GSTimeOver
void ReadyGo();         // GSReadyGo
void Credits();         // GSCredits
void GameTypeMenu();    // GSGameTypeMenu
void ShowHighScores();  // GSHighScores

// The columns of the high-score rows, shared by the table and the name
// entry, in Buffer coordinates: " 1." and the name from HighScoreNameX, the
// score right-aligned in HighScoreScoreWidth places from HighScoreScoreX.
// Row i stands at y 124 + 32 i; the caption and the help line at y 454.
constexpr int HighScoreNameX = 100;
constexpr int HighScoreScoreX = 454;
constexpr int HighScoreScoreWidth = 10;
// The lines at the foot of the high-score screens, centred: the caption of
// the table of Kind, which says how to turn to the next table or leave, and
// the name entry's help line, which says the table the score goes into.
const char* TableCaption(TimerKind Kind);
const char* NameEntryHelp(TimerKind Kind);

// The name entry after a ranking score. Name is the caller's buffer of at
// least 21 characters, passed empty; Position is the rank (0-9) the score
// will take. On return Name holds the entered name, or a single space when
// the entry was cancelled (Escape). The quit event ends the entry as Return
// does, keeping what was typed (a single space when no key changed the name),
// and is the only input that changes GameState. Besides the direction keys,
// letters, digits and spaces typed go in at the cursor, and Backspace takes
// back the character before it.
void GetHighScoreName(char* Name, int Position, int Score);
