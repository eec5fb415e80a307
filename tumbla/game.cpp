// The game screen: feeds the frame step (framestep.h) the tilts from the
// arrow keys and the on-screen pads and giving up, spends the retries, takes
// tilts back and gives hints, and draws; also the level editor's test run.
#include <SDL_gfxPrimitives.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio.h"
#include "blend.h"
#include "boardview.h"
#include "box.h"
#include "drawcache.h"
#include "effects.h"
#include "framestep.h"
#include "functions.h"
#include "generated.h"
#include "globals.h"
#include "hint.h"
#include "keyshelp.h"
#include "par.h"
#include "playerprogress.h"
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
    Movements Tilt;  // the tilt taken from it
};
std::vector<BeforeTilt> TakeBacks;

// The tilts taken back since the last new tilt, the latest last: what a redo
// makes again.
std::vector<Movements> Redos;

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

// Tilt ahead (when on): the last tilt pressed while the board moves or
// blinks, made in the frame the board rests; MNone for none.
Movements KeptTilt = MNone;

// Show the loss (when on): a lost attempt's board held until HeldUntil (or a
// key or click), its cause in the notice and its lone blocks ringed.
bool LossHeld = false;
Loss HeldWhy = Loss::None;
Uint32 HeldUntil = 0;

// The game screen's keys, with the comforts to switch.
CKeysBox GameKeys(screenkeys::Game, true);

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

// Declared here, defined with the solution's player below.
void StopSolution();

