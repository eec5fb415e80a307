// The levels at a glance: a page of small boards of the chosen pack, with the
// fewest tilts (worked out a slice of search a frame while the screen is
// open, level after level) and the player's marks;
// the pads and Page Up/Down turn the pages, a click or Return on a reached
// level starts it.
#include "overview.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio.h"
#include "blend.h"
#include "drawcache.h"
#include "effects.h"
#include "functions.h"
#include "globals.h"
#include "hint.h"
#include "keyshelp.h"
#include "levelpacklist.h"
#include "playerprogress.h"
#include "screencommon.h"
#include "screens.h"
#include "seams.h"
#include "solver.h"
#include "worldparts.h"

namespace {

// The fewest tilts ------------------------------------------------------------

// A search may take this much memory for its boards; a level that needs more
// is shown as too large to know.
constexpr std::size_t FewestMaxBytes = std::size_t{256} << 20;

SearchLimit FewestLimit() {
    SearchLimit Limit;
    Limit.MaxBytes = FewestMaxBytes;
    Limit.InSlices = true;
    return Limit;
}

int AnswerOf(const Solution& Found) {
    if (Found.Won) return static_cast<int>(Found.Tilts.size());
    return Found.GaveUp ? FewestGaveUp : FewestNoWin;
}

// The fewest tilts of the pack begun last, worked out a frame's slice at a
// time, level by level; what was found for a pack is kept for the run, keyed
// by the pack's name and levels. Only the level in progress holds a search:
// it waits, as it is, while no frame asks for more, and is dropped when
// another pack is begun.
class CFewestWorker {
public:
    void Begin(const std::string& Key, std::vector<LevelJob> Jobs) {
        if (Key == Current_) return;
        Current_ = Key;
        RetireSearch(std::move(Search_));
        Entry& E = Packs_[Key];
        if (E.Answers.empty()) {
            E.Answers.assign(Jobs.size(), FewestUnknown);
            E.Jobs = std::move(Jobs);
        }
    }

    int Answer(int Level) const {
        const auto Found = Packs_.find(Current_);
        if (Found == Packs_.end() || Level < 1 ||
            Level > static_cast<int>(Found->second.Answers.size()))
            return FewestUnknown;
        return Found->second.Answers[Level - 1];
    }

    // Tries at most Boards more boards in a timed slice, on the first level
    // not known and, once it is, on the next; true when every level is known.
    bool Step(long Boards) {
        Tried_ = 0;
        // What is given back of searches retired counts in the slice's time.
        const SliceOver Over = TimedSlice();
        ReleaseRetired();
        const auto Found = Packs_.find(Current_);
        if (Found == Packs_.end()) return true;
        Entry& E = Found->second;
        for (int Index = NextOf(E); Index >= 0; Index = NextOf(E)) {
            if (Tried_ >= Boards || (Tried_ > 0 && Over())) return false;
            if (!Search_ || Level_ != Index) {
                RetireSearch(std::move(Search_));
                Search_.reset(
                    new CSolveRun(E.Jobs[Index].Board, E.Jobs[Index].Budget, FewestLimit()));
                Level_ = Index;
            }
            const long Before = Search_->BoardsTried();
            const bool Known = Search_->Run(Boards - Tried_, Over);
            Tried_ += Search_->BoardsTried() - Before;
            if (!Known) return false;
            E.Answers[Index] = AnswerOf(Search_->Answer());
            RetireSearch(std::move(Search_));
        }
        return true;
    }

    long LastSlice() const { return Tried_; }

private:
    struct Entry {
        std::vector<LevelJob> Jobs;
        std::vector<int> Answers;
    };

    // The first level of E not worked out yet, or -1.
    static int NextOf(const Entry& E) {
        for (std::size_t i = 0; i < E.Answers.size(); i++)
            if (E.Answers[i] == FewestUnknown) return static_cast<int>(i);
        return -1;
    }

