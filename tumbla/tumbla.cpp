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
#include <string>

#include "audio.h"
#include "boardview.h"
#include "commandline.h"
#include "contentfolder.h"
#include "drawcache.h"
#include "functions.h"
#include "globals.h"
#include "levelpacklist.h"
#include "overview.h"
#include "playerprogress.h"
#include "present.h"
#include "screens.h"
#include "settings.h"
#include "skins.h"
#include "startup.h"
#include "worldparts.h"

namespace {

// Start-up and shutdown are tied together by one stage marker: each resource that comes up moves
// it forward, and shutdown compares it with >= to release just what was reached. TumblaMain hands
// start-up, the screen loop and shutdown to RunGameProgram as function pointers, so they share
// state through this marker and the globals. The comparisons rely on the stages being declared in
// the order start-up reaches them. A step added to start-up needs its release under the matching
// stage.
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
    {GSStageSelect, LevelOverview},
    {GSGenerated, Generated},
};

// Both fonts are tried before either is checked. On failure this function closes whichever one
// opened, because the caller's stage stays below StageFonts and shutdown then skips its own font
// closing.
bool OpenFonts() {
    char Path[PathLength + 32];
    // No separator is put between the two parts, so StartPath has to end with one already.
    std::snprintf(Path, sizeof Path, "%sdata/font.ttf", StartPath);
    font = TTF_OpenFont(Path, 20);
    BigFont = TTF_OpenFont(Path, 32);
    if (font == nullptr || BigFont == nullptr) {
        Say("Failed to Load fonts\n");
        DropKeptDrawings();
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

const char* TumblaHelp() {
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid after the function ends.
    static const std::string Help =
        "Usage: tumbla [--fullscreen] [--scale N|auto]\n"
        "A tilt puzzle: tilt the board, every block slides; touching blocks of one\n"
        "colour vanish. Clear every coloured block within the level's tilts.\n"
        "\n"
        "Options:\n"
        "  --fullscreen  full screen instead of a window" +
        std::string(HandheldBuild ? " (always so on this build)" : "") +
        "\n"
        "  --scale N     the window N times as large (1-4), or auto: the largest\n"
        "                that fits the desktop; kept in the settings\n" +
        std::string(HandheldBuild
                        ? "                (this build always shows its own 800x480 screen)\n"
                        : "") +
        "  --help        show this text and end\n"
        "  --version     show the version and end\n"
        "\n"
        "Keys:\n"
        "  arrow keys    tilt the board (or click the arrow pads)\n"
        "  Return        once a tilt is made, give up the attempt and restart the\n"
        "                level (costs a retry)\n"
        "  u, Backspace  take back the last tilt of the attempt\n"
        "  r             make the last tilt taken back again (until a new tilt)\n"
        "  h             light the pad of the next tilt of a win (the level then\n"
        "                pays no tilt bonus)\n"
        "  s             play the shortest win, a tilt at a time; any key or click\n"
        "                stops it (it costs what a hint costs)\n"
        "  Escape        leave the game, the level editor, the levels at a glance or\n"
        "                the generated levels for the title (or hide the keys box)\n"
        "  o             on the title: the chosen pack's levels at a glance (or click\n"
        "                the level number right of the pack line); click a level,\n"
        "                or Return on the framed one, to start there; Page Up and\n"
        "                Page Down turn the pages\n"
        "  g             on the title: generated levels. Left and Right choose the\n"
        "                difficulty, Return plays a new level; type a level's code\n"
        "                (such as M-0000-4PN) and Return to play that level; Tab\n"
        "                keeps the last level in your pack generated.dat\n"
        "  c             in the level editor: check whether the level shown is won\n"
        "                within its budget, and in how few tilts\n"
        "  F1, ?         the keys of the screen it is pressed on, in a box that F1, ?\n"
        "                or Escape hides; on the title and the game with two comforts\n"
        "                (off until switched): 1 tilt ahead, a tilt pressed while\n"
        "                blocks move is made once they rest; 2 show the loss, a lost\n"
        "                board is held a second with its cause\n"
        "  + and -       louder and softer\n"
        "  l             next skin\n"
        "  The menus and the level editor are used with the mouse.\n"
        "\n"
        "Files:\n" +
        HelpFileLine("~/.tumblasettings", "the volume, the skin and the comforts") +
        HelpFileLine("~/.local/share/tumbla/levels/",
                     "your level packs, new ones from the editor") +
        HelpFileLine("~/.local/share/tumbla/skins/", "your skins, a folder each") +
        HelpFileLine("~/.local/share/tumbla/progress",
                     "the levels cleared, best scores, last pack,\n"
                     "                                  generated levels cleared") +
        HelpFileLine(InstalledContentFolder("tumbla"), "the installed pictures, sounds and packs") +
        "With XDG_DATA_HOME set, $XDG_DATA_HOME/tumbla/ holds your levels/, skins/ and\n"
        "progress.\n";
    return Help.c_str();
}

// Every early return leaves Reached at the last completed stage, and TumblaShutDown undoes the
// work from there. If the fonts fail, for example, Reached is StageTtf: SDL_ttf, the screen and
// SDL are closed, while pictures, sounds and settings are left alone.
bool TumblaStartUp(const char* ProgramFile, bool FullScreen, int Scale) {
    ResetTumblaGlobals();
    if constexpr (HandheldBuild) {
        // putenv keeps the pointer instead of copying the text, so the buffer must outlive this
        // function; hence static. It is set before SDL starts, since SDL reads the variable when
        // it brings up X11 video.
        static char WindowClass[] = "SDL_VIDEO_X11_WMCLASS=tumbla";
        putenv(WindowClass);
    }
    // Fonts, skins and default pictures are all looked up below StartPath, so it is filled in
    // before anything is loaded.
    FindContentFolder(ProgramFile, "tumbla", StartPath, sizeof StartPath,
                      PathSeparators::SlashAndBackslash);
    GetPlayerFolder("tumbla", PlayerPath, sizeof PlayerPath);
    WorldParts = new CWorldParts();  // the reset above left none
    Reached = StageNothing;

    if (!StartSdl()) return false;
    Reached = StageSdl;

    // The scale of the command line, else the one the settings keep.
    ScaleSetting = StartScale(Scale, ".tumblasettings", MaxScale);
    SPresentMode Mode;
    Mode.FullScreen = FullScreen;
    Mode.Scale = ScaleSetting;
    Mode.Fixed = HandheldBuild;
    Mode.Caption = "Tumbla";
    Mode.NameWindow = HandheldBuild;
    SDLScreen = OpenPresentedScreen(Mode);
    if (SDLScreen == nullptr) return false;
    Reached = StageVideo;
    SDL_FillRect(SDLScreen, nullptr, SDL_MapRGB(SDLScreen->format, 0, 0, 0));
    SDL_ShowCursor(SDL_ENABLE);

    // Failing to open audio does not end start-up: the game goes on with sound switched off. Audio
    // has no stage of its own, so shutdown closes it under StageVideo.
    if (!OpenAudio(HandheldBuild ? 128 : 512)) GlobalSoundEnabled = false;

    if (!StartTtf()) return false;
    Reached = StageTtf;

    if (!OpenFonts()) return false;
    Reached = StageFonts;

    SDL_initFramerate(&Fpsman);
    // Has to follow SDL_initFramerate, which sets the manager to its default rate and would
    // overwrite this one.
    SDL_setFramerate(&Fpsman, FixedFPS);

    // The settings come before the pictures, so the saved skin shows from the
    // first frame.
    SearchForLevelPacks();
    LoadProgress();
    // Resets SelectedSkin to -1, so it must run before LoadSettings; run later, it would discard a
    // selection made there.
    SearchForSkins();
    SearchForMusic();
    LoadSounds();
    LoadSettings();
    // On failure Reached is still StageFonts, so shutdown releases the fonts and sounds but does
    // not save.
    if (!LoadGraphics()) return false;

    // IMGBlocks is filled by LoadGraphics, so the board can take it only now. NextSkin repeats
    // this after each change of sheet.
    BoardView.AssignImage(IMGBlocks);
    Retries = 5;
    Score = 0;
    Reached = StageReady;
    return true;
}

void TumblaRunScreens() {
    // A screen returns after changing GameState, and the table gives the next one: when the
    // title's StartGame sets GSGame, TitleScreen returns and Game follows. GSQuit has no entry, as
    // it ends the loop.
    RunScreens(GameState, GSQuit, GSTitleScreen, Screens);
}

// Works after a complete or a partial start-up. Reached is reset at the end, so a second call
// skips all the staged releases.
void TumblaShutDown() {
    // Settings are written only after a start-up that read them: a failed
    // start-up must not replace the player's file with defaults.
    if (Reached >= StageReady) {
        SaveSettings();
        SaveProgress();
    }
    if (Reached >= StageFonts) {
        // Pictures, sounds and fonts go while their libraries are still up; the quit calls below
        // must stay after them.
        UnLoadGraphics();
        BoardView.Release();
        UnloadSounds();
        UnloadMusic();
        DropKeptDrawings();
        TTF_CloseFont(font);
        TTF_CloseFont(BigFont);
        font = nullptr;
        BigFont = nullptr;
    }
    if (Reached >= StageTtf) TTF_Quit();
    if (Reached >= StageVideo) {
        ClosePresentedScreen();
        SDLScreen = nullptr;
        // Also reached when audio never opened, in which case SDL_mixer does nothing.
        Mix_CloseAudio();
    }
    if (Reached >= StageSdl) SDL_Quit();
    // Outside the stages because WorldParts is created before SDL starts, so it can exist even
    // when Reached is StageNothing.
    if (WorldParts != nullptr) WorldParts->RemoveAll();
    Reached = StageNothing;
}

int TumblaMain(int argc, char** argv) {
    bool FullScreen = HandheldBuild;
    // Game holds the address of FullScreen, so the option can change the local, which outlives the
    // run. The help text is built here on every launch, before the arguments are looked at.
    const GameProgram Game = {"tumbla", TumblaHelp(),  "--fullscreen",   &FullScreen,
                              MaxScale, TumblaStartUp, TumblaRunScreens, TumblaShutDown};
    return RunGameProgram(argc, argv, Game);
}
