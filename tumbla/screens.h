// Tumbla's screens. Each runs its own frame loop while GameState keeps the
// value that selected it, and returns once it has changed GameState (after
// copying the old value into PreviousGameState).
#pragma once

void TitleScreen();
void Game();
void StageClear();
void LevelpackDone();
void GameOver();
void Credits();
void LevelEditor();
void Generated();
