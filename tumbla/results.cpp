// The screens that close a level or a game: stage clear with its bonus
// pay-out, the end of a level pack, and game over.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "audio.h"
#include "effects.h"
#include "functions.h"
#include "globals.h"
#include "playerprogress.h"
#include "screencommon.h"
#include "screens.h"
#include "seams.h"
#include "worldparts.h"

namespace {

void FinishDrawing(CEffects& Effect) {
    DrawArrows(SDLScreen);
    Effect.DoEffect();
    Effect.Draw(SDLScreen);
    PresentFrame(SDLScreen, Effect);
}

void LeaveToTitle() {
    PlayEffect(SND_Select);
    PreviousGameState = GameState;
    GameState = GSTitleScreen;
}

// End of pack and game over leave on any release or any key but the three
// common ones.
void HandleLeaveAnywhere() {
    SDL_Event Event;
    while (SDL_PollEvent(&Event)) {
        if (Event.type == SDL_QUIT)
            GameState = GSQuit;
        else if (Event.type == SDL_MOUSEBUTTONUP ||
                 (Event.type == SDL_KEYDOWN && !CommonKey(Event.key.keysym.sym, true)))
            LeaveToTitle();
    }
}

struct Bonus {
    int ClearScore, RetryScore, MoveScore, TotalScore;
    int ScoreStatus;  // 0 showing, 1 paying out, 2 paid, 3 leaving
};

void Advance(Bonus& B) {
    B.ScoreStatus++;
    if (B.ScoreStatus != 3) return;
    // Two advances in one frame skip the frame that pays the rest; pay it
    // here so no bonus is lost.
    Score += B.TotalScore;
    B.TotalScore = 0;
    PreviousGameState = GameState;
    if (WorldParts->GetLevel() + 1 <= WorldParts->LevelCount) {
        WorldParts->IncLevel();
        GameState = GSGame;
    } else {
        GameState = GSLevelpackDone;
    }
}

void PayOut(Bonus& B) {
    if (B.ScoreStatus == 1) {
        if (B.TotalScore > 0) {
            Score += 100;
            B.TotalScore -= 100;
            if (B.TotalScore % 300 == 0) PlayEffect(SND_Score);
        } else {
            B.ScoreStatus = 2;
        }
    }
    if (B.ScoreStatus == 2) {
        Score += B.TotalScore;
        B.TotalScore = 0;
    }
}

}  // namespace

void StageClear() {
    PlayEffect(SND_Win);
    Movement = MNone;
    const int Level = WorldParts->GetLevel();
    Bonus B;
    B.RetryScore = Retries * 1000;
    B.ClearScore = (Level / 10) * 1000 + 1000;
    // A hint's price: the tilts left pay nothing.
    B.MoveScore = HintUsed ? 0 : MaxMoves * 500;
    B.TotalScore = B.ClearScore + B.RetryScore + B.MoveScore;
    B.ScoreStatus = 0;
    // The bonus lines keep the figures of the moment the level was cleared.
    char Lines[256];
    if (HintUsed)
        snprintf(Lines, sizeof(Lines),
                 "Clear Bonus:   %dx1000 = %4d\nRetry Bonus:   %dx1000 = %d\nMoves Bonus:  after a "
                 "hint = 0\n",
                 Level / 10 + 1, B.ClearScore, Retries, B.RetryScore);
    else
        snprintf(Lines, sizeof(Lines),
                 "Clear Bonus:   %dx1000 = %4d\nRetry Bonus:   %dx1000 = %d\nMoves Bonus:  %dx500   "
                 "= %d\n",
                 Level / 10 + 1, B.ClearScore, Retries, B.RetryScore, MaxMoves, B.MoveScore);
    CEffects* Effect = OpenRightHandWipe(RightHandWipes::ResultScreens);

    while (GameState == GSStageClear) {
        MusicStep();
        SDL_BlitSurface(IMGLevelDone, nullptr, SDLScreen, nullptr);
        DrawStatusText();
        WriteTextAt(SDLScreen, font, Lines, 380, 130, TextColor, 5);
        char Text[64];
        snprintf(Text, sizeof(Text), "Total Bonus: %d\n", B.TotalScore);
        WriteTextAt(SDLScreen, BigFont, Text, 380, 280, TextColor, 5);
        snprintf(Text, sizeof(Text), "Score: %d\n", Score);
        WriteTextAt(SDLScreen, BigFont, Text, 380, 340, TextColor, 5);
        FinishDrawing(*Effect);

        SDL_Event Event;
        while (SDL_PollEvent(&Event)) {
            if (Event.type == SDL_QUIT) {
                GameState = GSQuit;
            } else if (Event.type == SDL_MOUSEBUTTONUP) {
                if (InReturnArea(Event.button.x, Event.button.y))
                    LeaveToTitle();
                else
                    Advance(B);
            } else if (Event.type == SDL_KEYDOWN) {
                if (!CommonKey(Event.key.keysym.sym, true)) Advance(B);
            }
        }
        PayOut(B);
        WaitFrame(&Fpsman);
    }
    PlayEffect(SND_WinExit);
    // The level counts as cleared, and the score (paid or not) as this run's.
    Progress.Cleared(SelectedPackName(), Level);
    Progress.Scored(SelectedPackName(), Score);
    SaveProgress();
    delete Effect;
}

void LevelpackDone() {
    Movement = MNone;
    CEffects* Effect = new CEffects(SDLScreen, 300, 0, 499, 479);
    srand(static_cast<unsigned>(time(nullptr)));
    Effect->BlockRemove(10, 2000, 5, 5);
    while (GameState == GSLevelpackDone) {
        MusicStep();
        SDL_BlitSurface(IMGLevelpackDone, nullptr, SDLScreen, nullptr);
        DrawStatusText();
        FinishDrawing(*Effect);
        HandleLeaveAnywhere();
        WaitFrame(&Fpsman);
    }
    delete Effect;
}

void GameOver() {
    Movement = MNone;
    PlayEffect(SND_GameOver);
    CEffects* Effect = OpenRightHandWipe(RightHandWipes::ResultScreens);
    while (GameState == GSGameOver) {
        MusicStep();
        HandleLeaveAnywhere();
        SDL_BlitSurface(IMGGameOver, nullptr, SDLScreen, nullptr);
        DrawStatusText();
        FinishDrawing(*Effect);
        WaitFrame(&Fpsman);
    }
    delete Effect;
}
