// What Tumbla's screens share: the three keys every screen knows, the return
// area (tested with the hit rectangles of hitrect.h), the game's status text
// and its arrow pads (drawn by the game and the result screens), and the
// floor under the board (drawn by the game and the editor).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "hitrect.h"
#include "present.h"

class CEffects;
class CWorldParts;

// The return area at the top left of the game, result and editor screens.
constexpr HitRect ReturnArea = {19, 289, 8, 78};
bool InReturnArea(int X, int Y);

// The block wipe over the whole screen: how the title, credits and editor
// screens open, and the game screen when it comes from the title or the
// editor. The caller deletes it.
CEffects* OpenFullScreenWipe();

// The screens that open with one of the five wipes over the screen right of
// x 330, each drawing from the five in an order of its own: the game screen
// (after a stage clear or a retry), and stage clear and game over.
enum class RightHandWipes { GameScreen, ResultScreens };

// The wipe of Screen's order that the roll picks (0-4: Randoms, seeded with
// the time, gives the roll as its next number % 5). The caller deletes it.
CEffects* OpenRightHandWipe(RightHandWipes Screen);
CEffects* OpenRightHandWipe(RightHandWipes Screen, int Roll);

// The keys every screen shares (HandleSharedKey) with Tumbla's volume steps
// and skin step. True when Key was one of them (so the screen takes it no
// further).
bool CommonKey(SDLKey Key, bool SkinAllowed);

// The tilt pads of the game screen, indexed by Movements, as drawn.
extern const SDL_Rect DestRectsArrows[4];
// Draws the four pads; the one of Movement from IMGArrows2, the rest at rest.
void DrawArrows(SDL_Surface* Surface);
// The same with the pad of direction Lit (any other value: none) lit.
void DrawArrows(SDL_Surface* Surface, int Lit);
// The direction (0-3) whose pad holds (X, Y) strictly inside, or -1.
int GetMouseSelection(int X, int Y);

// Score, level, tilts left and retries at the left of the screen: the text,
// and the text drawn.
std::string StatusText();
// Drawn, when given, is widened to hold what it drew.
void DrawStatusText(SDL_Rect* Drawn = nullptr);

// Keys for kept pictures (drawcache.h): the text colour, and the walls of the
// board (which decide where the floor lies).
std::string TextColorKey();
std::string WallsKey();
// Draws IMGFloor under every cell of the board's floor (FloorUnder); the game
// and the editor draw it before the blocks.
void DrawFloor(CWorldParts* aWorldParts, SDL_Surface* Surface);

// Text cut at its end, with "..." in place of what is cut, so that it is no
// wider than Width pixels in Font (whole when it fits).
std::string FitText(TTF_Font* Font, const char* Text, int Width);

// The notice: a short text the running screen shows for a while, such as
// why a command was refused, a question, or how an attempt ended. One at a
// time; a new one replaces the old.
void ShowNotice(const char* Text, Uint32 Milliseconds);
void ClearNotice();
// The notice's text while it lasts, else "".
const char* CurrentNotice();
