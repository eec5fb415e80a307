// The common keys, the return area, the random wipe, the game's status text
// and arrow pads, and the floor drawing that Tumbla's screens share.
#include "screencommon.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "audio.h"
#include "blend.h"
#include "boardview.h"
#include "effects.h"
#include "functions.h"
#include "generated.h"
#include "globals.h"
#include "keys.h"
#include "rules.h"
#include "seams.h"
#include "skins.h"
#include "worldparts.h"

// Draws and measures what several screens have in common, working mostly on the game's globals.
// The pads hang on one table of rectangles: DrawArrows paints them from it, and GetMouseSelection
// tests clicks against hit areas derived from it. The text and key functions turn the present
// state into strings, which a screen can compare to tell whether a kept picture still holds. The
// wipe functions hand out a new CEffects that the caller must delete, and a notice stays readable
// until its time runs out or it is cleared.
const SDL_Rect DestRectsArrows[4] = {
    {122, 224, 80, 80},  // MUp
    {208, 298, 80, 80},  // MRight
    {122, 370, 80, 80},  // MDown
    {33, 298, 80, 80},   // MLeft
};

namespace {

// A pad counts only strictly inside its rectangle: its border pixels do not.
HitRect PadInside(const SDL_Rect& R) {
    return {R.x + 1, R.x + R.w - 1, R.y + 1, R.y + R.h - 1};
}

// The order must stay that of the movement values: the index of the pad hit is what
// GetMouseSelection returns as the direction.
const HitRect PadHits[4] = {PadInside(DestRectsArrows[MUp]), PadInside(DestRectsArrows[MRight]),
                            PadInside(DestRectsArrows[MDown]), PadInside(DestRectsArrows[MLeft])};

}  // namespace

namespace {

// A generated level shows its code where a pack's level shows its number.
std::string LevelLine() {
    const std::string Code = GeneratedCodeInPlay();
    if (!Code.empty()) return "Code: " + Code;
    return "Level Number: " + std::to_string(WorldParts->GetLevel());
}

}  // namespace

std::string StatusText() {
    char Text[200];
    // The text is cut at 199 characters should the level line ever be that long.
    snprintf(Text, sizeof(Text), "Score: %d\n%s\nMoves Left: %d\nRetry: %d\n", Score,
             LevelLine().c_str(), MaxMoves, Retries);
    return Text;
}

void DrawStatusText(SDL_Rect* Drawn) {
    const std::string Text = StatusText();
    WriteText(SDLScreen, font, Text.c_str(), static_cast<int>(Text.size()), 42, 100, 0, TextColor,
              Drawn);
}

void DrawArrows(SDL_Surface* Surface) {
    DrawArrows(Surface, Movement);
}

void DrawArrows(SDL_Surface* Surface, int Lit) {
    for (int T = 0; T < 4; T++) {
        // Both arrow images hold the four pads below one another in movement order, so pad 2 is
        // taken from y 160. A Lit outside 0 to 3 leaves all four unlit.
        SDL_Rect Source = {0, static_cast<Sint16>(80 * T), 80, 80};
        SDL_Rect Dest = DestRectsArrows[T];
        BlitSurface(T == Lit ? IMGArrows2 : IMGArrows1, &Source, Surface, &Dest);
    }
}

int GetMouseSelection(int X, int Y) {
    return HitTest(PadHits, X, Y);
}

std::string TextColorKey() {
    char Key[32];
    std::snprintf(Key, sizeof Key, "|%u,%u,%u", TextColor.r, TextColor.g, TextColor.b);
    return Key;
}

std::string WallsKey() {
    // One character for a cell, row after row: a wall at column 2 of row 1 marks place NrOfCols +
    // 2. Parts other than walls are left out, so their moves do not change the key, and the
    // OnBoard test comes before the place is worked out.
    std::string Key(MaxParts, '.');
    for (int Index = 0; Index < WorldParts->ItemCount; Index++) {
        const CWorldPart* Part = WorldParts->Items[Index];
        if (Part->GetType() == IDWall && OnBoard(Part->GetPlayFieldX(), Part->GetPlayFieldY()))
            Key[Part->GetPlayFieldY() * NrOfCols + Part->GetPlayFieldX()] = '#';
    }
    return Key;
}

bool InReturnArea(int X, int Y) {
    // HitTest gives the index of the rectangle hit, so with a single one 0 means inside.
    return HitTest(&ReturnArea, 1, X, Y) == 0;
}

namespace {

void NextSkinAndBlocks() {
    NextSkin();
    // Comes after NextSkin, so that the board view is given the blocks image as the skin change
    // left it.
    BoardView.AssignImage(IMGBlocks);
}

// Volume and font go in by address, so the table stays right when their values change.
const SharedKeyActions TumblaKeys = {IncVolume, DecVolume, NextSkinAndBlocks,
                                     &Volume,   SkinName,  &font};

}  // namespace

bool CommonKey(SDLKey Key, bool SkinAllowed) {
    return HandleSharedKey(Key, SkinAllowed, TumblaKeys);
}

