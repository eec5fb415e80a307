// The change notice: its text, its end on the tick clock and its picture.
#include "changenotice.h"

#include <algorithm>

#include "blend.h"
#include "seams.h"
#include "settings.h"

namespace {

// The one notice on show. On is set only once Picture exists, and Picture is owned here. State
// goes up at each show and each real clear, so a caller can compare it with an earlier value to
// learn that the picture changed.
struct SNotice {
    std::string Text;
    Uint32 Start = 0;
    bool On = false;
    unsigned State = 0;
    SDL_Surface* Picture = nullptr;
};

SNotice N;

constexpr int Margin = 8;

// White letters on a dark box with a light rim and a dark edge: it reads
// over the bright and the dark skins alike.
SDL_Surface* DrawNotice(const std::string& Text, TTF_Font* Font) {
    SDL_Surface* Letters = TTF_RenderText_Blended(Font, Text.c_str(), {255, 255, 255, 0});
    if (Letters == nullptr) return nullptr;
    // Half of Margin goes above and below the letters, a whole one to each side: 50 by 20 letters
    // make a 66 by 28 box.
    const int W = Letters->w + 2 * Margin, H = Letters->h + Margin;
    SDL_Surface* Box =
        SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (Box != nullptr) {
        SDL_Rect Edge = {0, 0, static_cast<Uint16>(W), static_cast<Uint16>(H)};
        SDL_FillRect(Box, &Edge, SDL_MapRGB(Box->format, 0, 0, 0));
        SDL_Rect Rim = {1, 1, static_cast<Uint16>(W - 2), static_cast<Uint16>(H - 2)};
        SDL_FillRect(Box, &Rim, SDL_MapRGB(Box->format, 230, 230, 230));
        SDL_Rect Inside = {3, 3, static_cast<Uint16>(W - 6), static_cast<Uint16>(H - 6)};
        SDL_FillRect(Box, &Inside, SDL_MapRGB(Box->format, 24, 24, 40));
        SDL_Rect At = {static_cast<Sint16>(Margin), static_cast<Sint16>(Margin / 2), 0, 0};
        BlitSurface(Letters, nullptr, Box, &At);
    }
    SDL_FreeSurface(Letters);
    return Box;
}

// Ends the notice once its time is over.
void Expire() {
    // The unsigned difference stays right when the tick count wraps past zero.
    if (N.On && GetTicks() - N.Start >= ChangeNoticeMilliseconds) ClearChangeNotice();
}

}  // namespace

std::string VolumeNoticeText(int Volume) {
    // Adding half of MaxVolume rounds to the nearest percent: were it 128, volume 1 would give 164
    // / 128 = 1, not 0. Volumes out of range are held to 0 or 100.
    const int Percent = std::max(0, std::min(100, (Volume * 100 + MaxVolume / 2) / MaxVolume));
    return "Volume " + std::to_string(Percent) + "%";
}

std::string SkinNoticeText(const char* SkinName) {
    return std::string("Skin: ") +
           (SkinName == nullptr || SkinName[0] == '\0' ? "default" : SkinName);
}

void ShowChangeNotice(const std::string& Text, TTF_Font* Font) {
    // The old notice goes first, so it is gone even when the new one can't be drawn.
    ClearChangeNotice();
    if (Font == nullptr) return;
    N.Picture = DrawNotice(Text, Font);
    if (N.Picture == nullptr) return;
    N.Text = Text;
    N.Start = GetTicks();
    N.On = true;
    N.State++;
}

std::string ChangeNoticeText() {
    Expire();
    return N.On ? N.Text : std::string();
}

unsigned ChangeNoticeState() {
    Expire();
    return N.State;
}

// The surface stays the notice's own: callers must not free it, nor keep it past a later call
// here, which may expire it.
SDL_Surface* ChangeNoticePicture() {
    Expire();
    return N.On ? N.Picture : nullptr;
}

void ClearChangeNotice() {
    // With nothing to drop State stays put, so repeated clears don't look like changes.
    if (!N.On && N.Picture == nullptr) return;
    if (N.Picture != nullptr) SDL_FreeSurface(N.Picture);
    N.Picture = nullptr;
    N.Text.clear();
    N.On = false;
    N.State++;
}
