// The program folder, progress lines, the start-up steps and the
// full-screen window's name.
#include "startup.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <vector>

// Finds the program folder and brings up SDL, the screen, audio and fonts, printing the outcome of
// each step through Say. The steps only report success or failure; what to do next is left to the
// caller. StartSdl has to run before OpenScreen and OpenAudio, which use the subsystems it starts.
// The hidden pointer is the one thing kept between calls.
bool GetProgramFolder(const char* ProgramFile, char* StartPath, std::size_t Size,
                      PathSeparators Separators) {
    const char* Program = ProgramFile != nullptr ? ProgramFile : "";
    // GetFilePath is given no size, so it writes to a buffer as long as the program path, and only
    // a folder that fits is copied on.
    std::vector<char> Folder(std::strlen(Program) + 1, '\0');
    GetFilePath(Program, Folder.data(), Separators);
    const std::size_t Length = std::strlen(Folder.data());
    if (Size == 0) return false;
    // Length leaves out the terminator: a folder of 9 characters needs Size 10.
    if (Length >= Size) {
        StartPath[0] = '\0';
        return false;
    }
    std::memcpy(StartPath, Folder.data(), Length + 1);
    return true;
}

void Say(const char* Line) {
    std::fputs(Line, stdout);
    std::fflush(stdout);
}

namespace {
SDL_Cursor* EmptyPointer = nullptr;
}

void HidePointer() {
    // All mask bits clear: nothing of the pointer is drawn.
    static Uint8 Data[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    static Uint8 Mask[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Made on the first call and reused afterwards; if SDL cannot create it, the pointer is
    // switched off instead.
    if (EmptyPointer == nullptr) EmptyPointer = SDL_CreateCursor(Data, Mask, 8, 8, 0, 0);
    if (EmptyPointer != nullptr)
        SDL_SetCursor(EmptyPointer);
    else
        SDL_ShowCursor(SDL_DISABLE);
}

void ReleaseHiddenPointer() {
    if (EmptyPointer == nullptr) return;
    SDL_FreeCursor(EmptyPointer);  // SDL puts its own pointer back first
    // Cleared so that a second release does nothing and a later HidePointer makes a new one.
    EmptyPointer = nullptr;
}

void NameFullScreenWindow() {
    char* Caption = nullptr;
    SDL_WM_GetCaption(&Caption, nullptr);
    char Name[50];
    std::snprintf(Name, sizeof Name, "%.49s", Caption != nullptr ? Caption : "");
    SDL_SysWMinfo Info;
    // SDL_GetWMInfo needs the version filled in before the call.
    SDL_VERSION(&Info.version);
    if (SDL_GetWMInfo(&Info) <= 0 || Info.subsystem != SDL_SYSWM_X11) return;
    if (Info.info.x11.display == nullptr) return;
    const Window Target =
        Info.info.x11.fswindow != 0 ? Info.info.x11.fswindow : Info.info.x11.window;
    if (Target == 0) return;
    // SDL's event thread may share this display, so Xlib is called only between the lock and
    // unlock functions. The early returns all come before the lock, so none leaves it held.
    if (Info.info.x11.lock_func != nullptr) Info.info.x11.lock_func();
    XStoreName(Info.info.x11.display, Target, Name);
    if (Info.info.x11.unlock_func != nullptr) Info.info.x11.unlock_func();
}

bool StartSdl() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        Say("Couldn't initialise SDL!\n");
        return false;
    }
    Say("SDL Succesfully initialized\n");
    return true;
}

SDL_Surface* OpenScreen(int Width, int Height, Uint32 Flags, const char* Caption, bool NameWindow) {
    SDL_Surface* Screen = SDL_SetVideoMode(Width, Height, 16, Flags);
    char Line[64];
    if (Screen == nullptr) {
        std::snprintf(Line, sizeof Line, "Failed to Set Videomode %dx%dx16\n", Width, Height);
        Say(Line);
        return nullptr;
    }
    SDL_WM_SetCaption(Caption, Caption);
    // Must follow SDL_WM_SetCaption, because NameFullScreenWindow reads the caption back from SDL.
    if (NameWindow) NameFullScreenWindow();
    std::snprintf(Line, sizeof Line, "Succesfully Set %dx%dx16\n", Width, Height);
    Say(Line);
    return Screen;
}

bool OpenAudio(int BufferSize) {
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, BufferSize) != 0) {
        Say("Failed to initialise sound!\n");
        // SDL_mixer reports its errors through SDL, so the reason is found here.
        std::printf("%s\n", SDL_GetError());
        std::fflush(stdout);
        return false;
    }
    Say("Audio Succesfully initialised!\n");
    return true;
}

bool StartTtf() {
    if (TTF_Init() != 0) {
        Say("Failed to initialize TTF\n");
        return false;
    }
    Say("Succesfully initialized TTF\n");
    return true;
}
