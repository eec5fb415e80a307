// The box that tells a screen's keys: toggled by F1 or '?', drawn over the
// screen in white on a dark, nearly opaque ground.
#include "keyshelp.h"

#include <SDL_gfxPrimitives.h>
#include <SDL_ttf.h>

#include "functions.h"
#include "globals.h"

namespace {

// The box in Buffer coordinates (as tall as its lines), and where its text
// starts.
constexpr int BoxLeft = 40, BoxTop = 70, BoxRight = 599;
constexpr int TextLeft = 64, TextTop = 86;
const SDL_Color White = {255, 255, 255, 0};

bool IsHelpKey(const SDL_keysym& Key) {
    return Key.sym == SDLK_F1 || Key.sym == SDLK_QUESTION ||
           (Key.sym == SDLK_SLASH && (Key.mod & KMOD_SHIFT) != 0);
}

}  // namespace

bool CKeysHelp::Take(const SDL_Event& Event) {
    if (Event.type != SDL_KEYDOWN) return false;
    if (IsHelpKey(Event.key.keysym)) {
        Shown_ = !Shown_;
        return true;
    }
    Shown_ = false;
    return false;
}

void CKeysHelp::Draw(SDL_Surface* Surface) const {
    if (!Shown_) return;
    int Lines = 1;
    for (const char* C = Lines_; *C != '\0'; C++) Lines += *C == '\n' ? 1 : 0;
    const int BoxBottom = TextTop + Lines * TTF_FontLineSkip(font) + (TextTop - BoxTop) - 1;
    boxRGBA(Surface, BoxLeft, BoxTop, BoxRight, BoxBottom, 0, 0, 0, 224);
    rectangleRGBA(Surface, BoxLeft, BoxTop, BoxRight, BoxBottom, 255, 255, 255, 255);
    rectangleRGBA(Surface, BoxLeft + 2, BoxTop + 2, BoxRight - 2, BoxBottom - 2, 255, 255, 255,
                  255);
    WriteTextAt(Surface, font, Lines_, TextLeft, TextTop, White);
}
