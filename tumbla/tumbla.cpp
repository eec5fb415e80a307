// Tumbla's entry: finds the program folder, brings up SDL, audio and fonts,
// loads the content, runs one screen after another until GSQuit, then saves
// the settings and releases everything in reverse order.
#include "tumbla.h"

#include <SDL.h>
#include <SDL_framerate.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "audio.h"
#include "functions.h"
#include "globals.h"
#include "levelpacklist.h"
#include "playerprogress.h"
#include "screens.h"
#include "skins.h"
#include "startup.h"
#include "worldparts.h"

namespace {

StartStages Reached = StageNothing;

// The screen the loop runs for each state.
const ScreenEntry<GameStates> Screens[] = {
    {GSGameOver, GameOver},
    {GSTitleScreen, TitleScreen},
    {GSLevelpackDone, LevelpackDone},
    {GSCredits, Credits},
    {GSGame, Game},
    {GSStageClear, StageClear},
    {GSLevelEditor, LevelEditor},
};

bool OpenFonts() {
    char Path[PathLength + 32];
    std::snprintf(Path, sizeof Path, "%sdata/font.ttf", StartPath);
    font = TTF_OpenFont(Path, 20);
    BigFont = TTF_OpenFont(Path, 32);
    if (font == nullptr || BigFont == nullptr) {
        Say("Failed to Load fonts\n");
        if (font != nullptr) TTF_CloseFont(font);
        if (BigFont != nullptr) TTF_CloseFont(BigFont);
        font = nullptr;
        BigFont = nullptr;
        return false;
    }
    Say("Succesfully Loaded fonts\n");
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    return true;
}

}  // namespace

bool TumblaStartUp(const char* ProgramFile) {
    if constexpr (HandheldBuild) {
        static char WindowClass[] = "SDL_VIDEO_X11_WMCLASS=tumbla";
        putenv(WindowClass);
    }
    GetProgramFolder(ProgramFile, StartPath, sizeof StartPath, PathSeparators::SlashAndBackslash);
    if (WorldParts == nullptr) WorldParts = new CWorldParts();
    Reached = StageNothing;

    if (!StartSdl()) return false;
    Reached = StageSdl;

    const Uint32 VideoFlags = HandheldBuild ? SDL_HWSURFACE | SDL_FULLSCREEN : SDL_HWSURFACE;
    SDLScreen = OpenScreen(800, 480, VideoFlags, "Tumbla", HandheldBuild);
    if (SDLScreen == nullptr) return false;
    Reached = StageVideo;
    SDL_FillRect(SDLScreen, nullptr, SDL_MapRGB(SDLScreen->format, 0, 0, 0));
    SDL_ShowCursor(SDL_ENABLE);

    if (!OpenAudio(HandheldBuild ? 128 : 512)) GlobalSoundEnabled = false;

    if (!StartTtf()) return false;
    Reached = StageTtf;

    if (!OpenFonts()) return false;
    Reached = StageFonts;

    SDL_initFramerate(&Fpsman);
    SDL_setFramerate(&Fpsman, FixedFPS);

    // The settings come before the pictures, so the saved skin shows from the
    // first frame.
    SearchForLevelPacks();
    LoadProgress();
    SearchForSkins();
    SearchForMusic();
    LoadSounds();
    LoadSettings();
    if (!LoadGraphics()) return false;

    WorldParts->AssignImage(IMGBlocks);
    Retries = 5;
    Score = 0;
    Reached = StageReady;
    return true;
}

void TumblaRunScreens() {
    RunScreens(GameState, GSQuit, GSTitleScreen, Screens);
}

void TumblaShutDown() {
    // Settings are written only after a start-up that read them: a failed
    // start-up must not replace the player's file with defaults.
    if (Reached >= StageReady) {
        SaveSettings();
        SaveProgress();
    }
    if (Reached >= StageFonts) {
        UnLoadGraphics();
        UnloadSounds();
        UnloadMusic();
        TTF_CloseFont(font);
        TTF_CloseFont(BigFont);
        font = nullptr;
        BigFont = nullptr;
    }
    if (Reached >= StageTtf) TTF_Quit();
    if (Reached >= StageVideo) {
        SDL_FreeSurface(SDLScreen);
        SDLScreen = nullptr;
        Mix_CloseAudio();
    }
    if (Reached >= StageSdl) SDL_Quit();
    if (WorldParts != nullptr) WorldParts->RemoveAll();
    Reached = StageNothing;
}

int TumblaMain(int argc, char** argv) {
    if (TumblaStartUp(argc > 0 ? argv[0] : nullptr)) TumblaRunScreens();
    TumblaShutDown();
    return 0;
}
