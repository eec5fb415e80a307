// The screens that close a level or a game: stage clear with its bonus
// pay-out, the end of a level pack, and game over.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>

#include "audio.h"
#include "blend.h"
#include "drawcache.h"
#include "effects.h"
#include "functions.h"
#include "globals.h"
#include "keyshelp.h"
#include "par.h"
#include "playerprogress.h"
#include "screencommon.h"
#include "screens.h"
#include "seams.h"
#include "worldparts.h"

namespace {

// A result screen's picture, its status text and the pads, kept whole while
// the texts and the lit pad stay as they are. Lines draws the rest of the
// screen's text when there is any; Key must name everything it draws. A
// frame like the one presented last, once the wipe is done, draws nothing.
// The end of a pack and game over share one keys box; each of the result
// screens draws its box over the rest and puts it into its frame key.
CKeysBox ClearKeys(screenkeys::StageClear, false);
CKeysBox LeaveKeys(screenkeys::LeaveAnywhere, false);

void DrawResultScreen(const CEffects& Effect, CKeptPicture& Kept, SDL_Surface* Picture,
                      const std::string& Key, const std::function<void()>& Lines = nullptr) {
    const std::string Whole =
        Key + "|" + StatusText() + TextColorKey() + static_cast<char>('0' + Movement);
    if (Effect.Done &&
        FrameUnchanged("result|" + std::to_string(reinterpret_cast<std::uintptr_t>(Picture)) +
                       Whole + LeaveKeys.Key()))
        return;
    if (!Kept.Draw(SDLScreen, Whole)) {
        BlitSurface(Picture, nullptr, SDLScreen, nullptr);
        DrawStatusText();
        if (Lines) Lines();
        DrawArrows(SDLScreen);
        Kept.Keep(SDLScreen, Whole);
    }
    LeaveKeys.Draw(SDLScreen);
}

// The left-hand panel of the status text and the pads.
const SDL_Rect StatusPanel = {0, 0, 330, 480};

// Where the counting screen drew its changing texts in the frame before,
// over the kept picture of Still.
struct SCountedTexts {
    bool Valid = false;
    std::string Still;
    std::string Box;         // the keys box's key
    SDL_Rect Drawn[3] = {};  // the status text, the total, the score
};

// The stage-clear screen while its figures count: the picture, the fixed
// bonus lines and the pads are kept; the status text and the two counting
// lines, which lie clear of them, are drawn over that each frame. Over its
// own frame before, only where those texts were is the kept picture put
// back, and only that part and the new texts are compared.
void DrawCountingScreen(const CEffects& Effect, CKeptPicture& Kept, SCountedTexts& Last,
                        const char* Lines, const std::string& Par, const char* Total,
                        const char* Score) {
    const std::string Still =
        std::string(Lines) + TextColorKey() + static_cast<char>('0' + Movement) + Par;
    if (Effect.Done &&
        FrameUnchanged("counting|" + Still + StatusText() + Total + Score + ClearKeys.Key()))
        return;
    // The keys box lies over the texts: the part put back holds only while
    // the box shows as it did.
    const bool Over = Effect.Done && Last.Valid && Last.Still == Still &&
                      Last.Box == ClearKeys.Key() && PictureAsDrawn() &&
                      Kept.DrawPart(SDLScreen, Still, Last.Drawn[0]);
    // While the wipe runs only its region reaches the display (the whole
    // frame is drawn again when it is done): the kept picture is put back
    // there alone, and the status text, in the panel left of it, waits.
    SDL_Rect Region, Shared;
    const bool Wiping = EffectUpdateRect(Effect, &Region);
    const bool StatusShown = !Wiping || IntersectRect(Region, StatusPanel, Shared);
    if (Over) {
        for (int I = 0; I < 3; I++) {
            if (I > 0) Kept.DrawPart(SDLScreen, Still, Last.Drawn[I]);
            ChangedOnly(Last.Drawn[I]);
        }
    } else if (!(Wiping ? Kept.DrawPart(SDLScreen, Still, Region) : Kept.Draw(SDLScreen, Still))) {
        BlitSurface(IMGLevelDone, nullptr, SDLScreen, nullptr);
        WriteTextAt(SDLScreen, font, Lines, 380, 130, TextColor, 5);
        // Between the bonus lines' rule and the total.
        if (!Par.empty()) WriteTextAt(SDLScreen, font, Par.c_str(), 380, 248, TextColor, 5);
        DrawArrows(SDLScreen);
        Kept.Keep(SDLScreen, Still);
    }
    SCountedTexts Now{Effect.Done, Still, ClearKeys.Key()};
    if (StatusShown) DrawStatusText(&Now.Drawn[0]);
    WriteTextAt(SDLScreen, BigFont, Total, 380, 280, TextColor, 5, &Now.Drawn[1]);
    WriteTextAt(SDLScreen, BigFont, Score, 380, 340, TextColor, 5, &Now.Drawn[2]);
    ClearKeys.Draw(SDLScreen);
    for (int I = 0; Over && I < 3; I++) ChangedOnly(Now.Drawn[I]);
    // A wipe still to draw over the picture leaves more than the texts.
    Last = Now;
}

void FinishDrawing(CEffects& Effect) {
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
    while (PollScreenEvent(&Event)) {
        if (LeaveKeys.Take(Event)) continue;
        if (Event.type == SDL_QUIT)
            GameState = GSQuit;
        else if (Event.type == SDL_MOUSEBUTTONUP ||
                 (Event.type == SDL_KEYDOWN && !CommonKey(Event.key.keysym.sym, true)))
            LeaveToTitle();
    }
}

// The stage-clear count-up: each click or key moves it one state on.
enum class CountUp { Showing, PayingOut, Paid, Leaving };

CountUp NextCountUp(CountUp State) {
    switch (State) {
        case CountUp::Showing:
            return CountUp::PayingOut;
        case CountUp::PayingOut:
            return CountUp::Paid;
        default:
            return CountUp::Leaving;
    }
}

struct Bonus {
    int ClearScore, RetryScore, MoveScore, TotalScore;
    CountUp ScoreStatus;
};

void Advance(Bonus& B) {
    // A click after the one that leaves changes nothing.
    if (B.ScoreStatus == CountUp::Leaving) return;
    B.ScoreStatus = NextCountUp(B.ScoreStatus);
    if (B.ScoreStatus != CountUp::Leaving) return;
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
    if (B.ScoreStatus == CountUp::PayingOut) {
        if (B.TotalScore > 0) {
            Score += 100;
            B.TotalScore -= 100;
            if (B.TotalScore % 300 == 0) PlayEffect(SND_Score);
        } else {
            B.ScoreStatus = CountUp::Paid;
        }
    }
    if (B.ScoreStatus == CountUp::Paid) {
        Score += B.TotalScore;
        B.TotalScore = 0;
    }
}

}  // namespace

