// The keys both games share.
#include "keys.h"

#include "changenotice.h"

// Sorts a key by tests in turn, modifiers, then volume, then skin; the first match consumes it,
// and any other key goes back to the caller as false.
bool IsModifierKey(SDLKey Key) {
    // Relies on SDL 1.2 numbering these keys in one unbroken run.
    return Key >= SDLK_NUMLOCK && Key <= SDLK_COMPOSE;
}

int VolumeKeyDirection(SDLKey Key) {
    switch (Key) {
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return 1;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return -1;
        default:
            return 0;
    }
}

bool HandleSharedKey(SDLKey Key, bool SkinAllowed, const SharedKeyActions& Actions) {
    if (IsModifierKey(Key)) return true;
    const int Step = VolumeKeyDirection(Key);
    TTF_Font* Font = Actions.Font != nullptr ? *Actions.Font : nullptr;
    if (Step > 0) Actions.VolumeUp();
    if (Step < 0) Actions.VolumeDown();
    if (Step != 0) {
        // Volume is read only after the step, so the notice shows the new value; without it the
        // step is silent.
        if (Actions.Volume != nullptr) ShowChangeNotice(VolumeNoticeText(*Actions.Volume), Font);
        return true;
    }
    if (Key != SDLK_l) return false;
    if (!SkinAllowed) return true;
    Actions.NextSkin();
    ShowChangeNotice(SkinNoticeText(Actions.SkinName), Font);
    return true;
}
