// The game screen: tilts from the arrow keys and the on-screen pads, the board
// rules whenever the board is at rest, the tilt budget and the retries; also
// the level editor's test run. Here too the status text and the arrow pads.
#include <cstdio>
#include <cstring>

#include "audio.h"
#include "drawcache.h"
#include "effects.h"
#include "functions.h"
#include "globals.h"
#include "rules.h"
#include "screencommon.h"
#include "screens.h"
#include "seams.h"
#include "worldparts.h"

const SDL_Rect DestRectsArrows[4] = {
    {122, 224, 80, 80},  // MUp
    {208, 298, 80, 80},  // MRight
    {122, 370, 80, 80},  // MDown
    {33, 298, 80, 80},   // MLeft
};

namespace {

// A pad counts only strictly inside its rectangle: its border pixels do not.
HitRect PadInside(const SDL_Rect& R) {
    return {R.x + 1, R.x + R.w - 1, R.y + 1, R.y + R.h - 1};
}

const HitRect PadHits[4] = {PadInside(DestRectsArrows[MUp]), PadInside(DestRectsArrows[MRight]),
                            PadInside(DestRectsArrows[MDown]), PadInside(DestRectsArrows[MLeft])};

bool IsTestRun() {
    return PreviousGameState == GSLevelEditor;
}

// Every way out of a test run leads back to the editor with the level as the
// editor saved it.
void EndTestRun() {
    PreviousGameState = GameState;
    GameState = GSLevelEditor;
    WorldParts->LoadLevel();
    Retries = 5;
}

void RetryStep() {
    PlayEffect(SND_NoMoves);
    Movement = MNone;
    Retries--;
    if (Retries == -1) {
        if (IsTestRun()) {
            EndTestRun();
        } else {
            GameState = GSGameOver;
            Retries = 0;
        }
    } else {
        WorldParts->SetLevel(WorldParts->GetLevel());
        MaxMoves = WorldParts->LevelMoves;
    }
}

// A tilt is spent only when at least one part can move that way.
bool TiltAttempt(int Direction) {
    if (!WorldParts->CanMoveToward(Direction)) return false;
    WorldParts->MoveToward(Direction);
    Movement = static_cast<Movements>(Direction);
    MaxMoves--;
    PlayEffect(SND_DirectionMove);
    return true;
}

// With nothing moving: mark touching groups, then (once nothing vanishes)
// push the board on in the last direction at no cost.
void SettleStep() {
    if (WorldParts->IsMoving()) return;
    const int Marked = EraseAllBlocks(WorldParts);
    for (int Count = 0; Count < Marked; Count++) PlayEffect(SND_Destroy);
    if (!DeathBlocks(WorldParts)) WorldParts->MoveToward(Movement);
}

bool MayTilt(const CEffects& Effect) {
    return Effect.Done && MaxMoves > 0 && !DeathBlocks(WorldParts) && !WorldParts->IsMoving();
}

void HandleInput(const CEffects& Effect) {
    bool KeyPressed = false;
    SDL_Event Event;
    while (SDL_PollEvent(&Event)) {
        if (Event.type == SDL_QUIT) {
            GameState = GSQuit;
        } else if (Event.type == SDL_MOUSEBUTTONUP) {
            const int X = Event.button.x;
            const int Y = Event.button.y;
            if (InReturnArea(X, Y)) {
                PlayEffect(SND_Select);
                if (IsTestRun()) {
                    EndTestRun();
                } else {
                    PreviousGameState = GameState;
                    GameState = GSTitleScreen;
                }
            } else if (MayTilt(Effect)) {
                const int Direction = GetMouseSelection(X, Y);
                if (Direction >= 0) TiltAttempt(Direction);
            }
        } else if (Event.type == SDL_KEYDOWN && !KeyPressed) {
            // Once a key tilt is taken, the frame's further keys are dropped.
            const SDLKey Key = Event.key.keysym.sym;
            switch (Key) {
                case SDLK_UP:
                case SDLK_RIGHT:
                case SDLK_DOWN:
                case SDLK_LEFT: {
                    const int Direction = Key == SDLK_UP      ? MUp
                                          : Key == SDLK_RIGHT ? MRight
                                          : Key == SDLK_DOWN  ? MDown
                                                              : MLeft;
                    if (MayTilt(Effect) && TiltAttempt(Direction)) KeyPressed = true;
                    break;
                }
                case SDLK_RETURN:
                    if (Effect.Done && Movement != MNone) RetryStep();
                    break;
                default:
                    CommonKey(Key, Effect.Done);
                    break;
            }
        }
    }
}

// The background with the status text, the floor and the pads is kept whole
// while none of them changes; the parts are drawn over it every frame. The
// pads are left of the field, so drawing them before the parts instead of
// after changes no pixel.
void DrawGameFrame() {
    static CKeptPicture Layer;
    const std::string Key =
        StatusText() + TextColorKey() + WallsKey() + static_cast<char>('0' + Movement);
    if (!Layer.Draw(SDLScreen, Key)) {
        SDL_BlitSurface(IMGBackground, nullptr, SDLScreen, nullptr);
        DrawStatusText();
        DrawFloor(WorldParts, SDLScreen);
        DrawArrows(SDLScreen);
        Layer.Keep(SDLScreen, Key);
    }
    WorldParts->Draw(SDLScreen);
}

}  // namespace