    std::map<std::string, Entry> Packs_;
    std::string Current_;
    std::unique_ptr<CSolveRun> Search_;  // for level Level_ (from 0) of Current_
    int Level_ = -1;
    long Tried_ = 0;
};

CFewestWorker& Worker() {
    static CFewestWorker Instance;
    return Instance;
}

// Every level of the pack WorldParts holds, as the board starts it; the
// board is left empty.
std::vector<LevelJob> PackLevels() {
    std::vector<LevelJob> Levels;
    for (int Level = 1; Level <= WorldParts->LevelCount; Level++) {
        WorldParts->SetLevel(Level);
        Levels.push_back({CellBytesOf(*WorldParts), WorldParts->LevelMoves});
    }
    WorldParts->SetLevel(0);
    return Levels;
}

}  // namespace

void BeginFewestTilts(const std::string& Pack) {
    BeginFewestTilts(Pack, PackLevels());
}

void BeginFewestTilts(const std::string& Pack, const std::vector<LevelJob>& Levels) {
    std::string Key = Pack;
    for (const LevelJob& Level : Levels) {
        Key += '\n' + std::to_string(Level.Budget) + ':';
        Key.append(Level.Board.begin(), Level.Board.end());
    }
    Worker().Begin(Key, Levels);
}

int FewestTilts(int Level) {
    return Worker().Answer(Level);
}

LevelMark MarkOf(int Level, int Count) {
    const std::string Pack = SelectedPackName();
    LevelMark M;
    M.Best = Progress.BestTilts(Pack, Level);
    M.Cleared = Level <= Progress.For(Pack).Cleared || M.Best > 0;
    M.Locked = Level > Progress.HighestStart(Pack, Count);
    M.Fewest = FewestTilts(Level);
    return M;
}

bool StepFewestTilts() {
    return Worker().Step(FewestSliceBoards);
}

long LastFewestSlice() {
    return Worker().LastSlice();
}