// A new attempt at the level after a lost one, or the game is over.
void RestartAttempt() {
    Retries--;
    TakeBacks.clear();
    Redos.clear();
    StopSolution();
    ForgetHint();
    KeptTilt = MNone;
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

// With show the loss on, an attempt lost to the rules (not given up) holds
// its board first; true when it does.
bool HoldLoss(Loss Why) {
    if (!ShowLoss || LossText(Why) == nullptr) return false;
    LossHeld = true;
    HeldWhy = Why;
    HeldUntil = GetTicks() + LossMilliseconds;
    ForgetHint();
    KeptTilt = MNone;
    ShowNotice(LossText(Why), LossMilliseconds);
    return true;
}

// After a lost attempt (the frame step has played its sound and put the
// pads at rest): a retry, or the game is over.
void RetryStep(Loss Why) {
    if (HoldLoss(Why)) return;
    if (const char* Text = LossText(Why))
        ShowNotice(Text, LossMilliseconds);
    else
        ClearNotice();
    RestartAttempt();
}

// A tilt is spent only when at least one part can move that way.
bool TiltAttempt(CFrameStep& Step, int Direction) {
    const BeforeTilt Before = {CellBytesOf(*WorldParts), MaxMoves, Movement,
                               static_cast<Movements>(Direction)};
    if (!Step.Tilt(static_cast<Movements>(Direction))) return false;
    TakeBacks.push_back(Before);
    Redos.clear();
    KeptTilt = MNone;
    ForgetHint();
    return true;
}

// The board, the tilts left and the lit pad as they were before the last
// tilt of this attempt; also while that tilt still slides.
void TakeBack() {
    // Also drops a tilt kept to be made ahead.
    KeptTilt = MNone;
    if (TakeBacks.empty()) {
        PlayEffect(SND_Error);
        return;
    }
    const BeforeTilt& Last = TakeBacks.back();
    PlaceCellBytes(WorldParts, Last.Board);
    MaxMoves = Last.TiltsLeft;
    Movement = Last.Direction;
    Redos.push_back(Last.Tilt);
    TakeBacks.pop_back();
    ForgetHint();
    ClearNotice();
    PlayEffect(SND_Select);
}

// The last tilt taken back, made again from the board it was taken from: the
// frame step slides it as any tilt, spends a tilt and plays its sound, so the
// board ends as that tilt left it. Refused while the board moves.
void Redo(CFrameStep& Step) {
    if (Redos.empty() || !Step.MayTilt()) {
        PlayEffect(SND_Error);
        return;
    }
    std::vector<Movements> Left(Redos.begin(), Redos.end() - 1);
    if (!TiltAttempt(Step, Redos.back())) {
        PlayEffect(SND_Error);
        return;
    }
    Redos = Left;  // the tilt cleared them as a new tilt does
}

bool AtRest() {
    return !WorldParts->IsMoving() && !DeathBlocks(WorldParts);
}

// A tilt the rules refused: with tilt ahead on and the board moving or
// blinking, it is kept (the last one pressed wins).
void KeepTilt(const CEffects& Effect, int Direction) {
    if (TiltAhead && Effect.Done && !AtRest()) KeptTilt = static_cast<Movements>(Direction);
}

// The kept tilt is tried in the frame the board rests, and then forgotten
// whether the rules take it or not.
void MakeKeptTilt(const CEffects& Effect, CFrameStep& Step) {
    if (KeptTilt == MNone || !Effect.Done || !AtRest()) return;
    const Movements Direction = KeptTilt;
    KeptTilt = MNone;
    if (Step.MayTilt()) TiltAttempt(Step, Direction);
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

// The solution: the shortest win from the board as it stands, thought out
// as a hint is once the board rests, then played a tilt at a time, each once
// the board rests and a short pause has passed. Any key or click stops it.
constexpr Uint32 SolutionPauseMilliseconds = 500;
bool SolutionWanted = false;
std::unique_ptr<CHintSearch> SolutionThinking;
std::vector<Movements> SolutionTilts;  // the way found
std::size_t SolutionNext = 0;          // its next tilt to play
bool SolutionResting = false;          // the board rests since SolutionRestedAt
Uint32 SolutionRestedAt = 0;

bool SolutionRunning() {
    return SolutionWanted || SolutionThinking != nullptr || SolutionNext < SolutionTilts.size();
}

void StopSolution() {
    SolutionWanted = false;
    if (SolutionThinking != nullptr) {
        SolutionThinking.reset();
        if (std::strcmp(CurrentNotice(), ThinkingText) == 0) ClearNotice();
    }
    SolutionTilts.clear();
    SolutionNext = 0;
    SolutionResting = false;
}

// A key or click while the solution runs stops it and does nothing else.
bool PlayerStopsSolution() {
    if (!SolutionRunning()) return false;
    StopSolution();
    return true;
}

// Once the search knows: the way to play, paid for as a hint; or why none.
void TakeSolution() {
    const Hint Found = SolutionThinking->Answer();
    SolutionTilts = SolutionThinking->Way();
    SolutionThinking.reset();
    ClearNotice();
    SolutionNext = 0;
    SolutionResting = false;
    if (Found.Kind != HintKind::Tilt) {
        SolutionTilts.clear();
        ShowHint(Found);
        return;
    }
    HintUsed = true;
    PlayEffect(SND_Select);
}

// The next tilt of the way, once the board has rested for the pause.
void PlaySolutionTilt(const CEffects& Effect, CFrameStep& Step) {
    if (SolutionNext >= SolutionTilts.size()) return;
    if (!Effect.Done || !Step.MayTilt()) {
        SolutionResting = false;
        return;
    }
    if (!SolutionResting) {
        SolutionResting = true;
        SolutionRestedAt = GetTicks();
    }
    const Sint32 Rested = static_cast<Sint32>(GetTicks() - SolutionRestedAt);
    if (Rested < static_cast<Sint32>(SolutionPauseMilliseconds)) return;
    SolutionResting = false;
    if (!TiltAttempt(Step, SolutionTilts[SolutionNext++])) StopSolution();
}

// A slice of the solution's search a frame, then its tilts.
void AnswerSolution(const CEffects& Effect, CFrameStep& Step) {
    if (SolutionWanted && AtRest()) {
        SolutionWanted = false;
        SolutionThinking.reset(new CHintSearch(CellBytesOf(*WorldParts), MaxMoves));
    }
    if (SolutionThinking != nullptr) {
        if (!SolutionThinking->Step()) {
            ShowNotice(ThinkingText, 1000);
            return;
        }
        TakeSolution();
    }
    PlaySolutionTilt(Effect, Step);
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
        if (GameKeys.Take(Event)) continue;
        if (Event.type == SDL_QUIT) {
            GameState = GSQuit;
        } else if (Event.type == SDL_MOUSEBUTTONUP) {
            const int X = Event.button.x;
            const int Y = Event.button.y;
            const int Direction = GetMouseSelection(X, Y);
            if (PlayerStopsSolution()) continue;
            if (InReturnArea(X, Y)) {
                LeaveByMenu();
            } else if (Direction >= 0) {
                // A pad stops a hint that thinks, whether the tilt is taken or not.
                StopThinking();
                if (!MayTilt(Effect, Step) || !TiltAttempt(Step, Direction))
                    KeepTilt(Effect, Direction);
            }
        } else if (Event.type == SDL_KEYDOWN && !KeyPressed) {
            // Once a key tilt is taken, the frame's further keys are dropped.
            const SDLKey Key = Event.key.keysym.sym;
            if (PlayerStopsSolution()) continue;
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
                    if (MayTilt(Effect, Step) && TiltAttempt(Step, Direction))
                        KeyPressed = true;
                    else
                        KeepTilt(Effect, Direction);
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
                case SDLK_r:
                    if (Effect.Done) Redo(Step);
                    break;
                case SDLK_s:
                    if (Effect.Done) SolutionWanted = true;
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

// The colours with a single block left on the board: the ones a held loss
// rings.
bool IsLoneBlock(const CWorldPart* Part) {
    const int Type = Part->GetType();
    if (Type < IDBox1 || Type > IDBox3) return false;
    int Count = 0;
    for (int Index = 0; Index < WorldParts->ItemCount; Index++)
        Count += WorldParts->Items[Index]->GetType() == Type ? 1 : 0;
    return Count == 1;
}

// A held lone-block loss rings each lone block, white over black so the ring
// reads on every skin.
void DrawLossMarks() {
    if (!LossHeld || HeldWhy != Loss::LoneBlock) return;
    for (int Index = 0; Index < WorldParts->ItemCount; Index++) {
        const CWorldPart* Part = WorldParts->Items[Index];
        if (!IsLoneBlock(Part)) continue;
        const Sint16 X = static_cast<Sint16>(Part->GetX() + TileWidth / 2);
        const Sint16 Y = static_cast<Sint16>(Part->GetY() + TileHeight / 2);
        for (int R = TileWidth / 2 + 1; R <= TileWidth / 2 + 4; R++)
            circleRGBA(SDLScreen, X, Y, static_cast<Sint16>(R), 0, 0, 0, 255);
        for (int R = TileWidth / 2 + 2; R <= TileWidth / 2 + 3; R++)
            circleRGBA(SDLScreen, X, Y, static_cast<Sint16>(R), 255, 255, 255, 255);
    }
}

// What the loss marks add to a frame's key.
std::string LossMarkKey() {
    return LossHeld ? "|held" + std::to_string(static_cast<int>(HeldWhy)) : "";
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

// The ring round the hint's pad while the hint lasts: dashes of white and
// of near black along the edge of its square, outside the pad itself, a
// look no skin gives the last tilt's lit pad.
void DrawHintPad(SDL_Surface* Surface, int Pad) {
    if (Pad < 0 || Pad > 3) return;
    const SDL_Rect R = DestRectsArrows[Pad];
    constexpr int Dash = 8, Thick = 3;
    const Uint32 Light = SDL_MapRGB(Surface->format, 255, 255, 255);
    const Uint32 Dark = SDL_MapRGB(Surface->format, 16, 16, 32);
    for (int At = 0; At < R.w; At += Dash) {
        const Uint32 Colour = (At / Dash) % 2 == 0 ? Light : Dark;
        const Uint16 Long = static_cast<Uint16>(R.w - At < Dash ? R.w - At : Dash);
        SDL_Rect Edges[4] = {
            {static_cast<Sint16>(R.x + At), R.y, Long, Thick},
            {static_cast<Sint16>(R.x + At), static_cast<Sint16>(R.y + R.h - Thick), Long, Thick},
            {R.x, static_cast<Sint16>(R.y + At), Thick, Long},
            {static_cast<Sint16>(R.x + R.w - Thick), static_cast<Sint16>(R.y + At), Thick, Long},
        };
        for (SDL_Rect& Edge : Edges) SDL_FillRect(Surface, &Edge, Colour);
    }
}

// The background with the status text, the floor and the pads is kept whole
// while none of them changes (the lit pad of the last tilt and the hint's
// pad are part of the key); the parts and the notice are drawn over it every
// frame. The pads are left of the field, so drawing them before the parts
// instead of after changes no pixel.
void DrawGameFrame(const CEffects& Effect) {
    static CKeptPicture Layer;
    // While a hint shows, its pad alone is lit, and ringed.
    const bool Hinting = HintShowing();
    const int Lit = Hinting ? HintPad : Movement;
    const std::string Key = StatusText() + TextColorKey() + WallsKey() +
                            static_cast<char>('0' + Lit) +
                            (Hinting ? static_cast<char>('a' + HintPad) : '-');
    // A board at rest shown as it is draws nothing.
    const std::string Frame =
        Effect.Done ? RestingFrameKey(Key + LossMarkKey() + GameKeys.Key()) : "";
    if (!Frame.empty() && FrameUnchanged(Frame)) return;
    if (!Layer.Draw(SDLScreen, Key)) {
        BlitSurface(IMGBackground, nullptr, SDLScreen, nullptr);
        DrawStatusText();
        DrawFloor(WorldParts, SDLScreen);
        DrawArrows(SDLScreen, Lit);
        if (Hinting) DrawHintPad(SDLScreen, HintPad);
        Layer.Keep(SDLScreen, Key);
    }
    BoardView.Draw(*WorldParts, SDLScreen);
    DrawLossMarks();
    DrawNotice();
    GameKeys.Draw(SDLScreen);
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
        MakeKeptTilt(Effect, Step);
        AnswerHint();
        AnswerSolution(Effect, Step);
        // The level's fewest tilts think only while nothing else does.
        if (Thinking == nullptr && SolutionThinking == nullptr) ParSlice();
    }
    // A held loss ends the frame's checks: the next attempt decides anew.
    bool Playing() const override { return GameState == GSGame && !LossHeld; }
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

// A frame of a held loss: the board stays as it was lost, the frame step
// waits; the hold ends after its time or at any key or click, and the next
// attempt (or the game's end) follows.
void HeldLossFrame(CEffects& Effect) {
    bool Skip = false;
    SDL_Event Event;
    while (PollScreenEvent(&Event)) {
        if (Event.type == SDL_QUIT) GameState = GSQuit;
        if (Event.type == SDL_KEYDOWN || Event.type == SDL_MOUSEBUTTONUP) Skip = true;
    }
    if (GameState != GSGame) return;
    if (Skip || static_cast<Sint32>(HeldUntil - GetTicks()) <= 0) {
        LossHeld = false;
        ClearNotice();
        RestartAttempt();
    }
    DrawGameFrame(Effect);
    Effect.DoEffect();
    Effect.Draw(SDLScreen);
}

}  // namespace

void Game() {
    MaxMoves = WorldParts->LevelMoves;
    const bool FromMenu = PreviousGameState == GSTitleScreen ||
                          PreviousGameState == GSLevelEditor || PreviousGameState == GSGenerated;
    CEffects* Effect =
        FromMenu ? OpenFullScreenWipe() : OpenRightHandWipe(RightHandWipes::GameScreen);
    Movement = MNone;
    // Each visit plays a level afresh: nothing to take back, no hint yet.
    TakeBacks.clear();
    Redos.clear();
    StopSolution();
    ForgetHint();
    ClearNotice();
    KeptTilt = MNone;
    LossHeld = false;
    GameKeys.Hide();
    if (!IsTestRun()) HintUsed = false;
    if (IsTestRun())
        StopPar();
    else
        StartPar(SelectedPackName(), WorldParts->GetLevel(), CellBytesOf(*WorldParts),
                 WorldParts->LevelMoves);

    CGameHost Host(*Effect);
    CFrameStep Step(*WorldParts, MaxMoves, Movement, Host);
    while (GameState == GSGame) {
        MusicStep();
        if (LossHeld)
            HeldLossFrame(*Effect);
        else
            Step.Frame();
        PresentFrame(SDLScreen, *Effect);
        WaitFrame(&Fpsman);
    }
    ForgetHint();
    StopSolution();
    LossHeld = false;
    delete Effect;
}
