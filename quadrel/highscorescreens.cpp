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
constexpr int NameX = 100;
constexpr int ScoreX = 440;
constexpr int FirstLineY = 124;
constexpr int LineHeight = 32;

// One table row: "%2d." with the rank number and the name, the score right
// aligned in seven places.
void WriteRow(SDL_Surface* Surface, int Line, int Number, const char* Name, int RowScore,
              SDL_Color Color) {
    char Text[64];
    std::snprintf(Text, sizeof Text, "%2d.%s", Number, Name);
    WriteTextAt(Surface, MonoFont, Text, NameX, FirstLineY + LineHeight * Line, Color);
    std::snprintf(Text, sizeof Text, "%7d", RowScore);
    WriteTextAt(Surface, MonoFont, Text, ScoreX, FirstLineY + LineHeight * Line, Color);
}

int TableIndex(int Type) {
    return Type == 1 ? 1 : 0;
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

void ShowHighScores() {
    SDL_Surface* Screen = MakeScreenSurface();
    int Shown = TableIndex(GameType);
    int Alpha = 0;
    while (GameState == GSHighScores) {
        PlayTitleMusic();
        SDL_Event Event;
        while (SDL_PollEvent(&Event)) {
            const bool Turn = Event.type == SDL_MOUSEBUTTONUP ||
                              (Event.type == SDL_KEYDOWN && Event.key.keysym.sym == SDLK_RETURN);
            if (Turn) {
                if (Shown == 0) {
                    Shown = 1;
                } else {
                    GameState = GSTitleScreen;
                }
            } else if (Event.type == SDL_QUIT) {
                GameState = GSQuit;
            } else if (Event.type == SDL_KEYDOWN) {
                if (Event.key.keysym.sym == SDLK_ESCAPE) {
                    GameState = GSTitleScreen;
                } else {
                    SharedKey(Event.key.keysym.sym);
                }
            }
        }
        SDL_Surface* Target = Screen ? Screen : Buffer;
        SDL_BlitSurface(IMGHighScores, nullptr, Target, nullptr);
        WriteTextAt(Target, font, Shown == 0 ? "Gametype: Fixed Timer" : "Gametype: Relative Timer", 170,
              454, TableColor);
        for (int i = 0; i < HighScoreRanks; i++)
            WriteRow(Target, i, i + 1, HighScores[Shown][i].Name, HighScores[Shown][i].Score,
                     TableColor);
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
    const SHighScore* Table = HighScores[TableIndex(GameType)];
    while (true) {
        PlayTitleMusic();
        while (SDL_PollEvent(&Event)) {
            if (Event.type == SDL_QUIT) {
                Done = true;
                Confirmed = false;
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
                        break;
                    case SDLK_DOWN:
                        CurrentChar = StepChar(CurrentChar, -1);
                        EditName[CursorPos] = CurrentChar;
                        break;
                    case SDLK_RIGHT:
                        if (CursorPos < HighScoreMaxName - 1) {
                            CursorPos++;
                            if (CursorPos > LastIndex) {
                                EditName[CursorPos] = 'a';
                                EditName[CursorPos + 1] = '\0';
                                LastIndex = CursorPos;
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
        WriteTextAt(Buffer, MonoFont, CursorLine, NameX, FirstLineY + LineHeight * position,
              NewEntryColor, 2);
        WriteTextAt(Buffer, font, "Use Up,Down,Left,right. Middle = Ok Esc = Cancel", 90, 454,
              TableColor);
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
