// The level editor: places parts on the field by mouse, sets each level's
// tilt budget, adds and deletes levels, writes, creates and deletes pack files
// and test-plays the open level on the game screen. Deleting a pack, and
// leaving with edits not saved, ask for a second click; a refused command
// says why in the information text.
#include <SDL_gfxPrimitives.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "audio.h"
#include "blend.h"
#include "boardview.h"
#include "box.h"
#include "drawcache.h"
#include "effects.h"
#include "functions.h"
#include "globals.h"
#include "hint.h"
#include "keyshelp.h"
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

// The commands, one for each region of the screen.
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
    ECPlay,
    ECCheck  // no region: the c key
};

// Where things are. The information text starts at (InfoTextX, InfoTextY),
// its first line the pack line; the palette's tiles stand side by side from
// (PaletteX, PaletteY), with a white bar above and below the chosen one; the
// command text starts at (CommandTextX, CommandTextY), one line on each row
// of buttons.
constexpr int InfoTextX = 42, InfoTextY = 100;
constexpr int PaletteX = 33, PaletteY = 230;
constexpr int PaletteTiles = 6;  // the five part types, then the eraser
constexpr int EraserTile = PaletteTiles - 1;
constexpr int SelectionBarGap = 2, SelectionBarHeight = 3;
constexpr int CommandTextX = 33, CommandTextY = 280;
// The buttons sit on the six lines of the command text, 30 pixels apart, in
// two columns.
constexpr int ButtonRowPitch = 30, ButtonHeight = 25, ButtonWidth = 115;
enum ButtonColumn { LeftColumn, RightColumn };
constexpr int ButtonColumnX[] = {30, 150};
constexpr int FieldWidth = NrOfCols * TileWidth, FieldHeight = NrOfRows * TileHeight;

constexpr HitRect Button(ButtonColumn Column, int Row) {
    return {ButtonColumnX[Column], ButtonColumnX[Column] + ButtonWidth - 1,
            CommandTextY + ButtonRowPitch * Row,
            CommandTextY + ButtonRowPitch * Row + ButtonHeight - 1};
}
constexpr HitRect FieldArea = {Xoffset, Xoffset + FieldWidth - 1, Yoffset,
                               Yoffset + FieldHeight - 1};
constexpr int PaletteWidth = PaletteTiles * TileWidth;
constexpr HitRect PaletteArea = {PaletteX, PaletteX + PaletteWidth - 1, PaletteY,
                                 PaletteY + TileHeight - 1};
constexpr HitRect PackLineArea = {40, 269, InfoTextY, 124};
constexpr HitRect Nowhere = {0, -1, 0, -1};  // a command only a key reaches

const char CommandText[] =
    "Next Level  Prev Level\nAdd Level   Del Level\nInc Moves   Dec Moves\nSave Pack   New "
    "Pack\nClear Level  Del Pack\nGrid            Play";

// The pack's name ends before the pack line's arrow; the other lines of the
// information text end a little inside its panel.
constexpr int PackNameWidth = 254 - InfoTextX;
constexpr int NoticeWidth = 282 - InfoTextX;

// The budget a level may be given, and how the field is shown (Grid): plain,
// the grid over the parts, or a white backdrop under them and the grid over.
constexpr int MinBudget = 1, MaxBudget = 100;
enum GridModes { GridPlain, GridOver, GridBackdrop, GridModeCount };
// New Pack is refused once this many packs are listed.
constexpr int MostPacksBeforeNew = MaxLevelPacks - 1;

// How long a reason or a question shows, and how long a question waits for
// its second click.
constexpr Uint32 NoticeMilliseconds = 2500;
constexpr Uint32 ConfirmMilliseconds = 2000;

// The built-in pack can be browsed but never changed.
bool PackEditable() {
    return strcmp(SelectedPackName(), "levels.dat") != 0;
}
bool LevelOpen() {
    return WorldParts->GetLevel() > 0;
}

// A pack that came with the game, in the installed levels folder (the
// built-in pack among them); the player's packs lie in the player's folder.
bool PackShipped() {
    return SelectedLevelPack < 0 || SelectedLevelPack >= InstalledLevelPacksCount ||
           !PlayersLevelPack[SelectedLevelPack];
}

