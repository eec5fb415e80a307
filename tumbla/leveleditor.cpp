// The level editor: places parts on the field by mouse, sets each level's
// tilt budget, adds and deletes levels, writes, creates and deletes pack files
// and test-plays the open level on the game screen.
#include <SDL_gfxPrimitives.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "audio.h"
#include "drawcache.h"
#include "box.h"
#include "effects.h"
#include "functions.h"
#include "globals.h"
#include "levelpacklist.h"
#include "playerdata.h"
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

const char* SelectedPackName() {
    return InstalledLevelPacks[SelectedLevelPack];
}
// The built-in pack can be browsed but never changed.
bool PackEditable() {
    return strcmp(SelectedPackName(), "levels.dat") != 0;
}
bool LevelOpen() {
    return WorldParts->GetLevel() > 0;
}

void Accept(bool Accepted) {
    PlayEffect(Accepted ? SND_Select : SND_Error);
}

// Why a pack file could not be made, written or deleted. The installed packs
// belong to the system once the game is installed: the player's own packs
// live in the player's folder, where New Pack puts them.
enum PackRefusals { PRNone, PRCannotCreate, PRCannotWrite, PRCannotDelete };

const char* RefusalText(PackRefusals Refusal) {
    switch (Refusal) {
        case PRCannotCreate:
            return "Cannot create a new pack";
        case PRCannotWrite:
            return "Cannot write this pack";
        case PRCannotDelete:
            return "Cannot delete this pack";
        case PRNone:
            break;
    }
    return "";
}

// The refusal shown in the information text until the next command.
PackRefusals ShownRefusal = PRNone;

void Refuse(PackRefusals Refusal) {
    ShownRefusal = Refusal;
    PlayEffect(SND_Error);
}

void LoadSelectedPack() {
    WorldParts->LoadLevelPack(SelectedPackName(), LevelPackFolder(SelectedLevelPack));
    WorldParts->SetLevel(1);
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
    if (!PackEditable() || !LevelOpen()) {
        PlayEffect(SND_Error);
        return;
    }
    const int Column = (X - Xoffset) / TileWidth;
    const int Row = Y / TileHeight;
    WorldParts->Remove(Column, Row);
    if (SelectedBlock <= 4) {
        CBox* Box = new CBox(Column, Row, WorldParts->GetAssignedImage(), SelectedBlock + 1);
        if (!WorldParts->Add(Box)) delete Box;  // a full list keeps nothing
    }
    PlayEffect(SND_LevelEditorSelect);
}

// Creates the first "my_levels%d.dat" that neither levels folder holds, as an
// empty file in the player's folder, then opens it. Nothing in memory changes
// unless the file was made.
void NewPack() {
    if (InstalledLevelPacksCount + 1 > 199) {
        PlayEffect(SND_Error);
        return;
    }
    if (PlayerPath[0] == '\0' || !MakeFolders(std::string(PlayerPath) + "levels")) {
        Refuse(PRCannotCreate);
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
        Refuse(PRCannotCreate);
        return;
    }
    WorldParts->NewLevelPack();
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
    if (!PackEditable()) {
        PlayEffect(SND_Error);
        return;
    }
    const std::string Path =
        std::string(LevelPackFolder(SelectedLevelPack)) + "levels/" + SelectedPackName();
    if (remove(Path.c_str()) != 0) {
        Refuse(PRCannotDelete);
        return;
    }
    if (HandheldBuild) sync();
    SearchForLevelPacks();
    LoadSelectedPack();
    PlayEffect(SND_Select);
}

