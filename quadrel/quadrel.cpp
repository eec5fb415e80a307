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
#include <string>

#include "blend.h"
#include "commandline.h"
#include "contentfolder.h"
#include "drawcache.h"
#include "files.h"
#include "functions.h"
#include "globals.h"
#include "keys.h"
#include "model/board.h"
#include "model/ticks.h"
#include "present.h"
#include "resources.h"
#include "screens.h"
#include "seams.h"
#include "settings.h"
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

const SharedKeyActions QuadrelKeys = {IncVolume, DecVolume, NextSkin, &Volume, SkinName, &font};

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

// Where Buffer lies in the display's pixels when it is a view of them.
bool BufferIsView = false;
int ViewX = 0, ViewY = 0;

Uint8* ScreenPixelsAt(int X, int Y) {
    return static_cast<Uint8*>(SDLScreen->pixels) + Y * SDLScreen->pitch +
           X * SDLScreen->format->BytesPerPixel;
}

// The logical screen as a window into the display's own pixels at the
// picture's place, so that a frame drawn into it needs no copy to be shown.
// Only where the display's pixels stay put (a software display, no lock)
// and the picture fits; otherwise null, and Buffer is a surface of its own.
SDL_Surface* MakeBufferView(int Width, int Height) {
    if (SDL_MUSTLOCK(SDLScreen) || SDLScreen->pixels == nullptr || SDLScreen->w < Width ||
        SDLScreen->h < Height)
        return nullptr;
    const SDL_PixelFormat* F = SDLScreen->format;
    ViewX = (SDLScreen->w - Width) / 2;
    ViewY = 0;
    SDL_Surface* View =
        SDL_CreateRGBSurfaceFrom(ScreenPixelsAt(ViewX, ViewY), Width, Height, F->BitsPerPixel,
                                 SDLScreen->pitch, F->Rmask, F->Gmask, F->Bmask, F->Amask);
    BufferIsView = View != nullptr;
    return View;
}

// Moves the view, with the picture in it, to (StartScreenX, StartScreenY).
// A place where the picture would not lie wholly on the display cannot be a
// view (its pixels would lie outside the display's): Buffer becomes a
// surface of its own again, and the present blits it with clipping.
void MoveBufferView() {
    if (ViewX == StartScreenX && ViewY == StartScreenY) return;
    SDL_Surface* Copy = SDL_ConvertSurface(Buffer, Buffer->format, SDL_SWSURFACE);
    if (StartScreenX < 0 || StartScreenY < 0 || StartScreenX + Buffer->w > SDLScreen->w ||
        StartScreenY + Buffer->h > SDLScreen->h) {
        if (Copy == nullptr) return;  // keep the view where it is
        SDL_FreeSurface(Buffer);
        Buffer = Copy;
        BufferIsView = false;
        return;
    }
    const SDL_PixelFormat* F = SDLScreen->format;
    // A new view, not the old one's pixel pointer moved: SDL 1.2 over SDL2
    // blits by a surface of its own that would not see the change.
    SDL_Surface* View = SDL_CreateRGBSurfaceFrom(
        ScreenPixelsAt(StartScreenX, StartScreenY), Buffer->w, Buffer->h, F->BitsPerPixel,
        SDLScreen->pitch, F->Rmask, F->Gmask, F->Bmask, F->Amask);
    if (View != nullptr) {
        SDL_FreeSurface(Buffer);
        Buffer = View;
        ViewX = StartScreenX;
        ViewY = StartScreenY;
    }
    if (Copy != nullptr) {
        BlitSurface(Copy, nullptr, Buffer, nullptr);
        SDL_FreeSurface(Copy);
    }
}

void FreeBuffers() {
    BufferIsView = false;
    if (Buffer != nullptr) SDL_FreeSurface(Buffer);
    Buffer = nullptr;
}

void CloseFonts() {
    DropKeptDrawings();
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
    SDL_Rect Place;
    Place.x = static_cast<Sint16>(StartScreenX);
    Place.y = static_cast<Sint16>(StartScreenY);
    Place.w = 0;
    Place.h = 0;
    if (BufferIsView) MoveBufferView();
    if (BufferIsView || FrameSkipped()) {
        // The picture is on the display already, where it belongs (or the
        // frame is the one shown).
        Place.w = static_cast<Uint16>(Buffer->w);
        Place.h = static_cast<Uint16>(Buffer->h);
    } else {
        // Blit clips Place to what lands on the screen; the rest is the border.
        BlitSurface(Buffer, nullptr, SDLScreen, &Place);
    }
    const int Left = Place.x, Top = Place.y, Right = Place.x + Place.w, Bottom = Place.y + Place.h;
    const Uint32 Black = SDL_MapRGB(SDLScreen->format, 0, 0, 0);
    const int W = SDLScreen->w, H = SDLScreen->h;
    SDL_Rect Borders[4] = {
        {0, 0, static_cast<Uint16>(W), static_cast<Uint16>(Top)},
        {0, static_cast<Sint16>(Bottom), static_cast<Uint16>(W), static_cast<Uint16>(H - Bottom)},
        {0, static_cast<Sint16>(Top), static_cast<Uint16>(Left), static_cast<Uint16>(Bottom - Top)},
        {static_cast<Sint16>(Right), static_cast<Sint16>(Top), static_cast<Uint16>(W - Right),
         static_cast<Uint16>(Bottom - Top)},
    };
    // Nothing but this draws beside the picture: the border is filled again
    // only when the picture moved.
    static SDL_Rect Filled = {-1, -1, 0, 0};
    static const SDL_Surface* FilledOn = nullptr;
    if (FilledOn != SDLScreen || Filled.x != Place.x || Filled.y != Place.y ||
        Filled.w != Place.w || Filled.h != Place.h || !BufferIsView) {
        for (SDL_Rect& Border : Borders)
            if (Border.w > 0 && Border.h > 0) SDL_FillRect(SDLScreen, &Border, Black);
        Filled = Place;
        FilledOn = SDLScreen;
    }
    SetShownPart(StartScreenX, StartScreenY);
    PresentChanges();
    WaitFrame(&Fpsman);
}