// Why a command that needs a pack it may change, or an open level, or both,
// cannot run, or null when it can. A pack not read whole is never written
// nor deleted: what was not read would be lost.
const char* NoLevelReason = "No level here:\nAdd Level makes one";
const char* Unmet(bool NeedsWritablePack, bool NeedsLevel) {
    if (NeedsWritablePack) {
        if (const char* Unread = UnreadPackReason()) return Unread;
        if (!PackEditable()) return "The built-in pack\nis never changed";
    }
    if (NeedsLevel && !LevelOpen()) return NoLevelReason;
    return nullptr;
}

// What a command's action answers: the sound it ends with (the select
// sound, or none when it made its own), or why it was refused (the error
// sound, and the reason in the information text).
struct Answer {
    const char* Refusal;
    int Sound;
};
constexpr int NoSound = -1;
constexpr Answer Done = {nullptr, SND_Select};
constexpr Answer Quiet = {nullptr, NoSound};  // it said what it had to itself
constexpr Answer Refused(const char* Reason) {
    return {Reason, SND_Error};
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

// Edits not saved are thrown away only on a second click (or Escape), which
// the question names.
bool MayLeave(EditorCommand Command, const char* Question) {
    return !Unsaved || Confirmed(Command, Question);
}

void LoadSelectedPack() {
    WorldParts->LoadLevelPack(SelectedPackName(), LevelPackFolder(SelectedLevelPack));
    WorldParts->SetLevel(1);
    Unsaved = false;
}

// Makes the listed pack Name the selected one; when it is not listed, loads
// the pack the list selects, so that memory and the pack line stay in step.
void SelectPackNamed(const char* Name) {
    for (int i = 0; i < InstalledLevelPacksCount; i++) {
        if (strcmp(InstalledLevelPacks[i], Name) == 0) {
            SelectedLevelPack = i;
            return;
        }
    }
    LoadSelectedPack();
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

// The player's levels folder, made when it is missing; false when there is
// none and none can be made.
bool PlayersLevelsFolder() {
    return PlayerPath[0] != '\0' && MakeFolders(std::string(PlayerPath) + "levels");
}

// What a click runs: where it was (or that it was a key), and the palette's
// choice, which some commands read and one changes.
struct Click {
    int X, Y;
    int& SelectedBlock;
    bool ByKey;
};

// The commands' actions, in the order of EditorCommand. Each runs only once
// the needs its row in the table states are met.

Answer BackToTitle(Click& At) {
    if (!MayLeave(ECReturn, At.ByKey ? "Edits will be lost:\npress Escape again"
                                     : "Edits will be lost:\nclick Menu again"))
        return Quiet;
    ClearNotice();
    PreviousGameState = GameState;
    GameState = GSTitleScreen;
    return Done;
}

// A press and drag on the field paints every cell it passes: the stroke
// goes on from the last cell painted while a button is held.
struct Stroke {
    bool Painting = false;
    int Column = 0, Row = 0;
};
Stroke Drawn;

// Puts the chosen tile's part on a cell (the eraser only empties it).
void PaintCell(int Column, int Row, int SelectedBlock) {
    WorldParts->Remove(Column, Row);
    if (SelectedBlock < EraserTile) {
        // Tile k puts a part of type k + 1.
        CBox* Box = new CBox(Column, Row, SelectedBlock + 1);
        if (!WorldParts->Add(Box)) delete Box;  // a full list keeps nothing
    }
    Unsaved = true;
    PlayEffect(SND_LevelEditorSelect);
    Drawn = {true, Column, Row};
}

// A pack without levels has no field to edit: a click there only says so,
// without a sound (unless the pack is empty because it could not be read:
// that is refused as every edit). So the field checks its needs itself.
Answer PutOrErase(Click& At) {
    if (WorldParts->LevelCount <= 0 && UnreadPackReason() == nullptr) {
        ShowNotice(NoLevelReason, NoticeMilliseconds);
        return Quiet;
    }
    if (const char* Reason = Unmet(true, true)) return Refused(Reason);
    PaintCell((At.X - Xoffset) / TileWidth, (At.Y - Yoffset) / TileHeight, At.SelectedBlock);
    return Quiet;
}

Answer ChooseTile(Click& At) {
    At.SelectedBlock = (At.X - PaletteX) / TileWidth;
    return Done;
}

Answer NextPack(Click&) {
    if (!MayLeave(ECPackLine, "Edits will be lost:\nclick the pack again")) return Quiet;
    SelectedLevelPack++;
    if (SelectedLevelPack >= InstalledLevelPacksCount) SelectedLevelPack = 0;
    LoadSelectedPack();
    ClearNotice();
    return Done;
}

// Next Level and Prev Level store the board first in a pack that may be
// changed; either is refused only by the sound when the level stays.
Answer StepLevel(bool Forward) {
    const bool Changes =
        Forward ? WorldParts->GetLevel() < WorldParts->LevelCount : WorldParts->GetLevel() > 1;
    if (PackEditable()) WorldParts->SaveLevel();
    if (Forward)
        WorldParts->IncLevel();
    else
        WorldParts->DecLevel();
    if (Changes) return Done;
    if (!LevelOpen()) return Refused("The pack has no levels");
    return Refused(Forward ? "This is the last level" : "This is the first level");
}
Answer NextLevel(Click&) {
    return StepLevel(true);
}
Answer PrevLevel(Click&) {
    return StepLevel(false);
}

Answer AddLevel(Click&) {
    WorldParts->SaveLevel();
    const int Before = WorldParts->LevelCount;
    WorldParts->AddLevel();
    // A pack that is full takes no further level.
    if (WorldParts->LevelCount == Before) return Refused("The pack is full");
    Unsaved = true;
    return Done;
}

Answer DelLevel(Click&) {
    WorldParts->DelLevel();
    Unsaved = true;
    return Done;
}

// A step past the budget's limit in its direction is put back to the limit;
// that is a refusal, not an edit. (A budget above the limit loaded from a
// file steps down as any other.)
Answer ChangeBudget(int Step) {
    WorldParts->LevelMoves += Step;
    if (Step > 0 && WorldParts->LevelMoves > MaxBudget) {
        WorldParts->LevelMoves = MaxBudget;
        return Refused("100 tilts at most");
    }
    if (Step < 0 && WorldParts->LevelMoves < MinBudget) {
        WorldParts->LevelMoves = MinBudget;
        return Refused("1 tilt at least");
    }
    Unsaved = true;
    return Done;
}
Answer IncMoves(Click&) {
    return ChangeBudget(1);
}
Answer DecMoves(Click&) {
    return ChangeBudget(-1);
}

// Writes the pack where it lies. A pack that came with the game is never
// changed: it is saved as the player's copy, which then takes its place in
// the list.
bool WritePack() {
    WorldParts->SaveLevel();
    if (!PackShipped())
        return WorldParts->SaveLevelPack(SelectedPackName(), LevelPackFolder(SelectedLevelPack));
    if (!PlayersLevelsFolder()) return false;
    const std::string Name = SelectedPackName();
    if (!WorldParts->SaveLevelPack(Name.c_str(), PlayerPath)) return false;
    SearchForLevelPacks();
    SelectPackNamed(Name.c_str());
    return true;
}

// A failed save leaves the old file whole and says so.
Answer SavePack(Click&) {
    if (!WritePack()) return Refused("Cannot write this pack");
    Unsaved = false;
    ShowNotice("Pack saved", NoticeMilliseconds);
    return Done;
}

// Creates the first "my_levels%d.dat" that neither levels folder holds, as an
// empty file in the player's folder, then opens it. Nothing in memory changes
// unless the file was made.
Answer NewPack(Click&) {
    if (!MayLeave(ECNewPack, "Edits will be lost:\nclick New Pack again")) return Quiet;
    if (InstalledLevelPacksCount >= MostPacksBeforeNew) return Refused("No room for more packs");
    if (!PlayersLevelsFolder()) return Refused("Cannot create a new pack");
    char Name[PathLength];
    for (int n = 1;; n++) {
        snprintf(Name, sizeof(Name), "my_levels%d.dat", n);
        if (!PackNameTaken(Name)) break;
    }
    // An empty container writes the empty pack, so the open pack stays as it
    // is should the file not be created.
    std::unique_ptr<CWorldParts> Empty(new CWorldParts());
    if (!Empty->SaveLevelPack(Name, PlayerPath)) return Refused("Cannot create a new pack");
    WorldParts->NewLevelPack();
    Unsaved = false;
    SearchForLevelPacks();
    SelectPackNamed(Name);
    return Done;
}

// Clears the board only: the pack keeps the level until it is stored.
Answer ClearLevel(Click&) {
    WorldParts->RemoveAll();
    Unsaved = true;
    return Done;
}

// Deletes the pack's file where it lies; a player's pack that hid an
// installed one of its name lets that one show again. A pack that came with
// the game is never deleted.
Answer DelPack(Click&) {
    if (PackShipped()) return Refused("An installed pack\nis never deleted");
    if (!Confirmed(ECDelPack, "Click Del Pack again\nto delete")) return Quiet;
    const std::string Path =
        std::string(LevelPackFolder(SelectedLevelPack)) + "levels/" + SelectedPackName();
    if (remove(Path.c_str()) != 0) return Refused("Cannot delete this pack");
    if (HandheldBuild) sync();
    const std::string Said = "Deleted:\n" + FitText(font, SelectedPackName(), NoticeWidth);
    SearchForLevelPacks();
    LoadSelectedPack();
    ShowNotice(Said.c_str(), NoticeMilliseconds);
    return Done;
}

Answer NextGrid(Click&) {
    Grid = Grid + 1 >= GridModeCount ? GridPlain : Grid + 1;
    return Done;
}

// The test run on the game screen, of the level as it is stored now.
Answer Play(Click&) {
    if (WorldParts->LevelCount <= 0) return Refused("No level to play");
    if (!CanPlay(WorldParts)) return Refused("Nothing to clear:\nno colour has a pair");
    WorldParts->SaveLevel();
    ClearNotice();
    PreviousGameState = GameState;
    GameState = GSGame;
    return Done;
}

// The check's search gives up past these, well beyond what the shipped
// levels need; it runs once, on a key, so it may take longer than a frame.
constexpr long CheckMaxStates = 50 * HintMaxStates;
constexpr std::size_t CheckMaxBytes = std::size_t{128} << 20;

// Whether the level shown, as it stands, can be won within its budget.
Answer Check(Click&) {
    SearchLimit Limit;
    Limit.MaxStates = CheckMaxStates;
    Limit.MaxBytes = CheckMaxBytes;
    const int Budget = WorldParts->LevelMoves;
    const Solution Found = Solve(CellBytesOf(*WorldParts), Budget, Limit);
    auto Tilts = [](int N) { return N == 1 ? "tilt" : "tilts"; };
    char Said[64];
    const int Fewest = static_cast<int>(Found.Tilts.size());
    if (Found.Won)
        snprintf(Said, sizeof(Said), "Won in %d %s\n(budget %d)", Fewest, Tilts(Fewest), Budget);
    else if (Found.GaveUp)
        snprintf(Said, sizeof(Said), "Could not check:\ntoo many ways to try");
    else
        snprintf(Said, sizeof(Said), "No win within %d %s", Budget, Tilts(Budget));
    ShowNotice(Said, NoticeMilliseconds);
    return Done;
}

// Every command: its region, what it needs before it runs (a pack it may
// change: read whole and not the built-in one; and an open level), and what
// it does. The regions do not overlap.
struct EditorCommandRow {
    EditorCommand Command;
    HitRect Where;  // inclusive bounds
    bool NeedsWritablePack;
    bool NeedsLevel;
    Answer (*Run)(Click& At);
};
const EditorCommandRow Commands[] = {
    {ECReturn, ReturnArea, false, false, BackToTitle},
    {ECField, FieldArea, false, false, PutOrErase},  // it checks for itself
    {ECPalette, PaletteArea, true, true, ChooseTile},
    {ECPackLine, PackLineArea, false, false, NextPack},
    {ECNextLevel, Button(LeftColumn, 0), false, false, NextLevel},
    {ECPrevLevel, Button(RightColumn, 0), false, false, PrevLevel},
    {ECAddLevel, Button(LeftColumn, 1), true, false, AddLevel},
    {ECDelLevel, Button(RightColumn, 1), true, true, DelLevel},
    {ECIncMoves, Button(LeftColumn, 2), true, true, IncMoves},
    {ECDecMoves, Button(RightColumn, 2), true, true, DecMoves},
    {ECSavePack, Button(LeftColumn, 3), true, false, SavePack},
    {ECNewPack, Button(RightColumn, 3), false, false, NewPack},
    {ECClearLevel, Button(LeftColumn, 4), true, true, ClearLevel},
    {ECDelPack, Button(RightColumn, 4), true, false, DelPack},
    {ECGrid, Button(LeftColumn, 5), false, false, NextGrid},
    {ECPlay, Button(RightColumn, 5), true, false, Play},
    {ECCheck, Nowhere, false, true, Check},
};
constexpr int CommandCount = sizeof(Commands) / sizeof(Commands[0]);

// The row of the command whose region holds (X, Y), or null.
const EditorCommandRow* FindCommand(int X, int Y) {
    HitRect Rects[CommandCount];
    for (int i = 0; i < CommandCount; i++) Rects[i] = Commands[i].Where;
    const int Found = HitTest(Rects, X, Y);
    return Found >= 0 ? &Commands[Found] : nullptr;
}
const EditorCommandRow& RowOf(EditorCommand Command) {
    const EditorCommandRow* Row = &Commands[0];
    while (Row->Command != Command) Row++;
    return *Row;
}

void RunCommand(const EditorCommandRow& Row, int X, int Y, int& SelectedBlock, bool ByKey = false) {
    // What the last command said, and a question, stand only until the next
    // command.
    ClearNotice();
    if (Row.Command != Asked.Command) Asked = Question();
    const char* Reason = Unmet(Row.NeedsWritablePack, Row.NeedsLevel);
    Click At = {X, Y, SelectedBlock, ByKey};
    const Answer Result = Reason != nullptr ? Refused(Reason) : Row.Run(At);
    if (Result.Refusal != nullptr) {
        PlayEffect(SND_Error);
        ShowNotice(Result.Refusal, NoticeMilliseconds);
    } else if (Result.Sound != NoSound) {
        PlayEffect(Result.Sound);
    }
}

int TextWidth(const std::string& Line) {
    int W = 0, H = 0;
    return TTF_SizeText(font, Line.c_str(), &W, &H) == 0 ? W : 0;
}

// One line broken at spaces into lines no wider than Width pixels; a word
// wider than that keeps a line of its own. A line that fits stays as it is.
std::string WrapLine(const std::string& Line, int Width) {
    if (TextWidth(Line) <= Width) return Line;
    std::string Wrapped, Current;
    for (std::size_t Word = 0; Word <= Line.size();) {
        std::size_t Next = Line.find(' ', Word);
        if (Next == std::string::npos) Next = Line.size();
        const std::string Piece = Line.substr(Word, Next - Word);
        if (!Current.empty() && TextWidth(Current + ' ' + Piece) > Width) {
            Wrapped += Current + '\n';
            Current = Piece;
        } else {
            Current += (Current.empty() ? "" : " ") + Piece;
        }
        Word = Next + 1;
    }
    return Wrapped + Current;
}

// The information text: the pack's name cut to its box, the level, the
// budget and the grid. What a command said (two lines at most) stands in for
// the grid line, or for the budget and the grid lines, while it lasts; why a
// pack could not be read stands there the rest of the time.
std::string InfoText() {
    const std::string Pack = FitText(font, SelectedPackName(), PackNameWidth);
    std::string Notice = CurrentNotice();
    // The reason a pack cannot be read is wider than the panel.
    const char* Unread = UnreadPackReason();
    if (Unread != nullptr && (Notice.empty() || Notice == Unread))
        Notice = WrapLine(Unread, NoticeWidth);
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
    BlitSurface(IMGBackgroundLevelEditor, nullptr, SDLScreen, nullptr);
    const std::string Info = InfoText();
    WriteText(SDLScreen, font, Info.c_str(), static_cast<int>(Info.size()), InfoTextX, InfoTextY, 0,
              TextColor);
    // The button rows are ButtonRowPitch apart: the lines are spaced by what
    // the font's line skip leaves of it, so each line stays on its row.
    WriteText(SDLScreen, font, CommandText, static_cast<int>(strlen(CommandText)), CommandTextX,
              CommandTextY, ButtonRowPitch - TTF_FontLineSkip(font), TextColor);
    if (Grid == GridBackdrop) {
        SDL_Rect Backdrop = {Xoffset, Yoffset, FieldWidth, FieldHeight};
        SDL_FillRect(SDLScreen, &Backdrop, SDL_MapRGB(SDLScreen->format, 255, 255, 255));
    }
    DrawFloor(WorldParts, SDLScreen);
    // Tile k shows column 0 of the block sheet's row k.
    for (int k = 0; k < PaletteTiles; k++) {
        SDL_Rect Source = {0, static_cast<Sint16>(TileHeight * k), TileWidth, TileHeight};
        SDL_Rect Dest = {static_cast<Sint16>(PaletteX + TileWidth * k), PaletteY, TileWidth,
                         TileHeight};
        BlitSurface(IMGBlocks, &Source, SDLScreen, &Dest);
    }
    const Sint16 Left = static_cast<Sint16>(PaletteX + TileWidth * SelectedBlock);
    const Sint16 Right = static_cast<Sint16>(Left + TileWidth - 1);
    const Sint16 AboveBottom = PaletteY - SelectionBarGap;
    const Sint16 BelowTop = PaletteY + TileHeight + SelectionBarGap;
    boxRGBA(SDLScreen, Left, AboveBottom - SelectionBarHeight + 1, Right, AboveBottom, 255, 255,
            255, 255);
    boxRGBA(SDLScreen, Left, BelowTop, Right, BelowTop + SelectionBarHeight - 1, 255, 255, 255,
            255);
}

CKeysBox EditorKeys(screenkeys::Editor, false);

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
    if (Grid == GridOver || Grid == GridBackdrop) {
        SDL_Rect Dest = {Xoffset, Yoffset, 0, 0};
        BlitSurface(IMGGrid, nullptr, SDLScreen, &Dest);
    }
    EditorKeys.Draw(SDLScreen);
}

// Goes on with the stroke to the cell under (X, Y), painting every cell on
// the way from the last one painted, even when the pointer jumped.
void StrokeTo(int X, int Y, int SelectedBlock) {
    if (!Drawn.Painting || HitTest(&FieldArea, 1, X, Y) < 0) return;
    const int Column = (X - Xoffset) / TileWidth, Row = (Y - Yoffset) / TileHeight;
    const int FromColumn = Drawn.Column, FromRow = Drawn.Row;
    const int Steps = std::max(std::abs(Column - FromColumn), std::abs(Row - FromRow));
    for (int Step = 1; Step <= Steps; Step++) {
        const double Part = static_cast<double>(Step) / Steps;
        PaintCell(FromColumn + static_cast<int>(std::lround((Column - FromColumn) * Part)),
                  FromRow + static_cast<int>(std::lround((Row - FromRow) * Part)), SelectedBlock);
    }
}

// A press on the field runs the field's command and may start a stroke; its
// release ends it and runs nothing more. Any other release runs the command
// of its region. Nothing is taken while the opening wipe runs (but the
// volume keys).
bool PressedOnField = false;
void TakeEvent(const SDL_Event& Event, bool Ready, int& SelectedBlock) {
    if (EditorKeys.Take(Event)) return;
    if (Event.type == SDL_QUIT) {
        GameState = GSQuit;
    } else if (Event.type == SDL_MOUSEBUTTONDOWN && Ready) {
        Drawn.Painting = false;
        PressedOnField = HitTest(&FieldArea, 1, Event.button.x, Event.button.y) >= 0;
        if (PressedOnField)
            RunCommand(RowOf(ECField), Event.button.x, Event.button.y, SelectedBlock);
    } else if (Event.type == SDL_MOUSEMOTION && Event.motion.state != 0) {
        StrokeTo(Event.motion.x, Event.motion.y, SelectedBlock);
    } else if (Event.type == SDL_MOUSEBUTTONUP && Ready) {
        const EditorCommandRow* Row = FindCommand(Event.button.x, Event.button.y);
        if (!PressedOnField && Row != nullptr)
            RunCommand(*Row, Event.button.x, Event.button.y, SelectedBlock);
        PressedOnField = false;
        Drawn.Painting = false;
    } else if (Event.type == SDL_KEYDOWN) {
        // Escape is the return area, and like it waits for the wipe; c checks
        // the level shown.
        const SDLKey Key = Event.key.keysym.sym;
        if (Key == SDLK_ESCAPE || Key == SDLK_c) {
            if (Ready)
                RunCommand(RowOf(Key == SDLK_c ? ECCheck : ECReturn), 0, 0, SelectedBlock, true);
        } else {
            CommonKey(Key, Ready);
        }
    }
}

}  // namespace

void LevelEditor() {
    CEffects* Effect = OpenFullScreenWipe();
    int SelectedBlock = 0;
    Asked = Question();
    Drawn = Stroke();
    PressedOnField = false;
    // The title loads the pack afresh; a test run comes back to the edits
    // (and keeps the notice of how it went).
    if (PreviousGameState != GSGame) {
        Unsaved = false;
        ClearNotice();
    }
    while (GameState == GSLevelEditor) {
        MusicStep();
        SDL_Event Event;
        while (PollScreenEvent(&Event)) TakeEvent(Event, Effect->Done, SelectedBlock);
        DrawEditor(SelectedBlock);
        Effect->DoEffect();
        Effect->Draw(SDLScreen);
        PresentFrame(SDLScreen, *Effect);
        WaitFrame(&Fpsman);
    }
    EditorKeys.Hide();
    delete Effect;
}