CEffects* OpenFullScreenWipe() {
    CEffects* Effect = new CEffects(SDLScreen, 0, 0, 799, 479);
    Effect->BlockRemove(10, 2000, 5, 5);
    return Effect;
}

namespace {

// Each starts its wipe with the sizes every screen uses.
void StartWipe(CEffects& Effect, Effects Kind) {
    switch (Kind) {
        case EfAlpha:
            Effect.Alpha(5, 50);
            break;
        case EfBlockRemove:
            Effect.BlockRemove(10, 2000, 5, 5);
            break;
        case EfHorizontalLine:
            Effect.HorizontalLine(10, 20, 3);
            break;
        case EfVerticalLine:
            Effect.VerticalLine(10, 20, 3);
            break;
        case EfPixelRemove:
            Effect.PixelRemove(10, 25000);
            break;
        case EfNone:
            break;
    }
}

// By roll, per screen.
const Effects GameScreenWipes[5] = {EfVerticalLine, EfHorizontalLine, EfBlockRemove, EfPixelRemove,
                                    EfAlpha};
// The same five kinds as above in another order: roll 0 is the vertical line on the game screen
// but the alpha wipe on a result screen.
const Effects ResultScreenWipes[5] = {EfAlpha, EfBlockRemove, EfHorizontalLine, EfVerticalLine,
                                      EfPixelRemove};

}  // namespace

CEffects* OpenRightHandWipe(RightHandWipes Screen, int Roll) {
    const Effects* Order =
        Screen == RightHandWipes::GameScreen ? GameScreenWipes : ResultScreenWipes;
    CEffects* Effect = new CEffects(SDLScreen, 330, 0, 469, 479);
    // The remainder of a negative number is negative in C++, so 5 is added before the second one:
    // a roll of -1 gives 4, the last entry, and not a place before the table.
    StartWipe(*Effect, Order[((Roll % 5) + 5) % 5]);
    return Effect;
}

CEffects* OpenRightHandWipe(RightHandWipes Screen) {
    // This restarts the shared Randoms, so whatever draws from it next also follows from the
    // current second.
    Randoms.Seed(static_cast<unsigned>(time(nullptr)));
    return OpenRightHandWipe(Screen, Randoms.Next() % 5);
}

void DrawFloor(CWorldParts* aWorldParts, SDL_Surface* Surface) {
    if (IMGFloor == nullptr || Surface == nullptr) return;
    const FloorCells Floor = FloorUnder(aWorldParts);
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++)
            if (Floor.Cell[Column][Row]) {
                SDL_Rect Dst = {static_cast<Sint16>(CellX(Column)), static_cast<Sint16>(CellY(Row)),
                                0, 0};
                BlitSurface(IMGFloor, nullptr, Surface, &Dst);
            }
}

std::string FitText(TTF_Font* Font, const char* Text, int Width) {
    std::string Whole = Text != nullptr ? Text : "";
    int W = 0, H = 0;
    // Without a font nothing can be measured, and the text goes back uncut.
    if (Font == nullptr || (TTF_SizeText(Font, Whole.c_str(), &W, &H) == 0 && W <= Width))
        return Whole;
    // The longest start that fits with the dots, by halving (a name may be
    // thousands of characters long, and this runs every frame).
    auto Fits = [&](std::string::size_type Keep) {
        // Measured with the dots on, so a start counts as fitting only when the finished text
        // does.
        const std::string Cut = Whole.substr(0, Keep) + "...";
        return TTF_SizeText(Font, Cut.c_str(), &W, &H) == 0 && W <= Width;
    };
    std::string::size_type Low = 0, High = Whole.size() - 1;  // Low fits or is 0
    while (Low < High) {
        // Rounded up so that the range shrinks at each turn: with Low 4 and High 5 the middle is
        // 5, while rounding down would give 4 and, if that fits, loop for ever.
        const std::string::size_type Middle = (Low + High + 1) / 2;
        if (Fits(Middle))
            Low = Middle;
        else
            High = Middle - 1;
    }
    // When not even one character fits, Low is 0 and the dots stand alone, whatever their width.
    return Whole.substr(0, Low) + "...";
}

namespace {

char NoticeText[160] = "";
Uint32 NoticeUntil = 0;

}  // namespace

void ShowNotice(const char* Text, Uint32 Milliseconds) {
    // Replaces any notice still showing. Text past 159 characters is cut, and a null one becomes
    // empty, which reads as no notice.
    std::snprintf(NoticeText, sizeof NoticeText, "%s", Text != nullptr ? Text : "");
    NoticeUntil = GetTicks() + Milliseconds;
}

void ClearNotice() {
    NoticeText[0] = '\0';
}

// An end time of 5 with the clock at 4294967290, just before it wraps, differs by 11, so the
// notice has 11 milliseconds left. The result points into NoticeText itself, so the next
// ShowNotice or ClearNotice changes what the caller holds.
const char* CurrentNotice() {
    // Compared as a difference, so a clock that wraps round does not matter.
    if (NoticeText[0] == '\0' || static_cast<Sint32>(NoticeUntil - GetTicks()) <= 0) return "";
    return NoticeText;
}
