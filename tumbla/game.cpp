// The game screen: feeds the frame step (framestep.h) the tilts from the
// arrow keys and the on-screen pads and giving up, spends the retries, takes
// tilts back and gives hints, and draws; also the level editor's test run.
#include <SDL_gfxPrimitives.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "audio.h"
#include "boardview.h"
#include "box.h"
#include "drawcache.h"
#include "effects.h"
#include "framestep.h"
#include "functions.h"
#include "generated.h"
#include "globals.h"
#include "hint.h"
#include "rules.h"
#include "screencommon.h"
#include "screens.h"
#include "seams.h"
#include "worldparts.h"

namespace {

// How long a hint's pad stays lit and a lost attempt's reason shows.
constexpr Uint32 HintMilliseconds = 1000;
constexpr Uint32 LossMilliseconds = 1000;

// The boards before each tilt of this attempt, the latest last: what a
// take-back returns to.
struct BeforeTilt {
    CellBytes Board;
    int TiltsLeft;
    Movements Direction;
};
std::vector<BeforeTilt> TakeBacks;

// A hint asked for while the board moves is thought out once it rests, a
// slice of the search each frame, with "Thinking..." in the notice's place.
bool HintWanted = false;
std::unique_ptr<CHintSearch> Thinking;  // while a hint thinks
int HintPad = -1;                       // the pad lit by the hint, -1 for none
Uint32 HintUntil = 0;
const char* const ThinkingText = "Thinking...";

// A hint still thinking stops and costs nothing.
void StopThinking() {
    if (Thinking == nullptr) return;
    Thinking.reset();
    if (std::strcmp(CurrentNotice(), ThinkingText) == 0) ClearNotice();
}

void ForgetHint() {
    HintWanted = false;
    HintPad = -1;
    StopThinking();
}

bool HintShowing() {
    return HintPad >= 0 && static_cast<Sint32>(HintUntil - GetTicks()) > 0;
}

bool IsTestRun() {
    return PreviousGameState == GSLevelEditor;
}

// Every way out of a test run leads back to the editor with the level as the
// editor saved it; Outcome (when given) is shown there.
void EndTestRun(const char* Outcome) {
    PreviousGameState = GameState;
    GameState = GSLevelEditor;
    WorldParts->LoadLevel();
    Retries = 5;
    if (Outcome != nullptr)
        ShowNotice(Outcome, 3000);
    else
        ClearNotice();
}

// What the notice says of a lost attempt; null when the player gave it up.
const char* LossText(Loss Why) {
    switch (Why) {
        case Loss::OutOfTilts:
            return "Out of tilts";
        case Loss::LoneBlock:
            return "A lone block is left";
        default:
            return nullptr;
    }
}

// After a lost attempt (the frame step has played its sound and put the
// pads at rest): a retry, or the game is over.
void RetryStep(Loss Why) {
    Retries--;
    TakeBacks.clear();
    ForgetHint();
    if (const char* Text = LossText(Why))
        ShowNotice(Text, LossMilliseconds);
    else
        ClearNotice();
    if (Retries == -1) {
        if (IsTestRun()) {
            EndTestRun("Test run: Lost");
        } else if (GeneratedRun()) {
            EndGeneratedRun(GeneratedEnd::Lost);
        } else {
            GameState = GSGameOver;
            Retries = 0;
        }
    } else {
        WorldParts->SetLevel(WorldParts->GetLevel());
        MaxMoves = WorldParts->LevelMoves;
    }
}

// A tilt is spent only when at least one part can move that way.
bool TiltAttempt(CFrameStep& Step, int Direction) {
    const BeforeTilt Before = {CellBytesOf(*WorldParts), MaxMoves, Movement};
    if (!Step.Tilt(static_cast<Movements>(Direction))) return false;
    TakeBacks.push_back(Before);
    ForgetHint();
    return true;
}

// The board, the tilts left and the lit pad as they were before the last
// tilt of this attempt; also while that tilt still slides.
void TakeBack() {
    if (TakeBacks.empty()) {
        PlayEffect(SND_Error);
        return;
    }
    const BeforeTilt& Last = TakeBacks.back();
    PlaceCellBytes(WorldParts, Last.Board);
    MaxMoves = Last.TiltsLeft;
    Movement = Last.Direction;
    TakeBacks.pop_back();
    ForgetHint();
    ClearNotice();
    PlayEffect(SND_Select);
}

bool AtRest() {
    return !WorldParts->IsMoving() && !DeathBlocks(WorldParts);
}

void ShowHint(const Hint& Found) {
    switch (Found.Kind) {
        case HintKind::Tilt:
            HintPad = Found.Direction;
            HintUntil = GetTicks() + HintMilliseconds;
            HintUsed = true;
            PlayEffect(SND_Select);
            break;
        case HintKind::NoWin:
            ShowNotice("No win left: Return tries again", 2000);
            PlayEffect(SND_Error);
            break;
        case HintKind::TooHard:
            ShowNotice("No hint: too many ways to try", 2000);
            PlayEffect(SND_Error);
            break;
    }
}

// A hint wanted starts to think once the board rests; one slice a frame
// until it knows.
void AnswerHint() {
    if (HintWanted && AtRest()) {
        HintWanted = false;
        Thinking.reset(new CHintSearch(CellBytesOf(*WorldParts), MaxMoves));
    }
    if (Thinking == nullptr) return;
    if (!Thinking->Step()) {
        ShowNotice(ThinkingText, 1000);
        return;
    }
    const Hint Found = Thinking->Answer();
    StopThinking();
    ShowHint(Found);
}

// Any key stops a hint that thinks; true when the key does nothing else then
// (the hint key, which does not start it again).
bool KeyStopsHint(SDLKey Key) {
    if (Thinking == nullptr) return false;
    StopThinking();
    return Key == SDLK_h;
}

// The Menu button and Escape.
void LeaveByMenu() {
    PlayEffect(SND_Select);
    if (IsTestRun()) {
        EndTestRun(nullptr);
    } else if (GeneratedRun()) {
        EndGeneratedRun(GeneratedEnd::Left);
    } else {
        PreviousGameState = GameState;
        GameState = GSTitleScreen;
    }
}

void WinStep() {
    if (IsTestRun()) {
        EndTestRun("Test run: Won");
    } else if (GeneratedRun()) {
        EndGeneratedRun(GeneratedEnd::Won);
    } else {
        PreviousGameState = GameState;
        GameState = GSStageClear;
    }
}

bool MayTilt(const CEffects& Effect, const CFrameStep& Step) {
    return Effect.Done && Step.MayTilt();
}

void HandleInput(const CEffects& Effect, CFrameStep& Step) {
    bool KeyPressed = false;
    SDL_Event Event;
    while (PollScreenEvent(&Event)) {
        if (Event.type == SDL_QUIT) {
            GameState = GSQuit;
        } else if (Event.type == SDL_MOUSEBUTTONUP) {
            const int X = Event.button.x;
            const int Y = Event.button.y;
            const int Direction = GetMouseSelection(X, Y);
            if (InReturnArea(X, Y)) {
                LeaveByMenu();
            } else if (Direction >= 0) {
                // A pad stops a hint that thinks, whether the tilt is taken or not.
                StopThinking();
                if (MayTilt(Effect, Step)) TiltAttempt(Step, Direction);
            }
        } else if (Event.type == SDL_KEYDOWN && !KeyPressed) {
            // Once a key tilt is taken, the frame's further keys are dropped.
            const SDLKey Key = Event.key.keysym.sym;
            if (KeyStopsHint(Key)) continue;
            switch (Key) {
                case SDLK_UP:
                case SDLK_RIGHT:
                case SDLK_DOWN:
                case SDLK_LEFT: {
                    const int Direction = Key == SDLK_UP      ? MUp
                                          : Key == SDLK_RIGHT ? MRight
                                          : Key == SDLK_DOWN  ? MDown
                                                              : MLeft;
                    if (MayTilt(Effect, Step) && TiltAttempt(Step, Direction)) KeyPressed = true;
                    break;
                }
                case SDLK_RETURN:
                    if (Effect.Done) Step.GiveUp();
                    break;
                case SDLK_ESCAPE:
                    LeaveByMenu();
                    break;
                case SDLK_u:
                case SDLK_BACKSPACE:
                    if (Effect.Done) TakeBack();
                    break;
                case SDLK_h:
                    if (Effect.Done) HintWanted = true;
                    break;
                default:
                    CommonKey(Key, Effect.Done);
                    break;
            }
        }
    }
}

// The notice across the middle of the field, light on a dark band so that
// it reads on every skin.
void DrawNotice() {
    const char* Text = CurrentNotice();
    if (Text[0] == '\0') return;
    boxRGBA(SDLScreen, Xoffset, 214, Xoffset + NrOfCols * TileWidth - 1, 265, 0, 0, 0, 170);
    int W = 0, H = 0;
    if (TTF_SizeText(font, Text, &W, &H) != 0) return;
    const SDL_Color White = {255, 255, 255, 0};
    WriteText(SDLScreen, font, Text, static_cast<int>(strlen(Text)),
              Xoffset + (NrOfCols * TileWidth - W) / 2, 240 - H / 2, 0, White);
}

// The key of a whole frame of a board at rest: nothing moving, nothing
// vanishing (a vanishing block's blink steps every frame). Empty while
// anything moves, so those frames are always drawn.
std::string RestingFrameKey(const std::string& LayerKey) {
    if (WorldParts->IsMoving()) return "";
    std::string Key = "game|" + LayerKey + "|" + CurrentNotice() + "|";
    for (int Index = 0; Index < WorldParts->ItemCount; Index++) {
        CWorldPart* Part = WorldParts->Items[Index];
        const CBox* Box = Part->AsBox();
        if (Box != nullptr && (Box->Death || Box->Remove)) return "";
        const int Place[4] = {Part->GetType(), Part->GetX(), Part->GetY(), Part->GetAnimPhase()};
        Key.append(reinterpret_cast<const char*>(Place), sizeof Place);
    }
    return Key;
}

// The background with the status text, the floor and the pads is kept whole
// while none of them changes (the lit pad, a hint's or the tilt's, is part
// of the key); the parts and the notice are drawn over it every frame. The
// pads are left of the field, so drawing them before the parts instead of
// after changes no pixel.
void DrawGameFrame(const CEffects& Effect) {
    static CKeptPicture Layer;
    // While a hint shows, its pad alone is lit.
    const int Lit = HintShowing() ? HintPad : Movement;
    const std::string Key =
        StatusText() + TextColorKey() + WallsKey() + static_cast<char>('0' + Lit);
    // A board at rest shown as it is draws nothing.
    const std::string Frame = Effect.Done ? RestingFrameKey(Key) : "";
    if (!Frame.empty() && FrameUnchanged(Frame)) return;
    if (!Layer.Draw(SDLScreen, Key)) {
        SDL_BlitSurface(IMGBackground, nullptr, SDLScreen, nullptr);
        DrawStatusText();
        DrawFloor(WorldParts, SDLScreen);
        DrawArrows(SDLScreen, Lit);
        Layer.Keep(SDLScreen, Key);
    }
    BoardView.Draw(*WorldParts, SDLScreen);
    DrawNotice();
}

int SoundOf(FrameSound Sound) {
    switch (Sound) {
        case FrameSound::Destroy:
            return SND_Destroy;
        case FrameSound::Tilt:
            return SND_DirectionMove;
        case FrameSound::Lost:
            break;
    }
    return SND_NoMoves;
}

// The screen's side of the frame step: this frame's events and the hint,
// the win, the retry, the sounds, and the frame's picture with the wipe.
class CGameHost : public CFrameHost {
public:
    explicit CGameHost(CEffects& EffectIn) : Effect(EffectIn) {}
    void TakeInput(CFrameStep& Step) override {
        HandleInput(Effect, Step);
        AnswerHint();
    }
    bool Playing() const override { return GameState == GSGame; }
    void Won() override { WinStep(); }
    void Lost(Loss Why) override { RetryStep(Why); }
    void Sound(FrameSound Sound) override { PlayEffect(SoundOf(Sound)); }
    void Draw() override {
        DrawGameFrame(Effect);
        Effect.DoEffect();
        Effect.Draw(SDLScreen);
    }

private:
    CEffects& Effect;
};

}  // namespace

void Game() {
    MaxMoves = WorldParts->LevelMoves;
    const bool FromMenu = PreviousGameState == GSTitleScreen ||
                          PreviousGameState == GSLevelEditor || PreviousGameState == GSGenerated;
    CEffects* Effect = FromMenu ? OpenFullScreenWipe() : OpenRightHandWipe(RightHandWipes::GameScreen);
    Movement = MNone;
    // Each visit plays a level afresh: nothing to take back, no hint yet.
    TakeBacks.clear();
    ForgetHint();
    ClearNotice();
    if (!IsTestRun()) HintUsed = false;

    CGameHost Host(*Effect);
    CFrameStep Step(*WorldParts, MaxMoves, Movement, Host);
    while (GameState == GSGame) {
        MusicStep();
        Step.Frame();
        PresentFrame(SDLScreen, *Effect);
        WaitFrame(&Fpsman);
    }
    ForgetHint();
    delete Effect;
}
