// Quadrel's game screen: it feeds the player's input and the clock to the
// board and timer rules (model/board.h, model/timer.h), plays their sounds
// and draws the board with its animations, the cursor, the timer panel and
// the pending points.
#include "game.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>

#include "blend.h"
#include "functions.h"
#include "globals.h"
#include "keyshelp.h"
#include "model/ticks.h"
#include "quadrel.h"
#include "resources.h"
#include "screens.h"
#include "seams.h"

namespace {

constexpr int BoardLeft = 10;  // top-left corner of cell (0, 0) in Buffer
constexpr int BoardTop = 10;
constexpr int CellSize = BlockCellSize;
const SDL_Color White = {255, 255, 255, 0};

// Places a stylus release can land on, in Buffer coordinates, bounds included.
enum class GameArea { None, Board, Quit };
struct SArea {
    GameArea Area;
    HitRect Rect;
};
const SArea Areas[] = {
    {GameArea::Board, {BoardLeft + 1, BoardLeft + 459, BoardTop + 1, BoardTop + 459}},
    {GameArea::Quit, QuitTextArea},
};

GameArea AreaAt(int X, int Y) {
    const int Hit = HitTest(Areas, &SArea::Rect, X, Y);
    return Hit < 0 ? GameArea::None : Areas[Hit].Area;
}

const char GameKeys[] =
    "Keys of the game:\n"
    "Arrow keys   move the cursor\n"
    "Return or a tap   mark a block\n"
    "h   show a rectangle (costs 10 seconds)\n"
    "r   next tune\n"
    "+ and -   louder and softer\n"
    "l   next skin\n"
    "Escape or QUIT   leave the game\n"
    "F1 or ?   show or hide these keys";

// A hint: one rectangle that can be cleared is outlined for HintMs, and
// costs HintSeconds of the clock.
constexpr int HintSeconds = 10;
constexpr unsigned int HintMs = 1000;

// The state of one game on the screen: the cursor, the game's timer and the
// hint on show.
struct SGame {
    SCell Cursor = {5, 5};
    STimer Timer;
    bool Hinting = false;
    SRectangle Hint = {};
    unsigned int HintStart = 0;
};

// The sounds of a timer step, its banked points and the end of the game.
void ActOnTimer(const STimerStep& Step);

// The h key: outlines a rectangle that can be cleared and takes its price
// off the clock. Nothing while a rectangle is being cleared or when the
// board holds none (then it costs nothing).
void ShowHint(SGame& G) {
    if (World->ClearPending || World->Clearing) return;
    if (!FindClearable(*World, G.Hint)) return;
    G.Hinting = true;
    G.HintStart = GetTicks();
    ActOnTimer(SpendSeconds(G.Timer, HintSeconds));
}

// The hint goes once it has shown for HintMs.
void ExpireHint(SGame& G) {
    if (G.Hinting && TicksSince(G.HintStart, GetTicks()) >= HintMs) G.Hinting = false;
}

// The hint's outline, white inside black, around its rectangle's cells.
void DrawHint(SDL_Surface* Surface, const SGame& G) {
    if (!G.Hinting) return;
    const int Left = BoardLeft + CellSize * G.Hint.MinX;
    const int Top = BoardTop + CellSize * G.Hint.MinY;
    const int Right = BoardLeft + CellSize * (G.Hint.MaxX + 1) - 1;
    const int Bottom = BoardTop + CellSize * (G.Hint.MaxY + 1) - 1;
    for (int I = 0; I < 5; I++) {
        const Uint8 Shade = I == 0 || I == 4 ? 0 : 255;
        rectangleRGBA(Surface, Sint16(Left + I), Sint16(Top + I), Sint16(Right - I),
                      Sint16(Bottom - I), Shade, Shade, Shade, 255);
    }
}

void Select(SGame& G) {
    const int Points = SelectBlock(G.Cursor.X, G.Cursor.Y);
    AddPoints(G.Timer, Points, GetTicks());
}

void MoveCursor(SGame& G, int DX, int DY) {
    G.Cursor.X = (G.Cursor.X + DX + BoardSize) % BoardSize;
    G.Cursor.Y = (G.Cursor.Y + DY + BoardSize) % BoardSize;
}

void HandleEvent(SGame& G, const SDL_Event& Event) {
    switch (Event.type) {
        case SDL_QUIT:
            GameState = GSQuit;
            break;
        case SDL_KEYDOWN:
            switch (Event.key.keysym.sym) {
                case SDLK_RETURN:
                    Select(G);
                    break;
                case SDLK_UP:
                    MoveCursor(G, 0, -1);
                    break;
                case SDLK_DOWN:
                    MoveCursor(G, 0, 1);
                    break;
                case SDLK_LEFT:
                    MoveCursor(G, -1, 0);
                    break;
                case SDLK_RIGHT:
                    MoveCursor(G, 1, 0);
                    break;
                case SDLK_ESCAPE:
                    SetGameState(GSTitleScreen);
                    break;
                case SDLK_r:
                    NextTrack();
                    break;
                case SDLK_h:
                    ShowHint(G);
                    break;
                default:
                    SharedKey(Event.key.keysym.sym);
                    break;
            }
            break;
        case SDL_MOUSEBUTTONUP: {
            const int X = Event.button.x - StartScreenX;
            const int Y = Event.button.y - StartScreenY;
            switch (AreaAt(X, Y)) {
                case GameArea::Board:
                    G.Cursor = {(X - BoardLeft) / CellSize, (Y - BoardTop) / CellSize};
                    Select(G);
                    break;
                case GameArea::Quit:
                    SetGameState(GSTitleScreen);
                    break;
                case GameArea::None:
                    break;
            }
            break;
        }
        default:
            break;
    }
}

// The pending points (and with the relative timer the seconds they bring)
// while they show, then the panel.
void DrawGamePanel(SDL_Surface* Surface, const STimer& Timer) {
    char Text[32];
    if (PointsOnShow(Timer, GetTicks())) {
        std::snprintf(Text, sizeof Text, "+%d", Timer.PendingPoints);
        WriteTextAt(Surface, font, Text, 494, 230, White);
        if (Timer.Kind == TimerKind::Relative) {
            std::snprintf(Text, sizeof Text, "+%d", PendingSeconds(Timer));
            WriteTextAt(Surface, font, Text, 494, 100, White);
        }
    }
    DrawPanel(Surface, Timer.TimeLeft, true);
}

// The sound of each warning the timer gives.
int WarningSound(TimerWarning Warning) {
    switch (Warning) {
        case TimerWarning::FiveMinutes:
            return SND_FiveMinutes;
        case TimerWarning::OneMinute:
            return SND_OneMinute;
        case TimerWarning::Three:
            return SND_Three;
        case TimerWarning::Two:
            return SND_Two;
        case TimerWarning::One:
            return SND_One;
        case TimerWarning::None:
            break;
    }
    return -1;
}

void ActOnTimer(const STimerStep& Step) {
    if (Step.Warning != TimerWarning::None) PlayEffect(WarningSound(Step.Warning));
    Score += Step.Banked;
    // A state set this frame (Escape, the quit event) is not overridden.
    if (Step.TimeOver && GameState == GSGame) {
        PlayEffect(SND_TimeOver);
        GameState = GSTimeOver;
    }
}

// Everything a frame of the game shows but the board (BoardKey).
std::string GameFrameKey(const SGame& G, bool KeysShown) {
    char Text[128];
    std::snprintf(Text, sizeof Text, "game|%d,%d|%d|%d|", G.Cursor.X, G.Cursor.Y, G.Timer.TimeLeft,
                  Score);
    std::string Key = Text;
    if (PointsOnShow(G.Timer, GetTicks())) {
        std::snprintf(Text, sizeof Text, "+%d,%d|", G.Timer.PendingPoints,
                      G.Timer.Kind == TimerKind::Relative ? PendingSeconds(G.Timer) : -1);
        Key += Text;
    }
    if (G.Hinting) {
        std::snprintf(Text, sizeof Text, "hint %d,%d-%d,%d|", G.Hint.MinX, G.Hint.MinY, G.Hint.MaxX,
                      G.Hint.MaxY);
        Key += Text;
    }
    if (KeysShown) Key += "keys|";
    return Key;
}

}  // namespace

