// The level editor: places parts on the field by mouse, sets each level's
// tilt budget, adds and deletes levels, writes, creates and deletes pack files
// and test-plays the open level on the game screen. Deleting a pack, and
// leaving with edits not saved, ask for a second click; a refused command
// says why in the information text.
#include <SDL_gfxPrimitives.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "audio.h"
#include "boardview.h"
#include "drawcache.h"
#include "box.h"
#include "effects.h"
#include "functions.h"
#include "globals.h"
#include "levelpacklist.h"
#include "playerdata.h"
#include "playerprogress.h"
#include "rules.h"
#include "screencommon.h"
#include "screens.h"
#include "seams.h"
#include "skins.h"
#include "worldparts.h"

namespace {

enum EditorCommand {
    ECReturn,
    ECField,
    ECPalette,
    ECPackLine,
    ECNextLevel,
    ECPrevLevel,
    ECAddLevel,
    ECDelLevel,
    ECIncMoves,
    ECDecMoves,
    ECSavePack,
    ECNewPack,
    ECClearLevel,
    ECDelPack,
    ECGrid,
    ECPlay
};

struct EditorRegion {
    HitRect Rect;  // inclusive bounds
    EditorCommand Command;
};

// The regions do not overlap; the buttons sit on the six lines of the command
// text, the left column's commands first on each line, 30 pixels apart.
constexpr int ButtonRowPitch = 30;
const EditorRegion Regions[] = {
    {ReturnArea, ECReturn},
    {{350, 749, 0, 479}, ECField},
    {{33, 272, 230, 269}, ECPalette},
    {{40, 269, 100, 124}, ECPackLine},
    {{30, 144, 280, 304}, ECNextLevel},
    {{150, 264, 280, 304}, ECPrevLevel},
    {{30, 144, 310, 334}, ECAddLevel},
    {{150, 264, 310, 334}, ECDelLevel},
    {{30, 144, 340, 364}, ECIncMoves},
    {{150, 264, 340, 364}, ECDecMoves},
    {{30, 144, 370, 394}, ECSavePack},
    {{150, 264, 370, 394}, ECNewPack},
    {{30, 144, 400, 424}, ECClearLevel},
    {{150, 264, 400, 424}, ECDelPack},
    {{30, 144, 430, 454}, ECGrid},
    {{150, 264, 430, 454}, ECPlay},
};
constexpr int RegionCount = sizeof(Regions) / sizeof(Regions[0]);

int FindRegion(int X, int Y) {
    HitRect Rects[RegionCount];
    for (int i = 0; i < RegionCount; i++) Rects[i] = Regions[i].Rect;
    return HitTest(Rects, X, Y);
}

const char CommandText[] =
    "Next Level  Prev Level\nAdd Level   Del Level\nInc Moves   Dec Moves\nSave Pack   New "
    "Pack\nClear Level  Del Pack\nGrid            Play";

// The built-in pack can be browsed but never changed.
bool PackEditable() {
    return strcmp(SelectedPackName(), "levels.dat") != 0;
}
bool LevelOpen() {
    return WorldParts->GetLevel() > 0;
}

// The pack's name ends before the pack line's arrow.
constexpr int PackNameWidth = 254 - 42;

// How long a reason or a question shows, and how long a question waits for
// its second click.
constexpr Uint32 NoticeMilliseconds = 2500;
constexpr Uint32 ConfirmMilliseconds = 2000;

// Every refusal goes through here: the error sound, and the reason in the
// information text.
void Refuse(const char* Reason) {
    PlayEffect(SND_Error);
    ShowNotice(Reason, NoticeMilliseconds);
}

// The reason a command that changes the pack cannot run, or null when it can.
const char* CannotEdit(bool NeedsLevel) {
    if (!PackEditable()) return "The built-in pack\nis never changed";
    if (NeedsLevel && !LevelOpen()) return "No level here:\nAdd Level makes one";
    return nullptr;
}

// True when the command may run; otherwise refused with its reason.
bool MayEdit(bool NeedsLevel) {
    const char* Reason = CannotEdit(NeedsLevel);
    if (Reason != nullptr) Refuse(Reason);
    return Reason == nullptr;
}

void Accept() {
    PlayEffect(SND_Select);
}

// The pack in memory differs from its file. It outlives a visit, since a test
// run leaves the editor and comes back to the same pack.
bool Unsaved = false;

// A command that asks first waits here for its second click.
struct Question {
    int Command = -1;  // an EditorCommand, -1 for none
    Uint32 Until = 0;
};
Question Asked;

// True on the second click of Command within the time; on the first, asks
// with Text and answers false.
bool Confirmed(EditorCommand Command, const char* Text) {
    const bool Second =
        Asked.Command == Command && static_cast<Sint32>(Asked.Until - GetTicks()) >= 0;
    Asked = Question();
    if (Second) return true;
    Asked.Command = Command;
    Asked.Until = GetTicks() + ConfirmMilliseconds;
    ShowNotice(Text, ConfirmMilliseconds);
    PlayEffect(SND_Select);
    return false;
}

// Edits not saved are thrown away only on a second click.
bool MayLeave(EditorCommand Command) {
    return !Unsaved || Confirmed(Command, "Edits not saved: click\nagain to lose them");
}

void LoadSelectedPack() {
    WorldParts->LoadLevelPack(SelectedPackName(), LevelPackFolder(SelectedLevelPack));
    WorldParts->SetLevel(1);
    Unsaved = false;
}

// Whether Path names any entry (opening a FIFO to see would wait).
bool EntryExists(const std::string& Path) {
    struct stat Status;
    return lstat(Path.c_str(), &Status) == 0;
}

// Whether the installed levels folder or the player's holds this name.
bool PackNameTaken(const char* Name) {
    if (EntryExists(std::string(StartPath) + "levels/" + Name)) return true;
    return PlayerPath[0] != '\0' && EntryExists(std::string(PlayerPath) + "levels/" + Name);
}

void PutOrErase(int X, int Y, int SelectedBlock) {
    // An empty pack has no field to edit: the release is ignored, silently.
    if (WorldParts->LevelCount <= 0) return;
    if (!MayEdit(true)) return;
    const int Column = (X - Xoffset) / TileWidth;
    const int Row = Y / TileHeight;
    WorldParts->Remove(Column, Row);
    if (SelectedBlock <= 4) {
        CBox* Box = new CBox(Column, Row, SelectedBlock + 1);
        if (!WorldParts->Add(Box)) delete Box;  // a full list keeps nothing
    }
    Unsaved = true;
    PlayEffect(SND_LevelEditorSelect);
}

// Creates the first "my_levels%d.dat" that neither levels folder holds, as an
// empty file in the player's folder, then opens it. Nothing in memory changes
// unless the file was made.
void NewPack() {
    if (InstalledLevelPacksCount + 1 > 199) {
        Refuse("No room for more packs");
        return;
    }
    if (PlayerPath[0] == '\0' || !MakeFolders(std::string(PlayerPath) + "levels")) {
        Refuse("Cannot create a new pack");
        return;
    }
    char Name[PathLength];
    for (int n = 1;; n++) {
        snprintf(Name, sizeof(Name), "my_levels%d.dat", n);
        if (!PackNameTaken(Name)) break;
    }
    // An empty container writes the empty pack, so the open pack stays as it
    // is should the file not be created.
    std::unique_ptr<CWorldParts> Empty(new CWorldParts());
    if (!Empty->SaveLevelPack(Name, PlayerPath)) {
        Refuse("Cannot create a new pack");
        return;
    }
    WorldParts->NewLevelPack();
    Unsaved = false;
    SearchForLevelPacks();
    bool Found = false;
    for (int i = 0; i < InstalledLevelPacksCount; i++) {
        if (strcmp(InstalledLevelPacks[i], Name) == 0) {
            SelectedLevelPack = i;
            Found = true;
            break;
        }
    }
    if (!Found) LoadSelectedPack();  // keep memory and the pack line in step
    PlayEffect(SND_Select);
}

// Deletes the pack's file where it lies; a player's pack that hid an
// installed one of its name lets that one show again.
void DelPack() {
    if (!MayEdit(false) || !Confirmed(ECDelPack, "Click Del Pack again\nto delete")) return;
    const std::string Path =
        std::string(LevelPackFolder(SelectedLevelPack)) + "levels/" + SelectedPackName();
    if (remove(Path.c_str()) != 0) {
        Refuse("Cannot delete this pack");
        return;
    }
    if (HandheldBuild) sync();
    SearchForLevelPacks();
    LoadSelectedPack();
    PlayEffect(SND_Select);
}

void RunCommand(EditorCommand Command, int X, int Y, int& SelectedBlock) {
    const bool Editable = PackEditable();
    // What the last command said, and a question, stand only until the next
    // command.
    ClearNotice();
    if (Command != Asked.Command) Asked = Question();
    switch (Command) {
        case ECReturn:
            if (!MayLeave(ECReturn)) break;
            PlayEffect(SND_Select);
            ClearNotice();
            PreviousGameState = GameState;
            GameState = GSTitleScreen;
            break;
        case ECField:
            PutOrErase(X, Y, SelectedBlock);
            break;
        case ECPalette:
            if (!MayEdit(true)) break;
            SelectedBlock = (X - 33) / 40;
            Accept();
            break;
        case ECPackLine:
            if (!MayLeave(ECPackLine)) break;
            SelectedLevelPack++;
            if (SelectedLevelPack >= InstalledLevelPacksCount) SelectedLevelPack = 0;
            LoadSelectedPack();
            ClearNotice();
            PlayEffect(SND_Select);
            break;
        case ECNextLevel: {
            const bool Changes = WorldParts->GetLevel() < WorldParts->LevelCount;
            if (Editable) WorldParts->SaveLevel();
            WorldParts->IncLevel();
            if (Changes)
                Accept();
            else
                Refuse(LevelOpen() ? "This is the last level" : "The pack has no levels");
            break;
        }
        case ECPrevLevel: {
            const bool Changes = WorldParts->GetLevel() > 1;
            if (Editable) WorldParts->SaveLevel();
            WorldParts->DecLevel();
            if (Changes)
                Accept();
            else
                Refuse(LevelOpen() ? "This is the first level" : "The pack has no levels");
            break;
        }
        case ECAddLevel: {
            if (!MayEdit(false)) break;
            WorldParts->SaveLevel();
            const int Before = WorldParts->LevelCount;
            WorldParts->AddLevel();
            // A pack that is full takes no further level.
            if (WorldParts->LevelCount > Before) {
                Unsaved = true;
                Accept();
            } else {
                Refuse("The pack is full");
            }
            break;
        }
        case ECDelLevel:
            if (!MayEdit(true)) break;
            WorldParts->DelLevel();
            Unsaved = true;
            Accept();
            break;
        case ECIncMoves:
            if (!MayEdit(true)) break;
            if (++WorldParts->LevelMoves > 100) {
                WorldParts->LevelMoves = 100;
                Refuse("100 moves at most");
            } else {
                Unsaved = true;
                Accept();
            }
            break;
        case ECDecMoves:
            if (!MayEdit(true)) break;
            if (--WorldParts->LevelMoves <= 0) {
                WorldParts->LevelMoves = 1;
                Refuse("1 move at least");
            } else {
                Unsaved = true;
                Accept();
            }
            break;
        case ECSavePack:
            if (!MayEdit(false)) break;
            WorldParts->SaveLevel();
            // A failed save leaves the old file whole and says so.
            if (WorldParts->SaveLevelPack(SelectedPackName(), LevelPackFolder(SelectedLevelPack))) {
                Unsaved = false;
                ShowNotice("Pack saved", NoticeMilliseconds);
                Accept();
            } else {
                Refuse("Cannot write this pack");
            }
            break;
        case ECNewPack:
            if (MayLeave(ECNewPack)) NewPack();
            break;
        case ECClearLevel:
            if (!MayEdit(true)) break;
            WorldParts->RemoveAll();
            Unsaved = true;
            Accept();
            break;
        case ECDelPack:
            DelPack();
            break;
        case ECGrid:
            Grid = Grid >= 2 ? 0 : Grid + 1;
            PlayEffect(SND_Select);
            break;
        case ECPlay: {
            const char* Reason = CannotEdit(false);
            if (Reason == nullptr && WorldParts->LevelCount <= 0) Reason = "No level to play";
            if (Reason == nullptr && !CanPlay(WorldParts))
                Reason = "Nothing to clear:\nno colour has a pair";
            if (Reason != nullptr) {
                Refuse(Reason);
                break;
            }
            WorldParts->SaveLevel();
            ClearNotice();
            PreviousGameState = GameState;
            GameState = GSGame;
            Accept();
            break;
        }
    }
}

// The information text: the pack's name cut to its box, the level, the
// budget and the grid. What a command said (two lines at most) stands in for
// the grid line, or for the budget and the grid lines, while it lasts.
std::string InfoText() {
    const std::string Pack = FitText(font, SelectedPackName(), PackNameWidth);
    std::string Notice = CurrentNotice();
    char Info[PathLength + 200];
    const int Head = snprintf(Info, sizeof(Info), "%s\nLevel Number: %d/%d\n", Pack.c_str(),
                              WorldParts->GetLevel(), WorldParts->LevelCount);
    const size_t Room = sizeof(Info) - static_cast<size_t>(Head);
    if (Notice.empty())
        snprintf(Info + Head, Room, "Moves: %d\nGrid: %d\n", WorldParts->LevelMoves, Grid);
    else if (Notice.find('\n') == std::string::npos)
        snprintf(Info + Head, Room, "Moves: %d\n%s\n", WorldParts->LevelMoves, Notice.c_str());
    else
        snprintf(Info + Head, Room, "%s\n", Notice.c_str());
    return Info;
}

// Everything under the parts: the background, the texts, the floor, the
// palette with its selection bars. It is kept whole while none of it
// changes; the palette lies left of the field, so drawing it before the parts
// instead of after changes no pixel.
void DrawEditorLayer(int SelectedBlock) {
    SDL_BlitSurface(IMGBackgroundLevelEditor, nullptr, SDLScreen, nullptr);
    const std::string Info = InfoText();
    WriteText(SDLScreen, font, Info.c_str(), static_cast<int>(Info.size()), 42, 100, 0, TextColor);
    // The button rows are 30 pixels apart: the lines are spaced by what the
    // font's line skip leaves of 30, so each line stays on its row.
    WriteText(SDLScreen, font, CommandText, static_cast<int>(strlen(CommandText)), 33, 280,
              ButtonRowPitch - TTF_FontLineSkip(font), TextColor);
    if (Grid == 2) {
        SDL_Rect Backdrop = {350, 0, 400, 480};
        SDL_FillRect(SDLScreen, &Backdrop, SDL_MapRGB(SDLScreen->format, 255, 255, 255));
    }
    DrawFloor(WorldParts, SDLScreen);
    for (int k = 0; k < 6; k++) {
        SDL_Rect Source = {0, static_cast<Sint16>(40 * k), 40, 40};
        SDL_Rect Dest = {static_cast<Sint16>(33 + 40 * k), 230, 40, 40};
        SDL_BlitSurface(IMGBlocks, &Source, SDLScreen, &Dest);
    }
    const Sint16 Left = static_cast<Sint16>(33 + 40 * SelectedBlock);
    const Sint16 Right = static_cast<Sint16>(72 + 40 * SelectedBlock);
    boxRGBA(SDLScreen, Left, 226, Right, 228, 255, 255, 255, 255);
    boxRGBA(SDLScreen, Left, 272, Right, 274, 255, 255, 255, 255);
}

void DrawEditor(int SelectedBlock) {
    static CKeptPicture Layer;
    // Everything the layer shows goes into its key: the information text
    // whole (with what the last command said), the grid and the palette's
    // selection.
    char State[32];
    snprintf(State, sizeof(State), "|%d|%d|", Grid, SelectedBlock);
    const std::string Key = InfoText() + State + TextColorKey() + WallsKey();
    if (!Layer.Draw(SDLScreen, Key)) {
        DrawEditorLayer(SelectedBlock);
        Layer.Keep(SDLScreen, Key);
    }
    BoardView.Draw(*WorldParts, SDLScreen);
    if (Grid == 1 || Grid == 2) {
        SDL_Rect Dest = {350, 0, 0, 0};
        SDL_BlitSurface(IMGGrid, nullptr, SDLScreen, &Dest);
    }
}

}  // namespace

