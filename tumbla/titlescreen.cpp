// The title screen with its five menu lines and the start level beside the
// pack line, and the credits shown over the title picture.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "audio.h"
#include "blend.h"
#include "drawcache.h"
#include "effects.h"
#include "functions.h"
#include "globals.h"
#include "keyshelp.h"
#include "levelpacklist.h"
#include "playerprogress.h"
#include "screencommon.h"
#include "screens.h"
#include "seams.h"
#include "worldparts.h"

namespace {

enum TitleLines { TLPlay, TLLevelEditor, TLLevelPack, TLCredits, TLQuit };

// The menu bands: fixed, 50 pixels apart, whatever the font's line height.
constexpr int TitleBandPitch = 50;
const HitRect TitleBands[] = {
    {241, 514, 131, 169},  // TLPlay
    {241, 514, 181, 219},  // TLLevelEditor
    {241, 514, 231, 269},  // TLLevelPack
    {241, 514, 281, 319},  // TLCredits
    {241, 514, 331, 369},  // TLQuit
};

// Right of the pack line: the level a game starts from, one lower under the
// "-", one higher under the "+", stopping at 1 and at the highest reached;
// the level between them opens the pack's levels at a glance.
constexpr int LevelPickerSplit = 655;
constexpr int MinusX = 575, PlusX = 740;
enum PickerParts { PickLower, PickOverview, PickHigher };
const HitRect LevelPicker[] = {
    {515, 605, 231, 269},  // PickLower
    {606, 704, 231, 269},  // PickOverview: the level and the pack's size
    {705, 770, 231, 269},  // PickHigher
};
// The key that opens the levels at a glance.
constexpr SDLKey OverviewKey = SDLK_o;
// The menu's lines start at x 240. The pack's name with its brackets ends
// before the "-" (so past the pack line's click band, which the layout keeps
// at x 514, by a little); a notice ends a little inside the menu's panel.
constexpr int MenuX = 240;
constexpr int PackLineWidth = MinusX - 12 - MenuX;
constexpr int NoticeWidth = 760 - MenuX;

// The chosen pack's levels, whether it can be played (it has levels and was
// read whole), and the level a game starts from (1 to one past the highest
// cleared).
int PackLevels = 0;
bool PackPlayable = false;
int StartLevel = 1;

// Reads the chosen pack's size and starts at the highest level reached.
void ChoosePack() {
    WorldParts->LoadLevelPack(InstalledLevelPacks[SelectedLevelPack],
                              LevelPackFolder(SelectedLevelPack));
    PackLevels = WorldParts->LevelCount;
    PackPlayable = PackLevels > 0 && UnreadPackReason() == nullptr;
    StartLevel = Progress.HighestStart(SelectedPackName(), PackLevels);
}

void StepStartLevel(int Step) {
    const int Highest = Progress.HighestStart(SelectedPackName(), PackLevels);
    if (PackLevels <= 0) {
        PlayEffect(SND_Error);
        return;
    }
    const int Next = StartLevel + Step;
    if (Next < 1 || Next > Highest) {
        PlayEffect(SND_Error);
        return;
    }
    StartLevel = Next;
    PlayEffect(SND_Select);
}

// The chosen pack's levels at a glance; an empty pack has none to show, and
// one not read whole none to start.
void OpenOverview() {
    if (!PackPlayable) {
        const char* Unread = UnreadPackReason();
        PlayEffect(SND_Error);
        ShowNotice(Unread != nullptr ? Unread : "This pack is empty", 2000);
        return;
    }
    PlayEffect(SND_Select);
    PreviousGameState = GameState;
    GameState = GSStageSelect;
}

void ClickPicker(int Part) {
    if (Part == PickOverview)
        OpenOverview();
    else
        StepStartLevel(Part == PickLower ? -1 : 1);
}

const char CreditsText[] =
    "Tumbla was created by\n"
    "the Tumbla developers, 2026\n"
    "\n"
    "Tilt the board and every block slides.\n"
    "Blocks of one colour that touch vanish;\n"
    "clear all colours within the tilts you have.\n"
    "\n"
    "The music\n"
    "was composed by the Tumbla developers, 2026,\n"
    "written as modules by this project's own tools.\n"
    "\n"
    "Sound effects were synthesised with Python.";

CEffects* OpenScreen() {
    Movement = MNone;
    Randoms.Seed(static_cast<unsigned>(time(nullptr)));
    CEffects* Effect = OpenFullScreenWipe();
    Score = 0;
    return Effect;
}

void LoadChosenPack() {
    WorldParts->LoadLevelPack(InstalledLevelPacks[SelectedLevelPack],
                              LevelPackFolder(SelectedLevelPack));
    WorldParts->SetLevel(1);
}

// An empty pack has nothing to play, and a pack not read whole is not
// played: the game does not start, and the notice says why.
void StartGame() {
    LoadChosenPack();
    const char* Unread = UnreadPackReason();
    if (Unread != nullptr || WorldParts->LevelCount <= 0) {
        PlayEffect(SND_Error);
        ShowNotice(Unread != nullptr ? Unread : "This pack is empty", 2000);
        return;
    }
    WorldParts->SetLevel(StartLevel <= WorldParts->LevelCount ? StartLevel : 1);
    Retries = 5;
    Score = 0;
    PreviousGameState = GameState;
    GameState = GSGame;
}

// g opens the generated levels; any other key starts a game.
void KeyOnTitle(SDLKey Key) {
    if (Key != SDLK_g) return StartGame();
    PlayEffect(SND_Select);
    PreviousGameState = GameState;
    GameState = GSGenerated;
}

void ChooseLine(int Line) {
    // Play on a pack that cannot be played sounds its refusal alone.
    if (Line != TLPlay || PackPlayable) PlayEffect(SND_Select);
    switch (Line) {
        case TLPlay:
            StartGame();
            break;
        case TLLevelEditor:
            PreviousGameState = GameState;
            GameState = GSLevelEditor;
            LoadChosenPack();
            break;
        case TLLevelPack:
            SelectedLevelPack++;
            if (SelectedLevelPack >= InstalledLevelPacksCount) SelectedLevelPack = 0;
            ChoosePack();
            ClearNotice();  // a refusal spoke of the pack left
            break;
        case TLCredits:
            PreviousGameState = GameState;
            GameState = GSCredits;
            break;
        case TLQuit:
            GameState = GSQuit;
            break;
        default:
            break;
    }
}

void FinishFrame(CEffects& Effect) {
    Effect.DoEffect();
    Effect.Draw(SDLScreen);
    PresentFrame(SDLScreen, Effect);
    WaitFrame(&Fpsman);
}

int TextWidth(TTF_Font* Font, const char* Text) {
    int W = 0, H = 0;
    return TTF_SizeText(Font, Text, &W, &H) == 0 ? W : 0;
}

// Text centred on X, its top at Y.
void DrawCentred(TTF_Font* Font, const char* Text, int X, int Y) {
    WriteText(SDLScreen, Font, Text, static_cast<int>(strlen(Text)), X - TextWidth(Font, Text) / 2,
              Y, 0, TextColor);
}

// Every text the title writes over its picture. The picture with them is
// kept and drawn again while they stay the same, so whatever the title
// writes comes from here and is part of the key.
struct MenuTexts {
    std::string Menu;   // the five lines, the first saying why a start was refused
    std::string Small;  // that reason instead, in the small font, when too wide
    std::string Level;  // right of the pack line: "12/42", or "empty"
};

MenuTexts ComposeMenu() {
    const char* Notice = CurrentNotice();
    const std::string Pack = FitText(BigFont, InstalledLevelPacks[SelectedLevelPack],
                                     PackLineWidth - TextWidth(BigFont, "<>"));
    MenuTexts Texts;
    std::string First = Notice[0] != '\0' ? Notice : "Play";
    if (TextWidth(BigFont, First.c_str()) > NoticeWidth) {
        Texts.Small = First;
        First.clear();
    }
    Texts.Menu = First + "\nLevel Editor\n<" + Pack + ">\nCredits\nQuit";
    if (PackLevels <= 0) {
        Texts.Level = "empty";
    } else {
        char Level[32];
        snprintf(Level, sizeof(Level), "%d/%d", StartLevel, PackLevels);
        Texts.Level = Level;
    }
    return Texts;
}

std::string KeyOf(const MenuTexts& Texts) {
    return Texts.Menu + '\n' + Texts.Small + '\n' + Texts.Level + '\n' + TextColorKey();
}

void DrawMenu(const MenuTexts& Texts) {
    // The click bands are 50 pixels apart: the lines are spaced by what
    // the font's line skip leaves of 50, so each line stays on its band.
    WriteText(SDLScreen, BigFont, Texts.Menu.c_str(), static_cast<int>(Texts.Menu.size()), MenuX,
              130, TitleBandPitch - TTF_FontLineSkip(BigFont), TextColor);
    // A reason too wide for the big font stands, in the small one, in the
    // middle of the first line's place.
    const int SmallY = 130 + (TTF_FontLineSkip(BigFont) - TTF_FontLineSkip(font)) / 2;
    if (!Texts.Small.empty())
        WriteTextAt(SDLScreen, font, Texts.Small.c_str(), MenuX, SmallY, TextColor, 0);
    // The start level: "-" and "+" over the two halves, the level and the
    // pack's size between them.
    const int Y = 130 + 2 * TitleBandPitch;
    DrawCentred(BigFont, Texts.Level.c_str(), LevelPickerSplit, Y);
    if (PackLevels <= 0) return;
    DrawCentred(BigFont, "-", MinusX, Y);
    DrawCentred(BigFont, "+", PlusX, Y);
}

// The title's keys, with the comforts to switch.
CKeysBox TitleKeys(screenkeys::Title, true);
CKeysBox CreditsKeys(screenkeys::LeaveAnywhere, false);

}  // namespace

