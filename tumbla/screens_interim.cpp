// INTERIM screens, so that the program links and starts before the real
// screens exist. The screen files replace these one by one: whoever writes a
// real screen deletes its interim definition here.
#include <SDL.h>

#include "audio.h"
#include "globals.h"
#include "screens.h"
#include "seams.h"
#include "skins.h"

namespace {
// Leaves a screen that does not exist yet for the title screen.
void BackToTitle() {
    PreviousGameState = GameState;
    GameState = GSTitleScreen;
}
}  // namespace

// Interim title screen: shows the title picture until the window is closed;
// the volume and skin keys work. The real title screen replaces it.
void TitleScreen() {
    while (GameState == GSTitleScreen) {
        MusicStep();
        SDL_Event Event;
        while (SDL_PollEvent(&Event)) {
            if (Event.type == SDL_QUIT) {
                PreviousGameState = GameState;
                GameState = GSQuit;
            } else if (Event.type == SDL_KEYDOWN) {
                switch (Event.key.keysym.sym) {
                    case SDLK_PLUS: IncVolume(); break;
                    case SDLK_MINUS: DecVolume(); break;
                    case SDLK_l: NextSkin(); break;
                    default: break;
                }
            }
        }
        SDL_BlitSurface(IMGTitleScreen, nullptr, SDLScreen, nullptr);
        SDL_Flip(SDLScreen);
        WaitFrame(&Fpsman);
    }
}

// Interim: the real screens replace these.
void Game() { BackToTitle(); }
void StageClear() { BackToTitle(); }
void LevelpackDone() { BackToTitle(); }
void GameOver() { BackToTitle(); }
void Credits() { BackToTitle(); }
void LevelEditor() { BackToTitle(); }
