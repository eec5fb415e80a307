// The board as the screens use it: the selection and clearing rules over the
// global World at the clock's time, with their sounds, the drawing of the
// board and of the panel beside it.
#pragma once

#include <SDL.h>

#include <string>

#include "hitrect.h"
#include "model/board.h"
#include "model/timer.h"

// Stops the selected blocks' animation and empties the selection.
void ClearSelection();

// The selection rules for cell (X, Y) with their sounds (block select or
// error); answers the points of a rectangle this block completes, else 0.
int SelectBlock(int X, int Y);

// The clearing step that is due, if any; the delete sound when a rectangle
// is marked.
void UpdateClearing();

// The panel beside the board: the timer at Seconds and the score, and "QUIT"
// where it is taken.
void DrawPanel(SDL_Surface* Surface, int Seconds, bool WithQuit);
// Where the panel's "QUIT" is taken, in Buffer coordinates.
constexpr HitRect QuitTextArea = {495, 579, 361, 399};

// Draws the 100 blocks of World onto Surface (cell (X, Y) at 10 + 46 X,
// 10 + 46 Y) and advances their animations by one drawn frame.
void DrawBoard(SDL_Surface* Surface);
// What DrawBoard would draw, as a frame key: a board whose animations are
// still running gives a new key every frame.
std::string BoardKey();