void LevelEditor() {
    CEffects* Effect = OpenFullScreenWipe();
    int SelectedBlock = 0;
    Asked = Question();
    // The title loads the pack afresh; a test run comes back to the edits
    // (and keeps the notice of how it went).
    if (PreviousGameState != GSGame) {
        Unsaved = false;
        ClearNotice();
    }
    while (GameState == GSLevelEditor) {
        MusicStep();
        SDL_Event Event;
        while (SDL_PollEvent(&Event)) {
            if (Event.type == SDL_QUIT) {
                GameState = GSQuit;
            } else if (Event.type == SDL_MOUSEBUTTONUP && Effect->Done) {
                const int Region = FindRegion(Event.button.x, Event.button.y);
                if (Region >= 0)
                    RunCommand(Regions[Region].Command, Event.button.x, Event.button.y,
                               SelectedBlock);
            } else if (Event.type == SDL_KEYDOWN) {
                // Escape is the return area, and like it waits for the wipe.
                if (Event.key.keysym.sym == SDLK_ESCAPE) {
                    if (Effect->Done) RunCommand(ECReturn, 0, 0, SelectedBlock);
                } else {
                    CommonKey(Event.key.keysym.sym, Effect->Done);
                }
            }
        }
        DrawEditor(SelectedBlock);
        Effect->DoEffect();
        Effect->Draw(SDLScreen);
        PresentFrame(SDLScreen, *Effect);
        WaitFrame(&Fpsman);
    }
    delete Effect;
}
