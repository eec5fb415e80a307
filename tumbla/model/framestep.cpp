// The frame step of the tilt game and the replay that plays it with nothing
// drawn.
#include "framestep.h"

#include "rules.h"
#include "worldparts.h"

CFrameStep::CFrameStep(CWorldParts& BoardIn, int& TiltsLeftIn, Movements& MovementIn,
                       CFrameHost& HostIn)
    : Board(BoardIn), TiltsLeft(TiltsLeftIn), Movement(MovementIn), Host(HostIn) {}

void CFrameStep::Frame() {
    Settle();
    Host.TakeInput(*this);
    // A way out chosen in this frame's input stands; the checks below only
    // decide while the play goes on, and the first to end it ends them.
    if (Host.Playing() && LevelWon(&Board)) Host.Won();
    if (Host.Playing() && TiltsLeft == 0 && !Board.IsMoving() && !DeathBlocks(&Board))
        Lose(Loss::OutOfTilts);
    // Also while blocks slide: a lone block can never find a partner.
    if (Host.Playing() && NoMovesLeft(&Board)) Lose(Loss::LoneBlock);
    Board.Move();
    Board.Blink();
    Host.Draw();
    // Blocks whose blink ended in this frame were drawn one last time.
    RemoveBlocks(&Board);
}

// With nothing moving: mark touching groups, then (once nothing vanishes)
// push the board on in the last direction at no cost.
void CFrameStep::Settle() {
    if (Board.IsMoving()) return;
    const int Marked = EraseAllBlocks(&Board);
    for (int Count = 0; Count < Marked; Count++) Host.Sound(FrameSound::Destroy);
    if (!DeathBlocks(&Board)) Board.MoveToward(Movement);
}

bool CFrameStep::MayTilt() const {
    return TiltsLeft > 0 && !DeathBlocks(&Board) && !Board.IsMoving();
}

bool CFrameStep::Tilt(Movements Direction) {
    if (!MayTilt() || !Board.CanMoveToward(Direction)) return false;
    Board.MoveToward(Direction);
    Movement = Direction;
    TiltsLeft--;
    Host.Sound(FrameSound::Tilt);
    return true;
}

bool CFrameStep::GiveUp() {
    if (Movement == MNone) return false;
    Lose(Loss::GaveUp);
    return true;
}

void CFrameStep::Lose(Loss Why) {
    Host.Sound(FrameSound::Lost);
    Movement = MNone;
    Host.Lost(Why);
}

std::vector<FrameSound> FrameReport::Sounds() const {
    std::vector<FrameSound> List(static_cast<std::size_t>(Destroyed), FrameSound::Destroy);
    if (Tilted) List.push_back(FrameSound::Tilt);
    if (Lost != Loss::None) List.push_back(FrameSound::Lost);
    return List;
}

CReplay::CReplay(CWorldParts& Board, int Budget)
    : Tilts(Budget), Play(Board, Tilts, Movement, *this) {}

FrameReport CReplay::Step(const FrameInput& InputIn) {
    if (Over) return Ended;
    Input = InputIn;
    Report = FrameReport();
    FrameCount++;
    Play.Frame();
    if (Over) Ended = Report;
    return Report;
}

void CReplay::TakeInput(CFrameStep& Step) {
    Report.Ready = Step.MayTilt();
    if (Input.Tilt != MNone) Report.Tilted = Step.Tilt(Input.Tilt);
    if (Input.GiveUp) Step.GiveUp();
}

bool CReplay::Playing() const {
    return !Over;
}

void CReplay::Won() {
    Report.Won = true;
    Over = true;
}

void CReplay::Lost(Loss Why) {
    Report.Lost = Why;
    Over = true;
}

void CReplay::Sound(FrameSound Sound) {
    if (Sound == FrameSound::Destroy) Report.Destroyed++;
}
