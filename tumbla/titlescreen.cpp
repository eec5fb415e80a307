// The title screen with its five menu lines, and the credits shown over the
// title picture.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "audio.h"
#include "drawcache.h"
#include "effects.h"
#include "functions.h"
#include "globals.h"
#include "levelpacklist.h"
#include "screencommon.h"
#include "screens.h"
#include "seams.h"
#include "worldparts.h"

namespace {

enum TitleLines { TLPlay, TLLevelEditor, TLLevelPack, TLCredits, TLQuit };

// The menu bands: fixed, 50 pixels apart, whatever the font's line height.
constexpr int TitleBandPitch = 50;
const HitRect TitleBands[] = {
    {241, 514, 131, 169},  // TLPlay
    {241, 514, 181, 219},  // TLLevelEditor
    {241, 514, 231, 269},  // TLLevelPack
    {241, 514, 281, 319},  // TLCredits
    {241, 514, 331, 369},  // TLQuit
};

const char CreditsText[] =
    "Tumbla was created by\n"
    "the Tumbla developers, 2026\n"
    "\n"
    "Tilt the board and every block slides.\n"
    "Blocks of one colour that touch vanish;\n"
    "clear all colours within the tilts you have.\n"
    "\n"
    "The music\n"
    "was composed by the Tumbla developers, 2026,\n"
    "written as modules by this project's own tools.\n"
    "\n"
    "Sound effects were synthesised with Python.";

CEffects* OpenScreen() {
    Movement = MNone;
    srand(static_cast<unsigned>(time(nullptr)));
    CEffects* Effect = OpenFullScreenWipe();
    Score = 0;
    return Effect;
}

void LoadChosenPack() {
    WorldParts->LoadLevelPack(InstalledLevelPacks[SelectedLevelPack],
                              LevelPackFolder(SelectedLevelPack));
    WorldParts->SetLevel(1);
}

void StartGame() {
    LoadChosenPack();
    Retries = 5;
    Score = 0;
    PreviousGameState = GameState;
    GameState = GSGame;
}

void ChooseLine(int Line) {
    PlayEffect(SND_Select);
    switch (Line) {
        case TLPlay:
            StartGame();
            break;
        case TLLevelEditor:
            PreviousGameState = GameState;
            GameState = GSLevelEditor;
            LoadChosenPack();
            break;
        case TLLevelPack:
            SelectedLevelPack++;
            if (SelectedLevelPack >= InstalledLevelPacksCount) SelectedLevelPack = 0;
            break;
        case TLCredits:
            PreviousGameState = GameState;
            GameState = GSCredits;
            break;
        case TLQuit:
            GameState = GSQuit;
            break;
        default:
            break;
    }
}

void FinishFrame(CEffects& Effect) {
    Effect.DoEffect();
    Effect.Draw(SDLScreen);
    PresentFrame(SDLScreen, Effect);
    WaitFrame(&Fpsman);
}

}  // namespace

void TitleScreen() {
    CEffects* Effect = OpenScreen();
    while (GameState == GSTitleScreen) {
        MusicStep();
        SDL_Event Event;
        while (SDL_PollEvent(&Event)) {
            if (Event.type == SDL_QUIT) {
                GameState = GSQuit;
            } else if (Event.type == SDL_MOUSEBUTTONUP) {
                const int Line = HitTest(TitleBands, Event.button.x, Event.button.y);
                if (Line >= 0) ChooseLine(Line);
            } else if (Event.type == SDL_KEYDOWN) {
                if (!CommonKey(Event.key.keysym.sym, true)) StartGame();
            }
        }
        char Menu[PathLength + 64];
        snprintf(Menu, sizeof(Menu), "Play\nLevel Editor\n<%s>\nCredits\nQuit",
                 InstalledLevelPacks[SelectedLevelPack]);
        static CKeptPicture Kept;
        const std::string Key = Menu + TextColorKey();
        if (!Kept.Draw(SDLScreen, Key)) {
            SDL_BlitSurface(IMGTitleScreen, nullptr, SDLScreen, nullptr);
            // The click bands are 50 pixels apart: the lines are spaced by
            // what the font's line skip leaves of 50, so each line stays on
            // its band.
            WriteText(SDLScreen, BigFont, Menu, static_cast<int>(strlen(Menu)), 240, 130,
                      TitleBandPitch - TTF_FontLineSkip(BigFont), TextColor);
            Kept.Keep(SDLScreen, Key);
        }
        FinishFrame(*Effect);
    }
    delete Effect;
}

void Credits() {
    CEffects* Effect = OpenScreen();
    while (GameState == GSCredits) {
        MusicStep();
        SDL_Event Event;
        while (SDL_PollEvent(&Event)) {
            if (Event.type == SDL_QUIT) {
                GameState = GSQuit;
            } else if (Event.type == SDL_MOUSEBUTTONUP ||
                       (Event.type == SDL_KEYDOWN && !CommonKey(Event.key.keysym.sym, true))) {
                PreviousGameState = GameState;
                GameState = GSTitleScreen;
            }
        }
        static CKeptPicture Kept;
        const std::string Key = TextColorKey();
        if (!Kept.Draw(SDLScreen, Key)) {
            SDL_BlitSurface(IMGTitleScreen, nullptr, SDLScreen, nullptr);
            WriteText(SDLScreen, font, CreditsText, static_cast<int>(strlen(CreditsText)), 230,
                      120, -3, TextColor);
            Kept.Keep(SDLScreen, Key);
        }
        FinishFrame(*Effect);
    }
    delete Effect;
}
