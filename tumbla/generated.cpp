// The generated levels screen. Making a level runs the generator whole
// between two frames: first a frame with "Making a level..." is shown, then
// the next frame makes the level (expert takes up to about a fifth of a
// second here) and starts it on the game screen.
#include "generated.h"

#include <cstring>
#include <ctime>
#include <memory>

#include "audio.h"
#include "blend.h"
#include "drawcache.h"
#include "effects.h"
#include "functions.h"
#include "globals.h"
#include "hint.h"
#include "keyshelp.h"
#include "playerdata.h"
#include "playerprogress.h"
#include "screencommon.h"
#include "screens.h"
#include "seams.h"
#include "worldparts.h"

namespace {

constexpr int ScreenX = 240;
constexpr int CodeDigits = 8;  // the letter and the seven digits, typed without dashes
const char* const MakingText = "Making a level...";

Difficulty Chosen = Difficulty::Easy;
std::string Typed;       // what is typed of a code, without its dashes
bool Making = false;     // the next frame makes the level of Wanted
LevelCode Wanted;        // the level made last, or to be made
GeneratedLevel Made;     // the level of Wanted, once made
bool HaveLevel = false;  // Made holds a level
bool InPlay = false;     // the game screen plays Made

// The typed characters with the dashes of a code where they go.
std::string TypedCode() {
    std::string Out;
    for (std::size_t At = 0; At < Typed.size(); At++) {
        if (At == 1 || At == 5) Out += '-';
        Out += Typed[At];
    }
    return Out;
}

// A seed no run is likely to have had before.
std::uint32_t NewSeed() {
    const std::uint64_t Mixed = (static_cast<std::uint64_t>(std::time(nullptr)) << 16) ^
                                (static_cast<std::uint64_t>(GetTicks()) * 2654435761u);
    CLevelRandom Random(Mixed);
    return static_cast<std::uint32_t>(Random.Next());
}

// A level is played as a one-level pack, afresh.
void StartMade() {
    WorldParts->NewLevelPack();
    WorldParts->AddLevel();
    PlaceCellBytes(WorldParts, Made.Board);
    WorldParts->LevelMoves = Made.Budget;
    WorldParts->SaveLevel();
    WorldParts->SetLevel(1);
    Retries = 5;
    Score = 0;
    InPlay = true;
    PreviousGameState = GameState;
    GameState = GSGame;
}

// The frame after "Making a level..." showed.
void MakeWanted() {
    Making = false;
    if (!GenerateLevel(Wanted.Seed, Wanted.Kind, &Made)) {
        HaveLevel = false;
        PlayEffect(SND_Error);
        ShowNotice("No level came of this code", 2000);
        return;
    }
    HaveLevel = true;
    StartMade();
}

// Return: the code typed, or a new level of the difficulty chosen.
void AskForLevel() {
    if (Typed.empty()) {
        Wanted = {Chosen, NewSeed()};
    } else {
        std::string Error;
        if (!ParseLevelCode(TypedCode(), &Wanted, &Error)) {
            PlayEffect(SND_Error);
            ShowNotice(Error.c_str(), 2000);
            return;
        }
        Chosen = Wanted.Kind;
        Typed.clear();
    }
    PlayEffect(SND_Select);
    Making = true;
    ShowNotice(MakingText, 5000);
}

// Why the level cannot be kept, or null when it was: added at the end of
// the player's pack of generated levels, the file replaced whole.
const char* KeepReason() {
    if (!HaveLevel) return "No level to keep yet";
    if (PlayerPath[0] == '\0' || !MakeFolders(std::string(PlayerPath) + "levels"))
        return "No folder to keep levels in";
    std::unique_ptr<CWorldParts> Pack(new CWorldParts);
    Pack->LoadLevelPack(GeneratedPackName, PlayerPath);
    if (!Pack->PackWhole()) return "generated.dat was not read whole";
    const int Before = Pack->LevelCount;
    Pack->AddLevel();
    if (Pack->LevelCount == Before) return "generated.dat is full";
    PlaceCellBytes(Pack.get(), Made.Board);
    Pack->LevelMoves = Made.Budget;
    Pack->SaveLevel();
    if (!Pack->SaveLevelPack(GeneratedPackName, PlayerPath))
        return "generated.dat cannot be written";
    return nullptr;
}

void Keep() {
    const char* Reason = KeepReason();
    PlayEffect(Reason == nullptr ? SND_Select : SND_Error);
    ShowNotice(Reason == nullptr ? "Kept in generated.dat" : Reason, 2000);
}

// A letter or digit typed goes into the code (the common keys come first).
bool TypeKey(SDLKey Key) {
    char C = 0;
    if (Key >= SDLK_0 && Key <= SDLK_9) C = static_cast<char>('0' + (Key - SDLK_0));
    if (Key >= SDLK_a && Key <= SDLK_z) C = static_cast<char>('A' + (Key - SDLK_a));
    if (C == 0) return false;
    if (Typed.size() < CodeDigits) Typed += C;
    ClearNotice();
    return true;
}

void StepDifficulty(int Step) {
    Chosen = static_cast<Difficulty>((static_cast<int>(Chosen) + Step + DifficultyCount) %
                                     DifficultyCount);
    PlayEffect(SND_Select);
}

void HandleKey(SDLKey Key) {
    switch (Key) {
        case SDLK_ESCAPE:
            PlayEffect(SND_Select);
            PreviousGameState = GameState;
            GameState = GSTitleScreen;
            return;
        case SDLK_LEFT:
        case SDLK_UP:
            return StepDifficulty(-1);
        case SDLK_RIGHT:
        case SDLK_DOWN:
            return StepDifficulty(1);
        case SDLK_RETURN:
            return AskForLevel();
        case SDLK_TAB:
            return Keep();
        case SDLK_BACKSPACE:
            if (!Typed.empty()) Typed.pop_back();
            return;
        default:
            break;
    }
    // l changes the skin, + and - the volume; a '-' typed in a code is passed over.
    if (Key == SDLK_MINUS && !Typed.empty()) return;
    if (Key != SDLK_l && TypeKey(Key)) return;
    CommonKey(Key, true);
}

// The screen's lines: the difficulty, the code, the keys and the counts.
std::string ScreenText() {
    std::string Text = "Generated levels\n\nDifficulty: < ";
    Text += RuleOf(Chosen).Name;
    Text += " >  (cleared " + std::to_string(Progress.GeneratedCleared(Chosen)) + ")\n";
    Text += "Code: " +
            (Typed.empty() ? std::string("type one, or none for a new level") : TypedCode() + "_") +
            "\n";
    Text += HaveLevel ? "Last: " + FormatLevelCode(Wanted) + "  par " + std::to_string(Made.Fewest)
                      : std::string("Last: none");
    Text += "\n\nLeft/Right: difficulty   Return: play\nTab: keep the last level   Escape: title";
    return Text;
}

CKeysBox GeneratedKeys(screenkeys::Generated, false);

void DrawScreen(CEffects& Effect) {
    static CKeptPicture Kept;
    const std::string Text = ScreenText();
    const std::string Key = Text + TextColorKey() + "|" + CurrentNotice();
    const bool Still = Effect.Done && FrameUnchanged("generated|" + Key + GeneratedKeys.Key());
    if (!Still) {
        if (!Kept.Draw(SDLScreen, Key)) {
            BlitSurface(IMGTitleScreen, nullptr, SDLScreen, nullptr);
            WriteTextAt(SDLScreen, font, Text.c_str(), ScreenX, 120, TextColor, -3);
            const std::string Notice = FitText(font, CurrentNotice(), 760 - ScreenX);
            WriteTextAt(SDLScreen, font, Notice.c_str(), ScreenX, 345, TextColor);
            Kept.Keep(SDLScreen, Key);
        }
        GeneratedKeys.Draw(SDLScreen);
    }
    Effect.DoEffect();
    Effect.Draw(SDLScreen);
    PresentFrame(SDLScreen, Effect);
}

}  // namespace

