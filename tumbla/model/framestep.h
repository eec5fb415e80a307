// One frame of play on the tilt board, in the one order that the game
// screen, the level tool's reference player and every replay of tilts share:
// settle (mark touching groups; with nothing vanishing, push the board on in
// the last tilt's direction), the frame's input (a tilt, giving up), won, out
// of tilts, a lone block, movement, the blink of vanishing blocks, drawing,
// and last the removal of the blocks whose blink ended in this frame.
#pragma once

#include <vector>

#include "movements.h"

class CWorldParts;
class CFrameStep;

// Why an attempt was lost.
enum class Loss { None, GaveUp, OutOfTilts, LoneBlock };

// The sounds a frame asks for, each when it happens.
enum class FrameSound {
    Destroy,  // a call of the settle pass marked a new pair (one for each)
    Tilt,     // a tilt was taken
    Lost      // the attempt was lost or given up
};

// What the owner of the board does where a frame hands over to it: the game
// screen takes its events there and draws; a replay only feeds its tilt.
class CFrameHost {
public:
    virtual ~CFrameHost() = default;
    // After the settle step: the frame's input, as calls of Step.Tilt and
    // Step.GiveUp in the order the player gave them.
    virtual void TakeInput(CFrameStep& Step) = 0;
    // False once this frame has ended the play (a way out taken, a win, the
    // last attempt lost): the frame's later checks are then skipped.
    virtual bool Playing() const = 0;
    virtual void Won() = 0;
    // The attempt is lost and the last tilt's direction is MNone again: the
    // host starts the attempt afresh (board and tilts left) or ends the play.
    virtual void Lost(Loss Why) = 0;
    virtual void Sound(FrameSound Sound) = 0;
    // The frame's picture: after the movement and the blink, before the
    // blocks done vanishing are taken away.
    virtual void Draw() {}
};

// The frame step over a board, with the tilts left and the last tilt's
// direction kept where its owner keeps them (the game: in its program-wide
// state, which the status text and the pads read).
class CFrameStep {
public:
    CFrameStep(CWorldParts& Board, int& TiltsLeft, Movements& Movement, CFrameHost& Host);

    // One frame, in the order above.
    void Frame();

    // For the host's input. A tilt is taken only from a board at rest (nothing
    // moving or vanishing) with tilts left, and only when some part can move
    // that way; then it starts, costs one tilt and is the direction that the
    // board is pushed on in after removals.
    bool MayTilt() const;
    bool Tilt(Movements Direction);
    // Giving up counts once a tilt was made in this attempt.
    bool GiveUp();

private:
    void Settle();
    void Lose(Loss Why);

    CWorldParts& Board;
    int& TiltsLeft;
    Movements& Movement;
    CFrameHost& Host;
};

// What a frame asks of a replay: a tilt (MNone for none), then giving up.
struct FrameInput {
    Movements Tilt = MNone;
    bool GiveUp = false;
};

// What happened in one frame of a replay.
struct FrameReport {
    bool Ready = false;   // after the settle step the board waited for a tilt
    bool Tilted = false;  // the tilt asked for was taken
    int Destroyed = 0;    // settle calls that marked pairs
    bool Won = false;
    Loss Lost = Loss::None;
    // The sounds of the frame in the order they were asked for.
    std::vector<FrameSound> Sounds() const;
};

// A board played frame by frame with nothing drawn, as the level tool's
// reference, the tests and anything else that replays tilts play it. A won
// or lost attempt ends the play: the later frames report it again and take
// no input.
class CReplay : private CFrameHost {
public:
    CReplay(CWorldParts& Board, int Budget);

    FrameReport Step(const FrameInput& Input = FrameInput());
    int TiltsLeft() const { return Tilts; }
    Movements LastTilt() const { return Movement; }
    long Frames() const { return FrameCount; }

private:
    void TakeInput(CFrameStep& Step) override;
    bool Playing() const override;
    void Won() override;
    void Lost(Loss Why) override;
    void Sound(FrameSound Sound) override;

    int Tilts;
    Movements Movement = MNone;
    long FrameCount = 0;
    bool Over = false;
    FrameReport Ended;
    FrameInput Input;
    FrameReport Report;
    CFrameStep Play;
};
