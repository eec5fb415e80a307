// The reference: a level played on the game's own CWorldParts and CBox frame
// by frame, through the frame step the game screen runs (framestep.h).
#pragma once

#include <memory>
#include <vector>

#include "solver.h"

class CReplay;
class CWorldParts;

class CRealPlay {
public:
    // The level's parts in row-major order, as loading a level creates them.
    CRealPlay(const CellBytes& Board, int Budget);
    // The parts added in the order of the cell indexes in Order (0-119, row
    // by row); cells not in it get no part. The level editor, for one, adds
    // the blocks it places at the end of the list.
    CRealPlay(const CellBytes& Board, int Budget, const std::vector<int>& Order);
    ~CRealPlay();

    // Runs frames until the board waits for a tilt (Rest), or the attempt is
    // won or lost. Aborts the process if that takes more than FrameLimit frames.
    Outcome RunToRest(int FrameLimit = 20000);
    // At a waiting board: offers the tilt; Refused when nothing can move that
    // way, otherwise runs on as RunToRest does.
    Outcome Tilt(Movements Direction, int FrameLimit = 20000);
    // The board's cells from the parts' logical cells.
    CellBytes Snapshot() const;
    int MovesLeft() const;
    long Frames() const;

private:
    std::unique_ptr<CWorldParts> World;
    std::unique_ptr<CReplay> Play;
};

// A breadth-first search over tilts in which every tilt is played on the real
// model frame by frame. Slow; it is the yardstick for the fast solver.
Solution SolveWithRealModel(const CellBytes& Board, int Budget,
                            const SearchLimit& Limit = SearchLimit());
