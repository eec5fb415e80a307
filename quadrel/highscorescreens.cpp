// Quadrel's high-score screens: the two tables shown one after the other,
// and the name entry by the direction keys.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "blend.h"
#include "functions.h"
#include "globals.h"
#include "keyshelp.h"
#include "model/highscores.h"
#include "model/nameentry.h"
#include "quadrel.h"
#include "resources.h"
#include "screens.h"

namespace {

const SDL_Color TableColor = {102, 115, 152, 0};
const SDL_Color NewEntryColor = {255, 115, 152, 0};
constexpr int FirstLineY = 124;
constexpr int LineHeight = 32;

// One table row: "%2d." with the rank number and the name, the score right
// aligned in its places. A name from the file can be longer than the entry
// makes them; only its first 20 characters are shown, so it stays clear of
// the score.
void WriteRow(SDL_Surface* Surface, int Line, int Number, const char* Name, int RowScore,
              SDL_Color Color) {
    char Text[64];
    std::snprintf(Text, sizeof Text, "%2d.%.*s", Number, HighScoreMaxName, Name);
    WriteTextAt(Surface, MonoFont, Text, HighScoreNameX, FirstLineY + LineHeight * Line, Color);
    std::snprintf(Text, sizeof Text, "%*d", HighScoreScoreWidth, RowScore);
    WriteTextAt(Surface, MonoFont, Text, HighScoreScoreX, FirstLineY + LineHeight * Line, Color);
}

// Writes Text centred across the screen in font, at y 454 (the band at the
// foot of the high-score picture).
void WriteFootLine(const char* Text, SDL_Surface* Surface) {
    int Width = 0, Height = 0;
    TTF_SizeText(font, Text, &Width, &Height);
    WriteTextAt(Surface, font, Text, (BufferWidth - Width) / 2, 454, TableColor);
}

}  // namespace

namespace {

const char TableKeys[] =
    "Keys of the tables:\n"
    "Return or a tap   the next table, then leave\n"
    "Escape   leave\n"
    "+ and -   louder and softer\n"
    "l   next skin\n"
    "F1 or ?   show or hide these keys";

const char NameEntryKeys[] =
    "Keys of the name entry:\n"
    "Letters, digits, space   type them\n"
    "Backspace   take back the one before\n"
    "Up and Down   change the letter\n"
    "Left and Right   move the cursor\n"
    "Return or a tap   take the name\n"
    "Escape   no name\n"
    "+ and -   louder and softer\n"
    "F1 or ?   show or hide these keys";

}  // namespace

const char* TableCaption(TimerKind Kind) {
    return Kind == TimerKind::Relative ? "Relative Timer  -  Return or Esc: leave"
                                       : "Fixed Timer  -  Return: Relative Timer, Esc: leave";
}

const char* NameEntryHelp(TimerKind Kind) {
    return Kind == TimerKind::Relative ? "Relative Timer: type a name, Return = OK, Esc = Cancel"
                                       : "Fixed Timer: type a name, Return = OK, Esc = Cancel";
}

void ShowHighScores() {
    SDL_Surface* Screen = MakeScreenSurface();
    TimerKind Shown = GameType;
    int Alpha = 0;
    CKeysHelp Keys(TableKeys);
    std::string ScreenHolds;
    while (GameState == GSHighScores) {
        PlayTitleMusic();
        SDL_Event Event;
        while (PollScreenEvent(&Event)) {
            if (Keys.Take(Event)) continue;
            const bool Turn = Event.type == SDL_MOUSEBUTTONUP ||
                              (Event.type == SDL_KEYDOWN && Event.key.keysym.sym == SDLK_RETURN);
            if (Turn) {
                if (Shown == TimerKind::Fixed) {
                    Shown = TimerKind::Relative;
                } else {
                    SetGameState(GSTitleScreen);
                }
            } else if (Event.type == SDL_QUIT) {
                GameState = GSQuit;
            } else if (Event.type == SDL_KEYDOWN) {
                if (Event.key.keysym.sym == SDLK_ESCAPE) {
                    SetGameState(GSTitleScreen);
                } else {
                    SharedKey(Event.key.keysym.sym);
                }
            }
        }
        // A table that has faded in and shows what it showed last draws nothing.
        const std::string Key =
            "table|" + std::to_string(static_cast<int>(Shown)) + (Keys.Shown() ? "|keys" : "");
        if ((Alpha == 255 || !Screen) && FrameUnchanged(Key)) {
            PresentFrame();
            continue;
        }
        SDL_Surface* Target = Screen ? Screen : Buffer;
        // While it fades in, the screen's own surface keeps the table it
        // holds from frame to frame (a new skin draws it anew).
        const std::string Holds = Key + "|" + SkinName;
        if (Target != Screen || Holds != ScreenHolds) {
            BlitSurface(IMGHighScores, nullptr, Target, nullptr);
            WriteFootLine(TableCaption(Shown), Target);
            const SHighScore* Table = HighScoreTable(HighScores, Shown);
            for (int i = 0; i < HighScoreRanks; i++)
                WriteRow(Target, i, i + 1, Table[i].Name, Table[i].Score, TableColor);
            Keys.Draw(Target);
            if (Target == Screen) ScreenHolds = Holds;
        }
        if (Screen) {
            FadeIn(Screen, Alpha);
            BlendSurface(Screen, nullptr, Buffer, nullptr, static_cast<Uint8>(Alpha));
        }
        PresentFrame();
    }
    if (Screen) SDL_FreeSurface(Screen);
}

