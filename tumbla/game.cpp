// The game screen: tilts from the arrow keys and the on-screen pads, the board
// rules whenever the board is at rest, the tilt budget and the retries,
// taking tilts back and hints; also the level editor's test run. Here too the
// status text and the arrow pads.
#include <SDL_gfxPrimitives.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "audio.h"
#include "drawcache.h"
#include "effects.h"
#include "functions.h"
#include "globals.h"
#include "hint.h"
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

// How long a hint's pad stays lit and a lost attempt's reason shows.
constexpr Uint32 HintMilliseconds = 1000;
constexpr Uint32 LossMilliseconds = 1000;

// The boards before each tilt of this attempt, the latest last: what a
// take-back returns to.
struct BeforeTilt {
    Cells Board;
    int TiltsLeft;
    Movements Direction;
};
std::vector<BeforeTilt> TakeBacks;

// A hint asked for while the board moves is thought out once it rests, a
// slice of the search each frame, with "Thinking..." in the notice's place.
bool HintWanted = false;
std::unique_ptr<CHintSearch> Thinking;  // while a hint thinks
int HintPad = -1;                       // the pad lit by the hint, -1 for none
Uint32 HintUntil = 0;
const char* const ThinkingText = "Thinking...";

// A hint still thinking stops and costs nothing.
void StopThinking() {
    if (Thinking == nullptr) return;
    Thinking.reset();
    if (std::strcmp(CurrentNotice(), ThinkingText) == 0) ClearNotice();
}

void ForgetHint() {
    HintWanted = false;
    HintPad = -1;
    StopThinking();
}

bool HintShowing() {
    return HintPad >= 0 && static_cast<Sint32>(HintUntil - GetTicks()) > 0;
}

bool IsTestRun() {
    return PreviousGameState == GSLevelEditor;
}

// Every way out of a test run leads back to the editor with the level as the
// editor saved it; Outcome (when given) is shown there.
void EndTestRun(const char* Outcome) {
    PreviousGameState = GameState;
    GameState = GSLevelEditor;
    WorldParts->LoadLevel();
    Retries = 5;
    if (Outcome != nullptr)
        ShowNotice(Outcome, 3000);
    else
        ClearNotice();
}

// Why says what lost the attempt (null when the player gave it up).
void RetryStep(const char* Why) {
    PlayEffect(SND_NoMoves);
    Movement = MNone;
    Retries--;
    TakeBacks.clear();
    ForgetHint();
    if (Why != nullptr)
        ShowNotice(Why, LossMilliseconds);
    else
        ClearNotice();
    if (Retries == -1) {
        if (IsTestRun()) {
            EndTestRun("Test run: Lost");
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
    TakeBacks.push_back({BoardCells(*WorldParts), MaxMoves, Movement});
    ForgetHint();
    WorldParts->MoveToward(Direction);
    Movement = static_cast<Movements>(Direction);
    MaxMoves--;
    PlayEffect(SND_DirectionMove);
    return true;
}

// The board, the tilts left and the lit pad as they were before the last
// tilt of this attempt; also while that tilt still slides.
void TakeBack() {
    if (TakeBacks.empty()) {
        PlayEffect(SND_Error);
        return;
    }
    const BeforeTilt& Last = TakeBacks.back();
    PlaceCells(WorldParts, Last.Board);
    MaxMoves = Last.TiltsLeft;
    Movement = Last.Direction;
    TakeBacks.pop_back();
    ForgetHint();
    ClearNotice();
    PlayEffect(SND_Select);
}

bool AtRest() {
    return !WorldParts->IsMoving() && !DeathBlocks(WorldParts);
}

void ShowHint(const Hint& Found) {
    switch (Found.Kind) {
        case HintKind::Tilt:
            HintPad = Found.Direction;
            HintUntil = GetTicks() + HintMilliseconds;
            HintUsed = true;
            PlayEffect(SND_Select);
            break;
        case HintKind::NoWin:
            ShowNotice("No win left: Return tries again", 2000);
            PlayEffect(SND_Error);
            break;
        case HintKind::TooHard:
            ShowNotice("No hint: too many ways to try", 2000);
            PlayEffect(SND_Error);
            break;
    }
}

// A hint wanted starts to think once the board rests; one slice a frame
// until it knows.
void AnswerHint() {
    if (HintWanted && AtRest()) {
        HintWanted = false;
        Thinking.reset(new CHintSearch(BoardCells(*WorldParts), MaxMoves));
    }
    if (Thinking == nullptr) return;
    if (!Thinking->Step()) {
        ShowNotice(ThinkingText, 1000);
        return;
    }
    const Hint Found = Thinking->Answer();
    StopThinking();
    ShowHint(Found);
}

// Any key stops a hint that thinks; true when the key does nothing else then
// (the hint key, which does not start it again).
bool KeyStopsHint(SDLKey Key) {
    if (Thinking == nullptr) return false;
    StopThinking();
    return Key == SDLK_h;
}

// The Menu button and Escape.
void LeaveByMenu() {
    PlayEffect(SND_Select);
    if (IsTestRun()) {
        EndTestRun(nullptr);
    } else {
        PreviousGameState = GameState;
        GameState = GSTitleScreen;
    }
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
            const int Direction = GetMouseSelection(X, Y);
            if (InReturnArea(X, Y)) {
                LeaveByMenu();
            } else if (Direction >= 0) {
                // A pad stops a hint that thinks, whether the tilt is taken or not.
                StopThinking();
                if (MayTilt(Effect)) TiltAttempt(Direction);
            }
        } else if (Event.type == SDL_KEYDOWN && !KeyPressed) {
            // Once a key tilt is taken, the frame's further keys are dropped.
            const SDLKey Key = Event.key.keysym.sym;
            if (KeyStopsHint(Key)) continue;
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
                    if (Effect.Done && Movement != MNone) RetryStep(nullptr);
                    break;
                case SDLK_ESCAPE:
                    LeaveByMenu();
                    break;
                case SDLK_u:
                case SDLK_BACKSPACE:
                    if (Effect.Done) TakeBack();
                    break;
                case SDLK_h:
                    if (Effect.Done) HintWanted = true;
                    break;
                default:
                    CommonKey(Key, Effect.Done);
                    break;
            }
        }
    }
}

