// Quadrel's entry: finds the program folder, brings up SDL full screen with
// its logical screen, audio and fonts, loads the content, runs one screen
// after another until GSQuit, then saves and releases everything in reverse.
#include "quadrel.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "functions.h"
#include "globals.h"
#include "keys.h"
#include "model/board.h"
#include "resources.h"
#include "screens.h"
#include "seams.h"
#include "startup.h"

namespace {

StartStages Reached = StageNothing;

// The screen the loop runs for each state.
const ScreenEntry<ScreenStates> Screens[] = {
    {GSIntro, Intro},
    {GSGame, Game},
    {GSTitleScreen, TitleScreen},
    {GSTimeOver, TimeOver},
    {GSReadyGo, ReadyGo},
    {GSCredits, Credits},
    {GSGameTypeMenu, GameTypeMenu},
    {GSHighScores, ShowHighScores},
};

const SharedKeyActions QuadrelKeys = {IncVolume, DecVolume, NextSkin};

// An off-screen surface in the format of the video surface.
SDL_Surface* MakeBuffer(int Width, int Height) {
    const SDL_PixelFormat* Format = SDLScreen->format;
    SDL_Surface* Raw = SDL_CreateRGBSurface(SDL_SWSURFACE, Width, Height, 16, Format->Rmask,
                                            Format->Gmask, Format->Bmask, Format->Amask);
    if (Raw == nullptr) return nullptr;
    SDL_Surface* Converted = SDL_DisplayFormat(Raw);
    SDL_FreeSurface(Raw);
    return Converted;
}

void FreeBuffers() {
    if (Buffer1 != nullptr) SDL_FreeSurface(Buffer1);
    if (Buffer != nullptr) SDL_FreeSurface(Buffer);
    Buffer1 = nullptr;
    Buffer = nullptr;
}

void CloseFonts() {
    if (font != nullptr) TTF_CloseFont(font);
    if (MonoFont != nullptr) TTF_CloseFont(MonoFont);
    if (BigFont != nullptr) TTF_CloseFont(BigFont);
    font = nullptr;
    MonoFont = nullptr;
    BigFont = nullptr;
}

bool OpenFonts() {
    char Path[PathLength + 32];
    std::snprintf(Path, sizeof Path, "%sdata/font.ttf", StartPath);
    font = TTF_OpenFont(Path, 22);
    BigFont = TTF_OpenFont(Path, 32);
    std::snprintf(Path, sizeof Path, "%sdata/font1.ttf", StartPath);
    MonoFont = TTF_OpenFont(Path, MonoFontSize);
    if (font == nullptr || BigFont == nullptr || MonoFont == nullptr) {
        Say("Failed to Load fonts\n");
        CloseFonts();
        return false;
    }
    return true;
}

}  // namespace

void LoadHighScores() {
    char Path[PathLength + 32];
    if (HighScorePath(Path, sizeof Path))
        LoadHighScoresFrom(Path, HighScores);
    else
        SetDefaultHighScores(HighScores);
}

void SaveHighScores() {
    char Path[PathLength + 32];
    if (HighScorePath(Path, sizeof Path)) SaveHighScoresTo(Path, HighScores);
}

void PresentFrame() {
    SDL_FillRect(Buffer1, nullptr, SDL_MapRGB(Buffer1->format, 0, 0, 0));
    SDL_Rect Place;
    Place.x = static_cast<Sint16>(StartScreenX);
    Place.y = static_cast<Sint16>(StartScreenY);
    SDL_BlitSurface(Buffer, nullptr, Buffer1, &Place);
    SDL_BlitSurface(Buffer1, nullptr, SDLScreen, nullptr);
    SDL_Flip(SDLScreen);
    WaitFrame(&Fpsman);
}

void FadeIn(SDL_Surface* Surface, int& Alpha, int Step) {
    if (Alpha == 255) return;
    if (Alpha + 20 <= 150)
        Alpha += Step;
    else
        Alpha = 255;
    SDL_SetAlpha(Surface, SDL_SRCALPHA | SDL_RLEACCEL, static_cast<Uint8>(Alpha));
}

SDL_Surface* MakeScreenSurface() {
    return SDL_DisplayFormat(Buffer);
}

void PauseFor(Uint32 Ms) {
    const Uint32 Start = GetTicks();
    while (GetTicks() - Start < Ms) WaitFrame(&Fpsman);
}

void SetGameState(ScreenStates State) {
    if (GameState != GSQuit) GameState = State;
}

