// Quadrel's high-score screens: the two tables shown one after the other,
// and the name entry by the direction keys.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "functions.h"
#include "globals.h"
#include "model/highscores.h"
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

const char* Caption(TimerKind Kind) {
    return Kind == TimerKind::Relative ? "Gametype: Relative Timer" : "Gametype: Fixed Timer";
}

// The 37 characters of the name entry, in the order Up steps through them.
const char NameChars[] = "abcdefghijklmnopqrstuvwxyz 0123456789";
constexpr int NameCharCount = sizeof NameChars - 1;

char StepChar(char Current, int Step) {
    const char* At = std::strchr(NameChars, Current);
    const int Index = (At && Current != '\0') ? int(At - NameChars) : 0;
    return NameChars[(Index + Step + NameCharCount) % NameCharCount];
}

}  // namespace

const char NameEntryHelp[] = "Use Up, Down, Left, Right. Return = OK, Esc = Cancel";

void ShowHighScores() {
    SDL_Surface* Screen = MakeScreenSurface();
    TimerKind Shown = GameType;
    int Alpha = 0;
    while (GameState == GSHighScores) {
        PlayTitleMusic();
        SDL_Event Event;
        while (SDL_PollEvent(&Event)) {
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
        SDL_Surface* Target = Screen ? Screen : Buffer;
        SDL_BlitSurface(IMGHighScores, nullptr, Target, nullptr);
        WriteTextAt(Target, font, Caption(Shown), 170, 454, TableColor);
        const SHighScore* Table = HighScoreTable(HighScores, Shown);
        for (int i = 0; i < HighScoreRanks; i++)
            WriteRow(Target, i, i + 1, Table[i].Name, Table[i].Score, TableColor);
        if (Screen) {
            FadeIn(Screen, Alpha);
            SDL_BlitSurface(Screen, nullptr, Buffer, nullptr);
        }
        PresentFrame();
    }
    if (Screen) SDL_FreeSurface(Screen);
}

void GetHighScoreName(char* name, int position, int score) {
    if (position < 0) position = 0;
    if (position > HighScoreRanks - 1) position = HighScoreRanks - 1;
    SDL_Event Event;
    SDL_PollEvent(&Event);  // the key that ended the game must not act here

    char EditName[HighScoreMaxName + 1] = "a";
    int CursorPos = 0;
    int LastIndex = 0;
    char CurrentChar = 'a';
    bool Confirmed = false;
    bool Done = false;
    // Whether any key changed the name (a letter stepped, the name grown).
    bool Typed = false;
    const SHighScore* Table = HighScoreTable(HighScores, GameType);
    CKeyRepeat Repeat;  // held arrows step the letter or the place
    while (true) {
        PlayTitleMusic();
        while (SDL_PollEvent(&Event)) {
            if (!Repeat.Take(Event)) continue;
            if (Event.type == SDL_QUIT) {
                // Ending the program (a logout, the window closed) keeps a
                // name that was typed, finished as Return would.
                Done = true;
                Confirmed = Typed;
                GameState = GSQuit;
            } else if (Event.type == SDL_MOUSEBUTTONUP) {
                Done = true;
                Confirmed = true;
            } else if (Event.type == SDL_KEYDOWN) {
                switch (Event.key.keysym.sym) {
                    case SDLK_RETURN:
                        PlayEffect(SND_Select);
                        Done = true;
                        Confirmed = true;
                        break;
                    case SDLK_ESCAPE:
                        Done = true;
                        Confirmed = false;
                        break;
                    case SDLK_UP:
                        CurrentChar = StepChar(CurrentChar, 1);
                        EditName[CursorPos] = CurrentChar;
                        Typed = true;
                        break;
                    case SDLK_DOWN:
                        CurrentChar = StepChar(CurrentChar, -1);
                        EditName[CursorPos] = CurrentChar;
                        Typed = true;
                        break;
                    case SDLK_RIGHT:
                        if (CursorPos < HighScoreMaxName - 1) {
                            CursorPos++;
                            if (CursorPos > LastIndex) {
                                EditName[CursorPos] = 'a';
                                EditName[CursorPos + 1] = '\0';
                                LastIndex = CursorPos;
                                Typed = true;
                            }
                            CurrentChar = EditName[CursorPos];
                        }
                        break;
                    case SDLK_LEFT:
                        if (CursorPos > 0) {
                            CursorPos--;
                            CurrentChar = EditName[CursorPos];
                        }
                        break;
                    default:
                        SharedKey(Event.key.keysym.sym, false);
                        break;
                }
            }
        }

        SDL_BlitSurface(IMGHighScores, nullptr, Buffer, nullptr);
        // The table as it will be: entries from the new one's rank on move
        // a line down, and the last one, which drops out, is not shown.
        for (int i = 0; i < HighScoreRanks - 1; i++) {
            const int Line = i < position ? i : i + 1;
            WriteRow(Buffer, Line, Line + 1, Table[i].Name, Table[i].Score, TableColor);
        }
        WriteRow(Buffer, position, position + 1, EditName, score, NewEntryColor);
        char CursorLine[HighScoreMaxName + 8];
        // The rank number and its point take the first three places.
        std::snprintf(CursorLine, sizeof CursorLine, "%*s_", 3 + CursorPos, "");
        WriteTextAt(Buffer, MonoFont, CursorLine, HighScoreNameX,
                    FirstLineY + LineHeight * position, NewEntryColor, 2);
        WriteTextAt(Buffer, font, NameEntryHelp, NameEntryHelpX, 454, TableColor);
        PresentFrame();
        if (Done) break;
    }

    // Finish the name: no leading spaces, and no trailing ones past the first character.
    EditName[LastIndex + 1] = '\0';
    int Start = 0;
    while (EditName[Start] == ' ') Start++;
    std::memmove(EditName, EditName + Start, std::strlen(EditName + Start) + 1);
    int Length = static_cast<int>(std::strlen(EditName));
    while (Length > 1 && EditName[Length - 1] == ' ') EditName[--Length] = '\0';

    std::snprintf(name, HighScoreMaxName + 1, "%s", Confirmed ? EditName : " ");
}
