// The hit test, the common keys and the return area that Tumbla's screens
// share.
#include "screencommon.h"

#include "audio.h"
#include "globals.h"
#include "keys.h"
#include "skins.h"
#include "worldparts.h"

int HitTest(const HitRect* Table, int Count, int X, int Y) {
    for (int i = 0; i < Count; i++) {
        const HitRect& R = Table[i];
        if (X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom) return i;
    }
    return -1;
}

bool InReturnArea(int X, int Y) {
    return HitTest(&ReturnArea, 1, X, Y) == 0;
}

bool CommonKey(SDLKey Key, bool SkinAllowed) {
    const int Step = VolumeKeyDirection(Key);
    if (Step != 0) {
        if (Step > 0)
            IncVolume();
        else
            DecVolume();
        return true;
    }
    switch (Key) {
        case SDLK_l:
            if (SkinAllowed) {
                NextSkin();
                WorldParts->AssignImage(IMGBlocks);
            }
            return true;
        default:
            return false;
    }
}