void ClearSelection() {
    ClearSelection(*World);
}

int SelectBlock(int X, int Y) {
    const SSelectResult Result = SelectBlock(*World, X, Y, GetTicks());
    if (Result.Outcome == SelectOutcome::Accepted) PlayEffect(SND_BlockSelect);
    if (Result.Outcome == SelectOutcome::Rejected) PlayEffect(SND_Error);
    return Result.Points;
}

void UpdateClearing() {
    if (UpdateClearing(*World, GetTicks())) PlayEffect(SND_Delete);
}

void DrawPanel(SDL_Surface* Surface, int Seconds, bool WithQuit) {
    char Text[96];
    std::snprintf(Text, sizeof Text, "Timer:\n%2d:%02d\n\nScore:\n%d", Seconds / 60, Seconds % 60,
                  Score);
    WriteTextAt(Surface, BigFont, Text, 494, 20, White);
    if (WithQuit) WriteTextAt(Surface, BigFont, "QUIT", 494, 360, White);
}

void DrawBoard(SDL_Surface* Surface) {
    for (SBlock* Block : World->Blocks) {
        if (!Block) continue;
        SDL_Rect Dst = {Sint16(BoardLeft + CellSize * Block->X),
                        Sint16(BoardTop + CellSize * Block->Y), 0, 0};
        if (SDL_Surface* Cell = BlockCells.Cell(Block->Frame, Block->Color)) {
            BlitSurface(Cell, nullptr, Surface, &Dst);
        } else {
            SDL_Rect Src = {Sint16(CellSize * Block->Frame), Sint16(CellSize * Block->Color),
                            Uint16(CellSize), Uint16(CellSize)};
            BlitSurface(IMGBlocks, &Src, Surface, &Dst);
        }
        AdvanceAnimation(*Block);
    }
}