void RunCommand(EditorCommand Command, int X, int Y, int& SelectedBlock) {
    ShownRefusal = PRNone;
    const bool Editable = PackEditable();
    const bool Editing = Editable && LevelOpen();
    switch (Command) {
        case ECReturn:
            PlayEffect(SND_Select);
            PreviousGameState = GameState;
            GameState = GSTitleScreen;
            break;
        case ECField:
            PutOrErase(X, Y, SelectedBlock);
            break;
        case ECPalette:
            if (Editing) SelectedBlock = (X - 33) / 40;
            Accept(Editing);
            break;
        case ECPackLine:
            SelectedLevelPack++;
            if (SelectedLevelPack >= InstalledLevelPacksCount) SelectedLevelPack = 0;
            LoadSelectedPack();
            PlayEffect(SND_Select);
            break;
        case ECNextLevel: {
            const bool Changes = WorldParts->GetLevel() < WorldParts->LevelCount;
            if (Editable) WorldParts->SaveLevel();
            WorldParts->IncLevel();
            Accept(Changes);
            break;
        }
        case ECPrevLevel: {
            const bool Changes = WorldParts->GetLevel() > 1;
            if (Editable) WorldParts->SaveLevel();
            WorldParts->DecLevel();
            Accept(Changes);
            break;
        }
        case ECAddLevel:
            if (Editable) {
                WorldParts->SaveLevel();
                const int Before = WorldParts->LevelCount;
                WorldParts->AddLevel();
                // A pack that is full takes no further level.
                Accept(WorldParts->LevelCount > Before);
            } else {
                Accept(false);
            }
            break;
        case ECDelLevel:
            if (Editing) WorldParts->DelLevel();
            Accept(Editing);
            break;
        case ECIncMoves:
            if (!Editing) {
                Accept(false);
            } else if (++WorldParts->LevelMoves > 100) {
                WorldParts->LevelMoves = 100;
                Accept(false);
            } else {
                Accept(true);
            }
            break;
        case ECDecMoves:
            if (!Editing) {
                Accept(false);
            } else if (--WorldParts->LevelMoves <= 0) {
                WorldParts->LevelMoves = 1;
                Accept(false);
            } else {
                Accept(true);
            }
            break;
        case ECSavePack:
            if (Editable) {
                WorldParts->SaveLevel();
                // A failed save leaves the old file whole and says so.
                if (WorldParts->SaveLevelPack(SelectedPackName(), LevelPackFolder(SelectedLevelPack)))
                    PlayEffect(SND_Select);
                else
                    Refuse(PRCannotWrite);
            } else {
                Accept(false);
            }
            break;
        case ECNewPack:
            NewPack();
            break;
        case ECClearLevel:
            if (Editing) WorldParts->RemoveAll();
            Accept(Editing);
            break;
        case ECDelPack:
            DelPack();
            break;
        case ECGrid:
            Grid = Grid >= 2 ? 0 : Grid + 1;
            PlayEffect(SND_Select);
            break;
        case ECPlay: {
            const bool Playable = Editable && WorldParts->LevelCount > 0 && CanPlay(WorldParts);
            if (Playable) {
                WorldParts->SaveLevel();
                PreviousGameState = GameState;
                GameState = GSGame;
            }
            Accept(Playable);
            break;
        }
    }
}

// Everything under the parts: the background, the texts, the floor, the
// palette with its selection bars. It is kept whole while none of it
// changes; the palette lies left of the field, so drawing it before the parts
// instead of after changes no pixel.
void DrawEditorLayer(int SelectedBlock) {
    SDL_BlitSurface(IMGBackgroundLevelEditor, nullptr, SDLScreen, nullptr);
    char Info[PathLength + 100];
    // A refusal takes the place of the grid line until the next command: the
    // panel holds four lines.
    char Last[64];
    if (ShownRefusal != PRNone)
        snprintf(Last, sizeof(Last), "%s", RefusalText(ShownRefusal));
    else
        snprintf(Last, sizeof(Last), "Grid: %d", Grid);
    snprintf(Info, sizeof(Info), "%s\nLevel Number: %d/%d\nMoves: %d\n%s\n", SelectedPackName(),
             WorldParts->GetLevel(), WorldParts->LevelCount, WorldParts->LevelMoves, Last);
    WriteText(SDLScreen, font, Info, static_cast<int>(strlen(Info)), 42, 100, 0, TextColor);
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
    char State[PathLength + 100];
    // Everything the layer shows goes into its key, the refusal in the grid
    // line's place too.
    snprintf(State, sizeof(State), "%s|%d/%d|%d|%d|%d|%d", SelectedPackName(),
             WorldParts->GetLevel(), WorldParts->LevelCount, WorldParts->LevelMoves, Grid,
             SelectedBlock, static_cast<int>(ShownRefusal));
    const std::string Key = State + TextColorKey() + WallsKey();
    if (!Layer.Draw(SDLScreen, Key)) {
        DrawEditorLayer(SelectedBlock);
        Layer.Keep(SDLScreen, Key);
    }
    WorldParts->Draw(SDLScreen);
    if (Grid == 1 || Grid == 2) {
        SDL_Rect Dest = {350, 0, 0, 0};
        SDL_BlitSurface(IMGGrid, nullptr, SDLScreen, &Dest);
    }
}

}  // namespace

const char* LevelEditorRefusal() {
    return RefusalText(ShownRefusal);
}

void LevelEditor() {
    CEffects* Effect = OpenFullScreenWipe();
    int SelectedBlock = 0;
    ShownRefusal = PRNone;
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
                CommonKey(Event.key.keysym.sym, Effect->Done);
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