std::string StatusText() {
    char Text[200];
    snprintf(Text, sizeof(Text), "Score: %d\nLevel Number: %d\nMoves Left: %d\nRetry: %d\n", Score,
             WorldParts->GetLevel(), MaxMoves, Retries);
    return Text;
}

void DrawStatusText() {
    const std::string Text = StatusText();
    WriteText(SDLScreen, font, Text.c_str(), static_cast<int>(Text.size()), 42, 100, 0, TextColor);
}

void DrawArrows(SDL_Surface* Surface) {
    for (int T = 0; T < 4; T++) {
        SDL_Rect Source = {0, static_cast<Sint16>(80 * T), 80, 80};
        SDL_Rect Dest = DestRectsArrows[T];
        SDL_BlitSurface(T == Movement ? IMGArrows2 : IMGArrows1, &Source, Surface, &Dest);
    }
}

int GetMouseSelection(int X, int Y) {
    return HitTest(PadHits, X, Y);
}

void Game() {
    MaxMoves = WorldParts->LevelMoves;
    const bool FromMenu = PreviousGameState == GSTitleScreen || PreviousGameState == GSLevelEditor;
    CEffects* Effect = FromMenu ? OpenFullScreenWipe() : OpenRightHandWipe(RightHandWipes::GameScreen);
    Movement = MNone;

    while (GameState == GSGame) {
        MusicStep();
        SettleStep();
        HandleInput(*Effect);
        // A way out chosen in this frame's input (quit, the return area)
        // stands; the checks below only decide while the game goes on.
        if (GameState == GSGame && LevelWon(WorldParts)) {
            if (IsTestRun()) {
                EndTestRun();
            } else {
                PreviousGameState = GameState;
                GameState = GSStageClear;
            }
        }
        if (GameState == GSGame && MaxMoves == 0 && !WorldParts->IsMoving() &&
            !DeathBlocks(WorldParts))
            RetryStep();
        if (GameState == GSGame && NoMovesLeft(WorldParts)) RetryStep();
        WorldParts->Move();
        DrawGameFrame();
        Effect->DoEffect();
        Effect->Draw(SDLScreen);
        // Blocks whose vanishing ended in this frame's drawing go now.
        RemoveBlocks(WorldParts);
        PresentFrame(SDLScreen, *Effect);
        WaitFrame(&Fpsman);
    }
    delete Effect;
}