namespace {

// The screen ----------------------------------------------------------------

// The pages: four columns of five levels on the board's side of the screen.
constexpr int Columns = 4, Rows = 5, PerPage = Columns * Rows;
constexpr int GridLeft = 350, GridTop = 0, TileW = 100, TileH = 96;
// The small boards: a cell of four pixels, with the tile's texts beside and
// under them.
constexpr int Cell = 4;
constexpr int ThumbX = 6, ThumbY = 6;
constexpr int SmallFontSize = 14;

struct OverviewState {
    int Count = 0;    // the pack's levels
    int Reached = 1;  // the highest level that may be started
    int Cursor = 0;   // the chosen level, from 0
    std::vector<LevelJob> Levels;
    TTF_Font* Small = nullptr;
};

int PageOf(int Index) {
    return Index / PerPage;
}
int Pages(const OverviewState& S) {
    return (S.Count + PerPage - 1) / PerPage;
}

// The level (from 0) whose tile holds (X, Y) on the cursor's page, or -1.
int TileAt(const OverviewState& S, int X, int Y) {
    if (X < GridLeft || X >= GridLeft + Columns * TileW || Y < GridTop ||
        Y >= GridTop + Rows * TileH)
        return -1;
    const int Index =
        PageOf(S.Cursor) * PerPage + (Y - GridTop) / TileH * Columns + (X - GridLeft) / TileW;
    return Index < S.Count ? Index : -1;
}

void TurnPage(OverviewState& S, int Step) {
    const int Page = PageOf(S.Cursor) + Step;
    if (Page < 0 || Page >= Pages(S)) {
        PlayEffect(SND_Error);
        return;
    }
    S.Cursor = Page * PerPage;
    PlayEffect(SND_Select);
}

void MoveCursor(OverviewState& S, int Step) {
    const int Next = S.Cursor + Step;
    if (Next < 0 || Next >= S.Count) {
        PlayEffect(SND_Error);
        return;
    }
    S.Cursor = Next;
}

// A reached level starts a game as the title's Play does; a locked one is
// refused.
void StartLevel(const OverviewState& S, int Index) {
    const int Level = Index + 1;
    if (Level > S.Reached) {
        PlayEffect(SND_Error);
        char Text[64];
        snprintf(Text, sizeof Text, "Level %d is locked", Level);
        ShowNotice(Text, 2000);
        return;
    }
    PlayEffect(SND_Select);
    WorldParts->SetLevel(Level);
    Retries = 5;
    Score = 0;
    // The game opens as it does from the title, whose menu this screen is.
    PreviousGameState = GSTitleScreen;
    GameState = GSGame;
}

void BackToTitle() {
    PreviousGameState = GameState;
    GameState = GSTitleScreen;
}

void OnKey(OverviewState& S, SDLKey Key) {
    switch (Key) {
        case SDLK_ESCAPE:
            BackToTitle();
            break;
        case SDLK_LEFT:
            MoveCursor(S, -1);
            break;
        case SDLK_RIGHT:
            MoveCursor(S, 1);
            break;
        case SDLK_UP:
            MoveCursor(S, -Columns);
            break;
        case SDLK_DOWN:
            MoveCursor(S, Columns);
            break;
        case SDLK_PAGEUP:
            TurnPage(S, -1);
            break;
        case SDLK_PAGEDOWN:
            TurnPage(S, 1);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            StartLevel(S, S.Cursor);
            break;
        default:
            CommonKey(Key, true);
            break;
    }
}

void OnClick(OverviewState& S, int X, int Y) {
    if (InReturnArea(X, Y)) {
        BackToTitle();
        return;
    }
    const int Tile = TileAt(S, X, Y);
    if (Tile >= 0) {
        S.Cursor = Tile;
        StartLevel(S, Tile);
        return;
    }
    // The pads turn the pages: up and left back, down and right on.
    const int Pad = GetMouseSelection(X, Y);
    if (Pad == MUp || Pad == MLeft) TurnPage(S, -1);
    if (Pad == MDown || Pad == MRight) TurnPage(S, 1);
}

// Drawing ------------------------------------------------------------------

// The average colour of each kind of block's picture (1-5) in the skin, the
// colour its cells take on the small boards.
struct Palette {
    Uint32 Kind[IDWall + 1] = {};
    Uint32 Floor = 0, Tile = 0, Locked = 0;
};

Uint32 AverageOf(SDL_Surface* Picture, int Left, int Top, int W, int H) {
    unsigned long R = 0, G = 0, B = 0, N = 0;
    if (SDL_LockSurface(Picture) != 0) return SDL_MapRGB(SDLScreen->format, 0, 0, 0);
    for (int Y = Top; Y < Top + H && Y < Picture->h; Y++)
        for (int X = Left; X < Left + W && X < Picture->w; X++) {
            Uint8 r, g, b;
            SDL_GetRGB(SDL_GetPixel(Picture, X, Y), Picture->format, &r, &g, &b);
            // Only the bits the format holds: SDL builds differ in what they
            // fill the rest with.
            const SDL_PixelFormat* F = Picture->format;
            R += r >> F->Rloss << F->Rloss;
            G += g >> F->Gloss << F->Gloss;
            B += b >> F->Bloss << F->Bloss;
            N++;
        }
    SDL_UnlockSurface(Picture);
    if (N == 0) N = 1;
    return SDL_MapRGB(SDLScreen->format, static_cast<Uint8>(R / N), static_cast<Uint8>(G / N),
                      static_cast<Uint8>(B / N));
}

Palette SkinPalette() {
    Palette P;
    for (int Kind = IDBox1; Kind <= IDWall; Kind++)
        P.Kind[Kind] = AverageOf(IMGBlocks, 0, (Kind - 1) * TileHeight, TileWidth, TileHeight);
    // The board's backdrop, and the panel of the game's status text, as the
    // screen holds them once the background is drawn.
    P.Floor = AverageOf(SDLScreen, 352, 2, TileWidth - 4, TileHeight - 4);
    P.Tile = AverageOf(SDLScreen, 40, 110, 200, 80);
    Uint8 r, g, b, fr, fg, fb;
    SDL_GetRGB(P.Tile, SDLScreen->format, &r, &g, &b);
    SDL_GetRGB(P.Floor, SDLScreen->format, &fr, &fg, &fb);
    P.Locked = SDL_MapRGB(SDLScreen->format, static_cast<Uint8>((r + fr) / 2),
                          static_cast<Uint8>((g + fg) / 2), static_cast<Uint8>((b + fb) / 2));
    return P;
}

void Fill(int X, int Y, int W, int H, Uint32 Colour) {
    SDL_Rect R = {static_cast<Sint16>(X), static_cast<Sint16>(Y), static_cast<Uint16>(W),
                  static_cast<Uint16>(H)};
    SDL_FillRect(SDLScreen, &R, Colour);
}

void DrawSmallBoard(const Palette& P, const CellBytes& Board, int X, int Y, bool Locked) {
    Fill(X, Y, NrOfCols * Cell, NrOfRows * Cell, Locked ? P.Locked : P.Floor);
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++) {
            const int Kind = Board[Row * NrOfCols + Column];
            if (Kind < IDBox1 || Kind > IDWall) continue;
            Fill(X + Column * Cell, Y + Row * Cell, Cell, Cell, P.Kind[Kind]);
        }
    // A locked board is veiled by half of the tile's colour.
    if (!Locked) return;
    Uint8 r, g, b;
    SDL_GetRGB(P.Locked, SDLScreen->format, &r, &g, &b);
    boxRGBA(SDLScreen, X, Y, X + NrOfCols * Cell - 1, Y + NrOfRows * Cell - 1, r, g, b, 160);
}

