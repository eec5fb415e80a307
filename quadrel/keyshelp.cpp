// The box that tells a screen's keys: toggled by F1 or '?', drawn over the
// screen in white on a dark, nearly opaque ground.
#include "keyshelp.h"

#include "globals.h"
#include "helpbox.h"

namespace {

// The box in Buffer coordinates (as tall as its lines), and where its text
// starts.
constexpr HelpBoxPlace Place = {40, 70, 599, 64, 86};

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
    DrawHelpBox(Surface, font, Lines_, Place);
}