std::string BoardKey() {
    std::string Key;
    Key.reserve(BoardSize * BoardSize * 3);
    for (const SBlock* Block : World->Blocks) {
        if (!Block) {
            Key += '.';
            continue;
        }
        Key += static_cast<char>('a' + Block->Color);
        Key += static_cast<char>('0' + Block->Frame % 64);
        // An animation still running changes the key every frame, so the
        // frames that move it are drawn.
        const bool AtRest = Block->AnimIndex == Block->AnimFrames - 1 &&
                            Block->Frame == Block->AnimBase + Block->AnimIndex;
        if (!AtRest)
            Key +=
                "*" + std::to_string(Block->AnimIndex) + "," + std::to_string(Block->AnimCounter);
    }
    return Key;
}

// The game screen draws straight into Buffer: it has no fade-in, so a
// surface of its own would only be one more copy of every frame.
void Game() {
    SGame G;
    G.Timer = StartTimer(GameType, GetTicks());
    CKeyRepeat Repeat;  // a held arrow key walks the cursor
    CKeysHelp Keys(GameKeys);
    while (GameState == GSGame) {
        PlayGameMusic();
        SDL_Event Event;
        while (PollScreenEvent(&Event))
            if (Repeat.Take(Event) && !Keys.Take(Event)) HandleEvent(G, Event);
        UpdateClearing();
        ExpireHint(G);
        if (BankDue(G.Timer, GetTicks())) Score += Bank(G.Timer);

        // A frame that shows what the one before showed draws nothing (the
        // board's key holds every animation still running).
        if (!FrameUnchanged(GameFrameKey(G, Keys.Shown()) + BoardKey())) {
            SDL_Surface* Target = Buffer;
            BlitSurface(IMGBackground, nullptr, Target, nullptr);
            DrawBoard(Target);
            SDL_Rect CursorAt = {Sint16(BoardLeft + CellSize * G.Cursor.X),
                                 Sint16(BoardTop + CellSize * G.Cursor.Y), 0, 0};
            BlitSurface(IMGCursor, nullptr, Target, &CursorAt);
            DrawHint(Target, G);
            DrawGamePanel(Target, G.Timer);
            Keys.Draw(Target);
        }

        PresentFrame();
        ActOnTimer(SecondStep(G.Timer, GetTicks()));
    }
    Mix_HaltMusic();
}