std::string StageClearParLine() {
    const int Level = WorldParts->GetLevel();
    if (!ParPlayed(SelectedPackName(), Level)) return "";
    return ParLine(WorldParts->LevelMoves - MaxMoves, ParFewest(SelectedPackName(), Level));
}

void StageClear() {
    PlayEffect(SND_Win);
    Movement = MNone;
    const int Level = WorldParts->GetLevel();
    // The tilts the win took (the budget less what is left; undone tilts
    // gave theirs back).
    const int TiltsSpent = WorldParts->LevelMoves - MaxMoves;
    Bonus B;
    B.RetryScore = Retries * 1000;
    B.ClearScore = (Level / 10) * 1000 + 1000;
    // A hint's price: the tilts left pay nothing.
    B.MoveScore = HintUsed ? 0 : MaxMoves * 500;
    B.TotalScore = B.ClearScore + B.RetryScore + B.MoveScore;
    B.ScoreStatus = CountUp::Showing;
    // The bonus lines keep the figures of the moment the level was cleared.
    char Lines[256];
    if (HintUsed)
        snprintf(Lines, sizeof(Lines),
                 "Clear Bonus:   %dx1000 = %4d\nRetry Bonus:   %dx1000 = %d\nMoves Bonus:  after a "
                 "hint = 0\n",
                 Level / 10 + 1, B.ClearScore, Retries, B.RetryScore);
    else
        snprintf(
            Lines, sizeof(Lines),
            "Clear Bonus:   %dx1000 = %4d\nRetry Bonus:   %dx1000 = %d\nMoves Bonus:  %dx500   "
            "= %d\n",
            Level / 10 + 1, B.ClearScore, Retries, B.RetryScore, MaxMoves, B.MoveScore);
    CEffects* Effect = OpenRightHandWipe(RightHandWipes::ResultScreens);
    SCountedTexts Counted;

    while (GameState == GSStageClear) {
        MusicStep();
        static CKeptPicture Kept;
        char Total[64], Now[64];
        snprintf(Total, sizeof(Total), "Total Bonus: %d\n", B.TotalScore);
        snprintf(Now, sizeof(Now), "Score: %d\n", Score);
        ParSlice();
        const std::string Par = StageClearParLine();
        DrawCountingScreen(*Effect, Kept, Counted, Lines, Par, Total, Now);
        FinishDrawing(*Effect);

        SDL_Event Event;
        while (PollScreenEvent(&Event)) {
            if (ClearKeys.Take(Event)) continue;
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
    ClearKeys.Hide();
    PlayEffect(SND_WinExit);
    // The level counts as cleared, and the score (paid or not) as this run's.
    Progress.Cleared(SelectedPackName(), Level);
    Progress.Scored(SelectedPackName(), Score);
    Progress.Won(SelectedPackName(), Level, TiltsSpent);
    SaveProgress();
    StopPar();
    delete Effect;
}

void LevelpackDone() {
    Movement = MNone;
    CEffects* Effect = new CEffects(SDLScreen, 300, 0, 499, 479);
    Randoms.Seed(static_cast<unsigned>(time(nullptr)));
    Effect->BlockRemove(10, 2000, 5, 5);
    while (GameState == GSLevelpackDone) {
        MusicStep();
        static CKeptPicture Kept;
        DrawResultScreen(*Effect, Kept, IMGLevelpackDone, "");
        FinishDrawing(*Effect);
        HandleLeaveAnywhere();
        WaitFrame(&Fpsman);
    }
    LeaveKeys.Hide();
    delete Effect;
}

void GameOver() {
    Movement = MNone;
    PlayEffect(SND_GameOver);
    CEffects* Effect = OpenRightHandWipe(RightHandWipes::ResultScreens);
    while (GameState == GSGameOver) {
        MusicStep();
        HandleLeaveAnywhere();
        static CKeptPicture Kept;
        DrawResultScreen(*Effect, Kept, IMGGameOver, "");
        FinishDrawing(*Effect);
        WaitFrame(&Fpsman);
    }
    LeaveKeys.Hide();
    delete Effect;
}