// The notice across the middle of the field, light on a dark band so that
// it reads on every skin.
void DrawNotice() {
    const char* Text = CurrentNotice();
    if (Text[0] == '\0') return;
    boxRGBA(SDLScreen, Xoffset, 214, Xoffset + NrOfCols * TileWidth - 1, 265, 0, 0, 0, 170);
    int W = 0, H = 0;
    if (TTF_SizeText(font, Text, &W, &H) != 0) return;
    const SDL_Color White = {255, 255, 255, 0};
    WriteText(SDLScreen, font, Text, static_cast<int>(strlen(Text)),
              Xoffset + (NrOfCols * TileWidth - W) / 2, 240 - H / 2, 0, White);
}

// The background with the status text, the floor and the pads is kept whole
// while none of them changes (the lit pad, a hint's or the tilt's, is part
// of the key); the parts and the notice are drawn over it every frame. The
// pads are left of the field, so drawing them before the parts instead of
// after changes no pixel.
void DrawGameFrame() {
    static CKeptPicture Layer;
    // While a hint shows, its pad alone is lit.
    const int Lit = HintShowing() ? HintPad : Movement;
    const std::string Key =
        StatusText() + TextColorKey() + WallsKey() + static_cast<char>('0' + Lit);
    if (!Layer.Draw(SDLScreen, Key)) {
        SDL_BlitSurface(IMGBackground, nullptr, SDLScreen, nullptr);
        DrawStatusText();
        DrawFloor(WorldParts, SDLScreen);
        DrawArrows(SDLScreen, Lit);
        Layer.Keep(SDLScreen, Key);
    }
    WorldParts->Draw(SDLScreen);
    DrawNotice();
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
    DrawArrows(Surface, Movement);
}

void DrawArrows(SDL_Surface* Surface, int Lit) {
    for (int T = 0; T < 4; T++) {
        SDL_Rect Source = {0, static_cast<Sint16>(80 * T), 80, 80};
        SDL_Rect Dest = DestRectsArrows[T];
        SDL_BlitSurface(T == Lit ? IMGArrows2 : IMGArrows1, &Source, Surface, &Dest);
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
    // Each visit plays a level afresh: nothing to take back, no hint yet.
    TakeBacks.clear();
    ForgetHint();
    ClearNotice();
    if (!IsTestRun()) HintUsed = false;

    while (GameState == GSGame) {
        MusicStep();
        SettleStep();
        HandleInput(*Effect);
        AnswerHint();
        // A way out chosen in this frame's input (quit, the return area)
        // stands; the checks below only decide while the game goes on.
        if (GameState == GSGame && LevelWon(WorldParts)) {
            if (IsTestRun()) {
                EndTestRun("Test run: Won");
            } else {
                PreviousGameState = GameState;
                GameState = GSStageClear;
            }
        }
        if (GameState == GSGame && MaxMoves == 0 && !WorldParts->IsMoving() &&
            !DeathBlocks(WorldParts))
            RetryStep("Out of tilts");
        if (GameState == GSGame && NoMovesLeft(WorldParts)) RetryStep("A lone block is left");
        WorldParts->Move();
        DrawGameFrame();
        Effect->DoEffect();
        Effect->Draw(SDLScreen);
        // Blocks whose vanishing ended in this frame's drawing go now.
        RemoveBlocks(WorldParts);
        PresentFrame(SDLScreen, *Effect);
        WaitFrame(&Fpsman);
    }
    ForgetHint();
    delete Effect;
}
