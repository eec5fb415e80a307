// The keys box of Tumbla's screens, drawn as both games draw it.
#include "keyshelp.h"

#include "globals.h"
#include "helpbox.h"

namespace {

// The box on the 800x480 screen (as tall as its lines).
constexpr HelpBoxPlace Place = {120, 60, 679, 144, 76};

const char* OnOff(bool On) {
    return On ? "on" : "off";
}

}  // namespace

bool CKeysBox::Take(const SDL_Event& Event) {
    if (Event.type != SDL_KEYDOWN) return false;
    if (IsHelpKey(Event.key.keysym)) {
        Shown_ = !Shown_;
        return true;
    }
    if (Shown_ && Comforts_ && Event.key.keysym.sym == SDLK_1) {
        TiltAhead = !TiltAhead;
        return true;
    }
    if (Shown_ && Comforts_ && Event.key.keysym.sym == SDLK_2) {
        ShowLoss = !ShowLoss;
        return true;
    }
    Shown_ = false;
    return false;
}

std::string CKeysBox::Text() const {
    std::string Text = Lines_;
    if (Comforts_) {
        Text +=
            std::string("\n1: tilt ahead (a tilt pressed while blocks move): ") + OnOff(TiltAhead);
        Text += std::string("\n2: show the loss (hold the lost board): ") + OnOff(ShowLoss);
    }
    return Text;
}

std::string CKeysBox::Key() const {
    return Shown_ ? "|keys:" + Text() : "";
}

void CKeysBox::Draw(SDL_Surface* Surface) const {
    if (Shown_) DrawHelpBox(Surface, font, Text().c_str(), Place);
}
