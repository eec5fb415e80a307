// Interim screens, so the program links and runs while the real ones are
// being written. Each real screen deletes its stand-in here; the file goes
// when it is empty.
#include <SDL.h>

#include <cstdio>

#include "globals.h"
#include "quadrel.h"
#include "screens.h"

// Interim: shows the first intro picture and waits for a key or the quit
// event; a key goes on to the title screen. The real intro replaces it.
void Intro() {
    while (GameState == GSIntro) {
        SDL_Event Event;
        while (SDL_PollEvent(&Event)) {
            if (Event.type == SDL_QUIT) GameState = GSQuit;
            if (Event.type == SDL_KEYDOWN || Event.type == SDL_KEYUP) GameState = GSTitleScreen;
        }
        SDL_BlitSurface(IMGIntro1, nullptr, Buffer, nullptr);
        PresentFrame();
    }
}

// Interim: the title screen leaves the program.
void TitleScreen() { GameState = GSQuit; }

// Interim: the other screens go back to the title.
void TimeOver() { GameState = GSHighScores; }
void ReadyGo() { GameState = GSGame; }
void Credits() { GameState = GSTitleScreen; }
void GameTypeMenu() { GameState = GSReadyGo; }
