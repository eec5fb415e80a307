// Quadrel's screens: one function per value of GameState. Each runs its own
// frame loop while GameState keeps the value that selected it and returns
// once it has changed it.
#pragma once

void Intro();           // GSIntro
void Game();            // GSGame
void TitleScreen();     // GSTitleScreen
void TimeOver();        // GSTimeOver
void ReadyGo();         // GSReadyGo
void Credits();         // GSCredits
void GameTypeMenu();    // GSGameTypeMenu
void ShowHighScores();  // GSHighScores

// The name entry after a ranking score. Name is the caller's buffer of at
// least 21 characters, passed empty; Position is the rank (0-9) the score
// will take. On return Name holds the entered name, or a single space when
// the entry was cancelled. Changes GameState only on the quit event.
void GetHighScoreName(char* Name, int Position, int Score);