void FadeIn(SDL_Surface* Surface, int& Alpha, int Step) {
    if (Alpha == 255) return;
    if (Alpha <= FadeInLastStepFrom)
        Alpha += Step;
    else
        Alpha = 255;
    SDL_SetAlpha(Surface, SDL_SRCALPHA | SDL_RLEACCEL, static_cast<Uint8>(Alpha));
}

SDL_Surface* MakeScreenSurface() {
    return SDL_DisplayFormat(Buffer);
}

SDL_Surface* FadeTarget(SDL_Surface* Surface, int Alpha) {
    return Surface != nullptr && Alpha != 255 ? Surface : Buffer;
}

void PauseFor(Uint32 Ms) {
    const Uint32 Start = GetTicks();
    while (TicksSince(Start, GetTicks()) < Ms) WaitFrame(&Fpsman);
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

const char* QuadrelHelp() {
    static const std::string Help =
        "Usage: quadrel [--window] [--scale N|auto]\n"
        "A timed puzzle: mark four blocks of one colour at the corners of a\n"
        "rectangle, and the rectangle is cleared and refilled for points.\n"
        "\n"
        "Options:\n"
        "  --window      a window instead of full screen (for desktops)\n"
        "  --scale N     the window N times as large (1-4), or auto: the largest\n"
        "                that fits the desktop; kept in the settings\n"
        "  --help        show this text and end\n"
        "  --version     show the version and end\n"
        "\n"
        "Keys:\n"
        "  arrow keys    move the cursor (name entry: letters and places)\n"
        "  typing        a name for the table; Backspace takes one back\n"
        "  Return        mark the block under the cursor; confirm a name\n"
        "  Escape        leave the game or the program\n"
        "  h             outline a rectangle to clear (costs ten seconds)\n"
        "  r             next music track during a game\n"
        "  F1 or ?       show the keys of the screen\n"
        "  + and -       louder and softer\n"
        "  l             next skin\n"
        "  The stylus or mouse marks a block by a tap.\n"
        "\n"
        "Files:\n" +
        HelpFileLine("~/.quadrelsettings", "the volume, the screen position and the skin") +
        HelpFileLine("~/.quadrelhighscore", "the two tables of the ten best scores") +
        HelpFileLine("~/.local/share/quadrel/skins/", "your skins, a folder each") +
        HelpFileLine(InstalledContentFolder("quadrel"),
                     "the installed pictures, sounds and tunes") +
        "With XDG_DATA_HOME set, $XDG_DATA_HOME/quadrel/skins/ holds your skins.\n";
    return Help.c_str();
}

bool QuadrelStartUp(const char* ProgramFile, bool Window, int Scale) {
    ResetQuadrelGlobals();
    static char WindowClass[] = "SDL_VIDEO_X11_WMCLASS=quadrel";
    putenv(WindowClass);

    // StartPath holds PathLength characters: a longer program path leaves it
    // empty rather than overrunning it.
    const char* Program = ProgramFile != nullptr ? ProgramFile : "";
    FindContentFolder(Program, "quadrel", StartPath, sizeof StartPath, PathSeparators::SlashOnly);
    GetPlayerFolder("quadrel", PlayerPath, sizeof PlayerPath);
    std::printf("%s -> %s\n", Program, StartPath);
    std::fflush(stdout);
    Reached = StageNothing;

    if (!StartSdl()) return false;
    Reached = StageSdl;
    SDL_initFramerate(&Fpsman);
    SDL_setFramerate(&Fpsman, FixedFPS);

    // The scale of the command line, else the one the settings keep.
    ScaleSetting = StartScale(Scale, ".quadrelsettings", MaxScale);
    SPresentMode Mode;
    Mode.Width = ScreenWidth;
    Mode.Height = ScreenHeight;
    Mode.WindowWidth = BufferWidth;  // a window shows the logical screen alone
    Mode.WindowHeight = BufferHeight;
    Mode.FullScreen = !Window;
    Mode.Scale = ScaleSetting;
    Mode.Caption = "Quadrel";
    Mode.NameWindow = true;
    SDLScreen = OpenPresentedScreen(Mode);
    if (SDLScreen == nullptr) return false;
    Reached = StageVideo;

    Buffer = MakeBufferView(BufferWidth, BufferHeight);
    if (Buffer == nullptr) Buffer = MakeBuffer(BufferWidth, BufferHeight);
    if (Buffer == nullptr) {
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

    World = new SWorld();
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
    if (Reached >= StageVideo) {
        ClosePresentedScreen();
        SDLScreen = nullptr;  // SDL_Quit releases the video surface
    }
    ReleaseHiddenPointer();
    if (Reached >= StageSdl) SDL_Quit();
    Reached = StageNothing;
}

int QuadrelMain(int argc, char** argv) {
    bool Window = false;
    const GameProgram Game = {"quadrel", QuadrelHelp(),  "--window",        &Window,
                              MaxScale,  QuadrelStartUp, QuadrelRunScreens, QuadrelShutDown};
    return RunGameProgram(argc, argv, Game);
}