bool GeneratedRun() {
    return InPlay && PreviousGameState == GSGenerated;
}

std::string GeneratedCodeInPlay() {
    return GeneratedRun() ? FormatLevelCode(Wanted) : std::string();
}

const LevelCode& GeneratedCode() {
    return Wanted;
}

const GeneratedLevel& GeneratedBoard() {
    return Made;
}

void ResetGenerated() {
    Chosen = Difficulty::Easy;
    Typed.clear();
    Making = false;
    Wanted = LevelCode();
    Made = GeneratedLevel();
    HaveLevel = false;
    InPlay = false;
}

void EndGeneratedRun(GeneratedEnd End) {
    InPlay = false;
    PreviousGameState = GameState;
    GameState = GSGenerated;
    Retries = 5;
    if (End == GeneratedEnd::Won) {
        Progress.ClearedGenerated(Wanted.Kind);
        SaveProgress();
        const std::string Text =
            "Won " + FormatLevelCode(Wanted) + ": par " + std::to_string(Made.Fewest);
        ShowNotice(Text.c_str(), 4000);
    } else if (End == GeneratedEnd::Lost) {
        ShowNotice(("Lost " + FormatLevelCode(Wanted)).c_str(), 4000);
    } else {
        ClearNotice();
    }
}

void Generated() {
    Movement = MNone;
    CEffects* Effect = OpenFullScreenWipe();
    if (PreviousGameState != GSGame) {
        ClearNotice();
        Typed.clear();
    }
    while (GameState == GSGenerated) {
        MusicStep();
        if (Making) {
            MakeWanted();
            if (GameState != GSGenerated) break;
        }
        SDL_Event Event;
        while (PollScreenEvent(&Event)) {
            if (!Making && GeneratedKeys.Take(Event)) continue;
            if (Event.type == SDL_QUIT)
                GameState = GSQuit;
            else if (Event.type == SDL_KEYDOWN && !Making)
                HandleKey(Event.key.keysym.sym);
        }
        DrawScreen(*Effect);
        WaitFrame(&Fpsman);
    }
    GeneratedKeys.Hide();
    delete Effect;
}