namespace {

// How a name entry ends.
enum class EntryEnd { Open, Confirmed, Cancelled };

// The character a key types into a name, or '\0' for a key that types none.
char TypedChar(SDLKey Key) {
    if ((Key >= SDLK_a && Key <= SDLK_z) || (Key >= SDLK_0 && Key <= SDLK_9) || Key == SDLK_SPACE)
        return static_cast<char>(Key);
    if (Key >= SDLK_KP0 && Key <= SDLK_KP9) return static_cast<char>('0' + (Key - SDLK_KP0));
    return '\0';
}

// One input of the name entry: the keys step the letter, move the cursor,
// type and take back (model/nameentry.h); Return or a stylus release
// confirms, Escape cancels.
EntryEnd TakeNameInput(SNameEntry& Entry, const SDL_Event& Event) {
    if (Event.type == SDL_QUIT) {
        // Ending the program (a logout, the window closed) keeps a name that
        // was typed, finished as Return would.
        GameState = GSQuit;
        return Entry.Typed ? EntryEnd::Confirmed : EntryEnd::Cancelled;
    }
    if (Event.type == SDL_MOUSEBUTTONUP) return EntryEnd::Confirmed;
    if (Event.type != SDL_KEYDOWN) return EntryEnd::Open;
    switch (Event.key.keysym.sym) {
        case SDLK_RETURN:
            PlayEffect(SND_Select);
            return EntryEnd::Confirmed;
        case SDLK_ESCAPE:
            return EntryEnd::Cancelled;
        case SDLK_UP:
            StepLetter(Entry, 1);
            break;
        case SDLK_DOWN:
            StepLetter(Entry, -1);
            break;
        case SDLK_RIGHT:
            MoveCursor(Entry, 1);
            break;
        case SDLK_LEFT:
            MoveCursor(Entry, -1);
            break;
        case SDLK_BACKSPACE:
            EraseBack(Entry);
            break;
        default:
            if (const char C = TypedChar(Event.key.keysym.sym))
                TypeChar(Entry, C);
            else
                SharedKey(Event.key.keysym.sym, false);
            break;
    }
    return EntryEnd::Open;
}

// The table as it will be: entries from the new one's rank on move a line
// down, and the last one, which drops out, is not shown; the new entry with
// the cursor under its character, and the help line.
void DrawNameEntry(const SNameEntry& Entry, int Position, int NewScore) {
    const SHighScore* Table = HighScoreTable(HighScores, GameType);
    BlitSurface(IMGHighScores, nullptr, Buffer, nullptr);
    for (int i = 0; i < HighScoreRanks - 1; i++) {
        const int Line = i < Position ? i : i + 1;
        WriteRow(Buffer, Line, Line + 1, Table[i].Name, Table[i].Score, TableColor);
    }
    WriteRow(Buffer, Position, Position + 1, Entry.Name, NewScore, NewEntryColor);
    char CursorLine[HighScoreMaxName + 8];
    // The rank number and its point take the first three places.
    std::snprintf(CursorLine, sizeof CursorLine, "%*s_", 3 + Entry.CursorPos, "");
    WriteTextAt(Buffer, MonoFont, CursorLine, HighScoreNameX, FirstLineY + LineHeight * Position,
                NewEntryColor, 2);
    WriteFootLine(NameEntryHelp(GameType), Buffer);
}

}  // namespace

void GetHighScoreName(char* name, int position, int score) {
    if (position < 0) position = 0;
    if (position > HighScoreRanks - 1) position = HighScoreRanks - 1;
    SDL_Event Event;
    PollScreenEvent(&Event);  // the key that ended the game must not act here

    SNameEntry Entry;
    EntryEnd End = EntryEnd::Open;
    CKeyRepeat Repeat;  // held arrows step the letter or the place
    CKeysHelp Keys(NameEntryKeys);
    while (true) {
        PlayTitleMusic();
        // The whole queue is taken; the last input that ends the entry counts.
        while (PollScreenEvent(&Event)) {
            if (!Repeat.Take(Event) || Keys.Take(Event)) continue;
            const EntryEnd Ends = TakeNameInput(Entry, Event);
            if (Ends != EntryEnd::Open) End = Ends;
        }
        // A name, a place and a keys box as shown last draw nothing.
        if (End == EntryEnd::Open && FrameUnchanged("entry|" + std::to_string(Entry.CursorPos) +
                                                    Entry.Name + (Keys.Shown() ? "|keys" : ""))) {
            PresentFrame();
            continue;
        }
        DrawNameEntry(Entry, position, score);
        Keys.Draw(Buffer);
        PresentFrame();
        if (End != EntryEnd::Open) break;
    }
    FinishName(Entry, End == EntryEnd::Confirmed, name, HighScoreMaxName + 1);
}