CKeyRepeat::CKeyRepeat() {
    SDL_EnableKeyRepeat(SDL_DEFAULT_REPEAT_DELAY, SDL_DEFAULT_REPEAT_INTERVAL);
}

CKeyRepeat::~CKeyRepeat() {
    SDL_EnableKeyRepeat(0, 0);
}

bool CKeyRepeat::Take(const SDL_Event& Event) {
    if (Event.type != SDL_KEYDOWN && Event.type != SDL_KEYUP) return true;
    const int Key = Event.key.keysym.sym;
    if (Key < 0 || Key >= SDLK_LAST) return true;
    if (Event.type == SDL_KEYUP) {
        Held[Key] = false;
        return true;
    }
    switch (Key) {
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_LEFT:
        case SDLK_RIGHT:
            return true;
        default:
            break;
    }
    const bool Repeated = Held[Key];
    Held[Key] = true;
    return !Repeated;
}

bool SharedKey(SDLKey Key, bool SkinKey) {
    return HandleSharedKey(Key, SkinKey, QuadrelKeys);
}

bool QuadrelStartUp(const char* ProgramFile) {
    static char WindowClass[] = "SDL_VIDEO_X11_WMCLASS=quadrel";
    putenv(WindowClass);

    // StartPath holds PathLength characters: a longer program path leaves it
    // empty rather than overrunning it.
    const char* Program = ProgramFile != nullptr ? ProgramFile : "";
    GetProgramFolder(Program, StartPath, sizeof StartPath, PathSeparators::SlashOnly);
    std::printf("%s -> %s\n", Program, StartPath);
    std::fflush(stdout);
    Reached = StageNothing;

    if (!StartSdl()) return false;
    Reached = StageSdl;
    SDL_initFramerate(&Fpsman);
    SDL_setFramerate(&Fpsman, FixedFPS);

    SDLScreen = OpenScreen(ScreenWidth, ScreenHeight, SDL_FULLSCREEN | SDL_HWSURFACE, "Quadrel", true);
    if (SDLScreen == nullptr) return false;
    Reached = StageVideo;

    Buffer = MakeBuffer(BufferWidth, BufferHeight);
    Buffer1 = MakeBuffer(ScreenWidth, ScreenHeight);
    if (Buffer == nullptr || Buffer1 == nullptr) {
        Say("Failed To Create Buffer\n");
        FreeBuffers();
        return false;
    }
    Reached = StageBuffers;
    SDL_FillRect(Buffer, nullptr, SDL_MapRGB(Buffer->format, 0, 0, 0));
    Say("Succesfully Created Buffer\n");
    HidePointer();

    if (!OpenAudio(128)) GlobalSoundEnabled = false;

    if (!StartTtf()) return false;
    Reached = StageTtf;

    if (!OpenFonts()) return false;
    SkinName[0] = '\0';
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Say("Succesfully Loaded fonts\n");
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);

    // The settings come after the skin list and before the pictures, so the
    // saved skin shows from the first frame.
    SearchForMusic();
    SearchForSkins();
    LoadSettings();
    Reached = StageFonts;
    if (!LoadGraphics()) return false;
    LoadSounds();
    LoadHighScores();

    if (World == nullptr) World = new SWorld();
    Reached = StageReady;
    return true;
}

void QuadrelRunScreens() {
    RunScreens(GameState, GSQuit, GSTitleScreen, Screens);
}

void QuadrelShutDown() {
    // High scores and settings are written only after a start-up that read
    // them: a failed start-up must not replace the player's files.
    const bool Complete = Reached >= StageReady;
    if (Complete) Say("Freed\n");
    if (World != nullptr) {
        ClearBoard(*World);
        delete World;
        World = nullptr;
    }
    if (Complete) SaveHighScores();
    if (Reached >= StageFonts) {
        UnloadSounds();
        UnloadMusic();
        UnLoadGraphics();
    }
    if (Complete) SaveSettings();
    if (Reached >= StageBuffers) Mix_CloseAudio();
    if (Reached >= StageTtf) {
        CloseFonts();
        TTF_Quit();
    }
    if (Reached >= StageBuffers) FreeBuffers();
    if (Reached >= StageVideo) SDLScreen = nullptr;  // SDL_Quit releases the video surface
    ReleaseHiddenPointer();
    if (Reached >= StageSdl) SDL_Quit();
    Reached = StageNothing;
}

int QuadrelMain(int argc, char** argv) {
    if (QuadrelStartUp(argc > 0 ? argv[0] : nullptr)) QuadrelRunScreens();
    QuadrelShutDown();
    return 0;
}
