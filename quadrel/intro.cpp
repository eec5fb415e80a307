// The screens around the play itself: the intro pictures at start-up, the
// ready-go countdown that sets up each game, and the time-over screen that
// holds the final board and offers the score to the high-score table.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "blend.h"
#include "functions.h"
#include "game.h"
#include "globals.h"
#include "model/ticks.h"
#include "quadrel.h"
#include "resources.h"
#include "screens.h"
#include "seams.h"

namespace {

constexpr Uint32 IntroPictureMs = 3700;
constexpr int IntroFadeStep = 20;
constexpr Uint32 TimeOverMs = 1250;

// The countdown's steps: the board alone, the ready picture, the go
// picture, then the game; and how long each of the first three stands.
enum CountdownSteps { CSBoard, CSReady, CSGo, CSStart };
constexpr Uint32 BoardAloneMs = 500;
constexpr Uint32 ReadyMs = 900;
constexpr Uint32 GoMs = 400;

// Whether a blit of Picture mixes it with what lies under it: an alpha
// channel, or a surface alpha short of opaque (a picture in the display's
// format keeps the flag at an alpha of 255, and is then copied).
bool BlendsOwnAlpha(const SDL_Surface* Picture) {
    return (Picture->flags & SDL_SRCALPHA) != 0 &&
           (Picture->format->Amask != 0 || Picture->format->alpha != SDL_ALPHA_OPAQUE);
}

// Whether Picture blitted at the origin gives every pixel of Buffer its own.
bool FillsScreen(const SDL_Surface* Picture) {
    const SDL_PixelFormat* F = Picture->format;
    const SDL_PixelFormat* G = Buffer->format;
    return Picture->w >= Buffer->w && Picture->h >= Buffer->h &&
           (Picture->flags & SDL_SRCCOLORKEY) == 0 && !BlendsOwnAlpha(Picture) && F->Amask == 0 &&
           F->BitsPerPixel == G->BitsPerPixel && F->Rmask == G->Rmask && F->Gmask == G->Gmask &&
           F->Bmask == G->Bmask;
}

}  // namespace

void Intro() {
    SDL_Surface* const Pictures[] = {IMGIntro1, IMGIntro2, IMGIntro3};
    // Without a surface of its own the screen draws straight into Buffer and
    // does not fade.
    SDL_Surface* Surface = MakeScreenSurface();
    int Picture = 0;
    int Alpha = 0;
    Uint32 Start = GetTicks();
    while (GameState == GSIntro) {
        SDL_Event Event;
        while (PollScreenEvent(&Event)) {
            // A release ends the intro, a press alone does not: a key held
            // since before the start must not skip it unseen.
            if (Event.type == SDL_MOUSEBUTTONUP || Event.type == SDL_KEYUP)
                SetGameState(GSTitleScreen);
            if (Event.type == SDL_QUIT) GameState = GSQuit;
        }
        // Each picture covers the whole screen: once it has faded in, it is
        // drawn straight into Buffer, which gives the same frame.
        SDL_Surface* Target = FadeTarget(Surface, Alpha);
        SDL_Surface* Shown = Pictures[Picture];
        if (Target == Surface) {
            // An opaque picture of the screen's size would only be copied
            // into Surface whole: it fades over Buffer itself.
            if (!FillsScreen(Shown)) {
                BlitSurface(Shown, nullptr, Surface, nullptr);
                Shown = Surface;
            }
            FadeIn(Surface, Alpha, IntroFadeStep);
            BlendSurface(Shown, nullptr, Buffer, nullptr, static_cast<Uint8>(Alpha));
        } else if (!FrameUnchanged("intro|" + std::to_string(Picture))) {
            // Faded in, the picture stands until the next: drawn once.
            BlitSurface(Shown, nullptr, Buffer, nullptr);
        }
        PresentFrame();
        const Uint32 Now = GetTicks();
        if (TicksSince(Start, Now) > IntroPictureMs) {
            Picture++;
            if (Picture == 3) {
                Picture = 2;
                SetGameState(GSTitleScreen);
            }
            Start = Now;
            Alpha = 0;
        }
    }
    if (Surface != nullptr) SDL_FreeSurface(Surface);
    PlayEffect(SND_Welcome);
}