std::string FewestText(int Fewest) {
    if (Fewest == FewestUnknown) return "fewest ...";
    if (Fewest == FewestNoWin) return "no win";
    if (Fewest == FewestGaveUp) return "fewest ?";
    return "fewest " + std::to_string(Fewest);
}

// What a level's tile says: its number, whether it is cleared, its fewest
// tilts and the player's best (or that it is locked).
struct TileTexts {
    std::string Number, Mark, Fewest, Best;
    bool Locked = false;
};

TileTexts TextsOf(const OverviewState& S, int Level) {
    const LevelMark M = MarkOf(Level, S.Count);
    TileTexts T;
    T.Number = std::to_string(Level);
    T.Mark = M.Cleared ? "done" : "";
    T.Fewest = FewestText(M.Fewest);
    T.Locked = M.Locked;
    if (M.Locked)
        T.Best = "locked";
    else
        T.Best = M.Best > 0 ? "best " + std::to_string(M.Best) : "best -";
    return T;
}

void DrawTile(const OverviewState& S, const Palette& P, int Index, const TileTexts& T) {
    const int Slot = Index % PerPage;
    const int X = GridLeft + Slot % Columns * TileW, Y = GridTop + Slot / Columns * TileH;
    const bool Locked = T.Locked;
    Fill(X + 2, Y + 2, TileW - 4, TileH - 4, Locked ? P.Locked : P.Tile);
    if (Index == S.Cursor)
        for (int i = 0; i < 3; i++)
            rectangleRGBA(SDLScreen, X + 2 + i, Y + 2 + i, X + TileW - 3 - i, Y + TileH - 3 - i,
                          TextColor.r, TextColor.g, TextColor.b, 255);
    DrawSmallBoard(P, S.Levels[Index].Board, X + ThumbX, Y + ThumbY, Locked);
    const int TextX = X + ThumbX + NrOfCols * Cell + 6;
    WriteTextAt(SDLScreen, font, T.Number.c_str(), TextX, Y + 4, TextColor);
    if (!T.Mark.empty()) WriteTextAt(SDLScreen, S.Small, T.Mark.c_str(), TextX, Y + 30, TextColor);
    const int LinesY = Y + ThumbY + NrOfRows * Cell + 2;
    WriteTextAt(SDLScreen, S.Small, T.Fewest.c_str(), X + ThumbX, LinesY, TextColor);
    WriteTextAt(SDLScreen, S.Small, T.Best.c_str(), X + ThumbX, LinesY + 17, TextColor);
}

// The panel under the Menu button: the pack, what is cleared, the best score
// and the page, or the notice while it lasts.
std::string PanelText(const OverviewState& S) {
    const PackProgress Pack = Progress.For(SelectedPackName());
    const int Cleared = Pack.Cleared < S.Count ? Pack.Cleared : S.Count;
    char Lines[160];
    snprintf(Lines, sizeof Lines, "\nCleared %d of %d\nBest score %d\n", Cleared, S.Count,
             Pack.Best);
    const char* Notice = CurrentNotice();
    char Page[48];
    snprintf(Page, sizeof Page, "Page %d of %d", PageOf(S.Cursor) + 1, Pages(S));
    return FitText(font, SelectedPackName(), 244) + Lines + (Notice[0] != '\0' ? Notice : Page);
}

