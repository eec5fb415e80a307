// Start-up pieces both programs share: the program folder from argv[0],
// progress lines that reach standard output at once, and naming the
// full-screen window on X11.
#pragma once

#include <cstddef>

#include "functions.h"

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