void ReadyGo() {
    Uint32 NextStep = GetTicks() + BoardAloneMs;
    // A new board, and the score starts afresh.
    FillBoard(*World);
    Score = 0;
    SDL_Surface* Surface = MakeScreenSurface();
    int Step = CSBoard;
    int Alpha = 0;
    const int TimerShown = StartSeconds(GameType);
    StartGameTrack();
    while (GameState == GSReadyGo) {
        PlayGameMusic();
        SDL_Event Event;
        while (PollScreenEvent(&Event)) {
            switch (Event.type) {
                case SDL_QUIT:
                    GameState = GSQuit;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (InRect(QuitTextArea, Event.button.x - StartScreenX,
                               Event.button.y - StartScreenY))
                        SetGameState(GSTitleScreen);
                    break;
                case SDL_KEYDOWN:
                    if (Event.key.keysym.sym == SDLK_ESCAPE)
                        SetGameState(GSTitleScreen);
                    else
                        SharedKey(Event.key.keysym.sym);
                    break;
                default:
                    break;
            }
        }
        // Faded in, a step whose picture is the one shown draws nothing.
        const bool Still = Alpha == 255 && Step < CSStart &&
                           FrameUnchanged("countdown|" + std::to_string(Step) + BoardKey());
        // The background covers the whole screen: once the screen has faded
        // in, it is drawn straight into Buffer, which gives the same frame.
        SDL_Surface* Target = FadeTarget(Surface, Alpha);
        if (!Still) {
            BlitAt(IMGBackground, Target, 0, 0);
            DrawBoard(Target);
            if (Step == CSReady) BlitAt(IMGReady, Target, 92, 170);
            if (Step == CSGo) BlitAt(IMGGo, Target, 186, 170);
            if (Step >= CSStart && GameState == GSReadyGo) GameState = GSGame;
            if (Target == Surface) FadeIn(Surface, Alpha);
            DrawPanel(Target, TimerShown, true);
            if (Target == Surface)
                BlendSurface(Surface, nullptr, Buffer, nullptr, static_cast<Uint8>(Alpha));
        }
        PresentFrame();
        const Uint32 Now = GetTicks();
        if (TickAfter(Now, NextStep)) {
            Step++;
            if (Step == CSReady) {
                PlayEffect(SND_ReadyGo);
                NextStep = Now + ReadyMs;
            } else if (Step == CSGo) {
                NextStep = Now + GoMs;
            } else {
                NextStep = Now + ReadyMs;
            }
        }
    }
    if (Surface != nullptr) SDL_FreeSurface(Surface);
}

// The time-over screen does not fade in: it draws straight into Buffer.
void TimeOver() {
    const Uint32 Start = GetTicks();
    SDL_Surface* const Target = Buffer;
    ClearSelection();
    char Name[HighScoreMaxName + 1] = "";
    while (GameState == GSTimeOver) {
        SDL_Event Event;
        while (PollScreenEvent(&Event)) {
            // Keys and the window's quit event count here; clicks are taken
            // from the queue and dropped.
            if (Event.type == SDL_QUIT) GameState = GSQuit;
            if (Event.type != SDL_KEYDOWN) continue;
            if (Event.key.keysym.sym == SDLK_ESCAPE)
                SetGameState(GSHighScores);
            else
                SharedKey(Event.key.keysym.sym);
        }
        UpdateClearing();
        if (!FrameUnchanged("timeover|" + std::to_string(Score) + BoardKey())) {
            BlitAt(IMGBackground, Target, 0, 0);
            DrawBoard(Target);
            BlitAt(IMGTimeOver, Target, 46, 170);
            DrawPanel(Target, 0, false);
        }
        PresentFrame();
        if (TicksSince(Start, GetTicks()) > TimeOverMs && GameState == GSTimeOver)
            GameState = GSHighScores;
    }
    // The finished game's score goes into its table also when the program is
    // ending (a logout, the window closed): then without a name entry, as one
    // closed with nothing typed, and it is saved with the rest at exit.
    SHighScore* Table = HighScoreTable(HighScores, GameType);
    const int Position = RankHighScore(Table, Score);
    if (Position >= 0) {
        if (GameState == GSHighScores)
            GetHighScoreName(Name, Position, Score);
        else
            std::snprintf(Name, sizeof Name, " ");
        // Stored also when the entry was cancelled (the name is then " ").
        InsertHighScore(Table, Position, Name, Score);
    }
}