void TitleScreen() {
    CEffects* Effect = OpenScreen();
    ClearNotice();
    ChoosePack();
    while (GameState == GSTitleScreen) {
        MusicStep();
        SDL_Event Event;
        while (PollScreenEvent(&Event)) {
            if (TitleKeys.Take(Event)) continue;
            if (Event.type == SDL_QUIT) {
                GameState = GSQuit;
            } else if (Event.type == SDL_MOUSEBUTTONUP) {
                const int Line = HitTest(TitleBands, Event.button.x, Event.button.y);
                const int Picker = HitTest(LevelPicker, Event.button.x, Event.button.y);
                if (Line >= 0)
                    ChooseLine(Line);
                else if (Picker >= 0)
                    ClickPicker(Picker);
            } else if (Event.type == SDL_KEYDOWN) {
                if (Event.key.keysym.sym == OverviewKey)
                    OpenOverview();
                else if (!CommonKey(Event.key.keysym.sym, true))
                    KeyOnTitle(Event.key.keysym.sym);
            }
        }
        const MenuTexts Texts = ComposeMenu();
        static CKeptPicture Kept;
        const std::string Key = KeyOf(Texts);
        // A still title (the wipe done, the texts as they were) draws nothing.
        const bool Still = Effect->Done && FrameUnchanged("title|" + Key + TitleKeys.Key());
        if (!Still) {
            if (!Kept.Draw(SDLScreen, Key)) {
                BlitSurface(IMGTitleScreen, nullptr, SDLScreen, nullptr);
                DrawMenu(Texts);
                Kept.Keep(SDLScreen, Key);
            }
            TitleKeys.Draw(SDLScreen);
        }
        FinishFrame(*Effect);
    }
    TitleKeys.Hide();
    delete Effect;
}

