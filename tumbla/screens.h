// Tumbla's screens. Each runs its own frame loop while GameState keeps the
// value that selected it, and returns once it has changed GameState (after
// copying the old value into PreviousGameState).
#pragma once

#include <string>

void TitleScreen();
void Game();
void StageClear();
// The stage clear's line of the win's tilts beside the fewest: empty for a
// level not won in play (the level cleared and the tilts left as the win
// left them).
std::string StageClearParLine();
void LevelpackDone();
void GameOver();
void Credits();
void LevelEditor();
void Generated();