void DrawPage(const OverviewState& S, const std::vector<TileTexts>& Texts,
              const std::string& Panel) {
    BlitSurface(IMGBackground, nullptr, SDLScreen, nullptr);
    const Palette P = SkinPalette();
    DrawArrows(SDLScreen, -1);
    WriteText(SDLScreen, font, Panel.c_str(), static_cast<int>(Panel.size()), 32, 96, 0, TextColor);
    const int First = PageOf(S.Cursor) * PerPage;
    for (std::size_t i = 0; i < Texts.size(); i++)
        DrawTile(S, P, First + static_cast<int>(i), Texts[i]);
}

CKeysBox OverviewKeys(screenkeys::Overview, false);

// The page, kept whole while its texts stay, and the keys box over it.
void DrawFrame(const OverviewState& S) {
    std::vector<TileTexts> Texts;
    const int First = PageOf(S.Cursor) * PerPage;
    std::string Key = PanelText(S);
    for (int i = First; i < First + PerPage && i < S.Count; i++) {
        Texts.push_back(TextsOf(S, i + 1));
        const TileTexts& T = Texts.back();
        Key += '|' + T.Mark + T.Fewest + T.Best;
    }
    Key += "|" + std::to_string(S.Cursor) + TextColorKey() + SkinName;
    static CKeptPicture Kept;
    if (!Kept.Draw(SDLScreen, Key)) {
        DrawPage(S, Texts, PanelText(S));
        Kept.Keep(SDLScreen, Key);
    }
    OverviewKeys.Draw(SDLScreen);
}

OverviewState OpenOverview() {
    OverviewState S;
    WorldParts->LoadLevelPack(InstalledLevelPacks[SelectedLevelPack],
                              LevelPackFolder(SelectedLevelPack));
    S.Levels = PackLevels();
    S.Count = static_cast<int>(S.Levels.size());
    S.Reached = Progress.HighestStart(SelectedPackName(), S.Count);
    S.Cursor = S.Count > 0 ? S.Reached - 1 : 0;
    char Path[PathLength + 32];
    snprintf(Path, sizeof Path, "%sdata/font.ttf", StartPath);
    S.Small = TTF_OpenFont(Path, SmallFontSize);
    if (S.Small == nullptr) S.Small = font;
    BeginFewestTilts(SelectedPackName(), S.Levels);
    return S;
}

void CloseOverview(OverviewState& S) {
    if (S.Small == font) return;
    DropKeptDrawings();  // lines kept in the small font
    TTF_CloseFont(S.Small);
}

}  // namespace

void LevelOverview() {
    Movement = MNone;
    OverviewState S = OpenOverview();
    CEffects* Effect = OpenFullScreenWipe();
    ClearNotice();
    while (GameState == GSStageSelect) {
        MusicStep();
        SDL_Event Event;
        while (SDL_PollEvent(&Event) && GameState == GSStageSelect) {
            if (OverviewKeys.Take(Event)) continue;
            if (Event.type == SDL_QUIT)
                GameState = GSQuit;
            else if (Event.type == SDL_MOUSEBUTTONUP)
                OnClick(S, Event.button.x, Event.button.y);
            else if (Event.type == SDL_KEYDOWN)
                OnKey(S, Event.key.keysym.sym);
        }
        if (S.Count <= 0 && GameState == GSStageSelect) BackToTitle();
        if (GameState == GSStageSelect) StepFewestTilts();  // nothing once it is left
        DrawFrame(S);
        Effect->DoEffect();
        Effect->Draw(SDLScreen);
        PresentFrame(SDLScreen, *Effect);
        WaitFrame(&Fpsman);
    }
    OverviewKeys.Hide();
    ClearNotice();
    CloseOverview(S);
    delete Effect;
}