void Credits() {
    CEffects* Effect = OpenScreen();
    while (GameState == GSCredits) {
        MusicStep();
        SDL_Event Event;
        while (PollScreenEvent(&Event)) {
            if (CreditsKeys.Take(Event)) continue;
            if (Event.type == SDL_QUIT) {
                GameState = GSQuit;
            } else if (Event.type == SDL_MOUSEBUTTONUP ||
                       (Event.type == SDL_KEYDOWN && !CommonKey(Event.key.keysym.sym, true))) {
                PreviousGameState = GameState;
                GameState = GSTitleScreen;
            }
        }
        static CKeptPicture Kept;
        const std::string Key = TextColorKey();
        const bool Still = Effect->Done && FrameUnchanged("credits|" + Key + CreditsKeys.Key());
        if (!Still) {
            if (!Kept.Draw(SDLScreen, Key)) {
                BlitSurface(IMGTitleScreen, nullptr, SDLScreen, nullptr);
                WriteText(SDLScreen, font, CreditsText, static_cast<int>(strlen(CreditsText)), 230,
                          120, -3, TextColor);
                Kept.Keep(SDLScreen, Key);
            }
            CreditsKeys.Draw(SDLScreen);
        }
        FinishFrame(*Effect);
    }
    CreditsKeys.Hide();
    delete Effect;
}
