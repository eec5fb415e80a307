// Start-up pieces both programs share: the program folder from argv[0],
// progress lines that reach standard output at once, the start-up steps with
// their lines, naming the full-screen window on X11, and the screen-state
// loop.
#pragma once

#include <SDL.h>

#include <cstddef>

#include "functions.h"

// How far start-up came; shut-down releases exactly that, in reverse.
enum StartStages {
    StageNothing,  // no SDL
    StageSdl,      // SDL started, no video mode
    StageVideo,    // the video surface (Tumbla: and the audio device, or the attempt)
    StageBuffers,  // Quadrel's frame surface and the audio device (or the attempt)
    StageTtf,      // font engine, no fonts
    StageFonts,    // fonts; content loading failed half way
    StageReady     // everything loaded: the screens may run
};

// Fills StartPath (Size characters) with the folder of ProgramFile, ending in
// its separator. A folder too long for it leaves StartPath empty (content is
// then looked for in the working folder) rather than overrunning it; the
// answer says whether the folder fitted.
bool GetProgramFolder(const char* ProgramFile, char* StartPath, std::size_t Size,
                      PathSeparators Separators);

// Prints Line as it stands and flushes, so whoever watches standard output
// sees it while the game runs.
void Say(const char* Line);

// Hides the mouse pointer by giving it an empty picture. SDL 1.2 over SDL2
// turns a pointer hidden with SDL_ShowCursor in a full-screen window into
// relative mouse mode, where the absolute positions of a stylus are lost;
// an empty pointer looks the same and keeps them. ReleaseHiddenPointer
// frees it again (call it before SDL_Quit).
void HidePointer();
void ReleaseHiddenPointer();

// Stores the window caption (at most 49 characters) as the X11 name of the
// full-screen window: the window manager of a handheld knows that window,
// not SDL's own. Some SDL builds leave fswindow 0; then the window they do
// give is named, or none. X is never called with a null window.
void NameFullScreenWindow();

// SDL with video and audio: "SDL Succesfully initialized", or false after
// "Couldn't initialise SDL!".
bool StartSdl();

// The Width x Height x 16 video mode with Flags and the window caption (the
// full-screen window named too when NameWindow): "Succesfully Set ...", or
// null after "Failed to Set Videomode ...".
SDL_Surface* OpenScreen(int Width, int Height, Uint32 Flags, const char* Caption, bool NameWindow);

// The audio device at 22050 Hz, 16-bit stereo, with a buffer of BufferSize
// samples: "Audio Succesfully initialised!", or false after "Failed to
// initialise sound!" and SDL's reason. The game is silent without it.
bool OpenAudio(int BufferSize);

// The font engine: "Succesfully initialized TTF", or false after "Failed to
// initialize TTF".
bool StartTtf();

// One entry of a screen-state loop: the screen function that runs while
// the state has this value.
template <typename State>
struct ScreenEntry {
    State Value;
    void (*Screen)();
};

// Runs the screen of Current's value, one after another, until Current is
// Quit. A value no screen shows (none sets it) hands over to Fallback rather
// than the loop spinning on it.
template <typename State, std::size_t N>
void RunScreens(State& Current, State Quit, State Fallback,
                const ScreenEntry<State> (&Screens)[N]) {
    while (Current != Quit) {
        void (*Screen)() = nullptr;
        for (const ScreenEntry<State>& Entry : Screens) {
            if (Entry.Value != Current) continue;
            Screen = Entry.Screen;
            break;
        }
        if (Screen != nullptr)
            Screen();
        else
            Current = Fallback;
    }
}
