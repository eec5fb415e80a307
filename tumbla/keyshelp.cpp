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

namespace screenkeys {

// There is no newline at the end because Text() begins each comfort line with its own.
const char Title[] =
    "Click Play, a pack, the editor, credits or quit\n"
    "Click - or + beside the level: the start level\n"
    "o or a click on the level: the pack's levels\n"
    "g: the generated levels\n"
    "Any other key: play the chosen pack\n"
    "+ and -: volume    l: next skin\n"
    "F1 or ?: show or hide these keys";

// With the comforts these nine lines become eleven, and the box grows with them.
const char Game[] =
    "Arrow keys or the pads: tilt the board\n"
    "u or Backspace: take the last tilt back\n"
    "r: make a tilt taken back again\n"
    "h: a hint (a hinted level scores no tilts)\n"
    "s: play the solution (priced as a hint)\n"
    "Return: give the attempt up (once a tilt is made)\n"
    "Escape or Menu: back to the title\n"
    "+ and -: volume    l: next skin\n"
    "F1 or ?: show or hide these keys";

const char Editor[] =
    "Click a tile of the palette, then cells of the field\n"
    "Press and drag on the field: paint every cell passed\n"
    "Click the buttons: levels, tilts, packs, grid, play\n"
    "Click the pack's name: the next pack\n"
    "c: check the level (can it be won, in how many tilts)\n"
    "Escape or Menu: back to the title\n"
    "+ and -: volume    l: next skin\n"
    "F1 or ?: show or hide these keys";

const char StageClear[] =
    "Any key or click: pay the bonus into the score;\n"
    "a second: the rest at once; a third: go on\n"
    "Click Menu: back to the title\n"
    "+ and -: volume    l: next skin\n"
    "F1 or ?: show or hide these keys";

const char LeaveAnywhere[] =
    "Any key or click: back to the title\n"
    "+ and -: volume    l: next skin\n"
    "F1 or ?: show or hide these keys";

const char Overview[] =
    "Click a level, or Return on the framed one: play it\n"
    "Arrow keys: move the frame\n"
    "Page Up, Page Down or the pads: turn the page\n"
    "Escape or Menu: back to the title\n"
    "+ and -: volume    l: next skin\n"
    "F1 or ?: show or hide these keys";

// The l key is kept for the skin, so HandleKey never puts that letter in a code.
const char Generated[] =
    "Left and Right, Up and Down: the difficulty\n"
    "Letters and digits: a code   Backspace: one back\n"
    "Return: play the code typed, or a new level\n"
    "Tab: keep the last level in generated.dat\n"
    "Escape: back to the title\n"
    "+ and -: volume (not - in a code)    l: next skin\n"
    "F1 or ?: show or hide these keys";

}  // namespace screenkeys

// The order of the tests matters: the keys the box takes return early, and what falls through
// closes it. In the editor the first Escape therefore hides the box, and only the next one reaches
// BackToTitle.
bool CKeysBox::Take(const SDL_Event& Event) {
    // Mouse events leave before Shown_ is touched, so a click reaches the screen while the box
    // stays up.
    if (Event.type != SDL_KEYDOWN) return false;
    if (IsHelpKey(Event.key.keysym)) {
        Shown_ = !Shown_;
        return true;
    }
    if (Shown_ && Event.key.keysym.sym == SDLK_ESCAPE) {
        Shown_ = false;
        return true;
    }
    // Without comforts, 1 is an ordinary key: on the generated screen it closes the box and still
    // goes into the code.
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

// Built anew on each call, so the on and off words follow the globals.
std::string CKeysBox::Text() const {
    std::string Text = Lines_;
    if (Comforts_) {
        Text +=
            std::string("\n1: tilt ahead (a tilt pressed while blocks move): ") + OnOff(TiltAhead);
        Text += std::string("\n2: show the loss (hold the lost board): ") + OnOff(ShowLoss);
    }
    return Text;
}

// Carries the whole text, not just a shown flag: switching a comfort from off to on changes the
// key, so a screen that skips unchanged frames draws again.
std::string CKeysBox::Key() const {
    return Shown_ ? "|keys:" + Text() : "";
}

// Screens call this after storing their kept picture; drawn earlier, the box would be stored too
// and remain after hiding. The temporary string lives until DrawHelpBox returns.
void CKeysBox::Draw(SDL_Surface* Surface) const {
    if (Shown_) DrawHelpBox(Surface, font, Text().c_str(), Place);
}
