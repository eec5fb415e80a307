// The level's fewest tilts, a slice a frame.
#include "par.h"

#include <memory>

namespace {

// One search is held at a time, for one level of one pack. StartPar notes whose it is, ParSlice
// moves it on a step per call until Step reports the end, and ParFewest answers only for that same
// pack and level. Both outlive the search, so the answer stays readable until StopPar or the next
// StartPar.
std::string ParPack;
int ParLevel = 0;
std::unique_ptr<CHintSearch> ParSearch;
int Fewest = -1;

}  // namespace

void StartPar(const std::string& Pack, int Level, const CellBytes& Start, int Budget) {
    ParPack = Pack;
    ParLevel = Level;
    Fewest = -1;
    ParSearch.reset(new CHintSearch(Start, Budget));
}

void StopPar() {
    ParSearch.reset();
    ParPack.clear();
    ParLevel = 0;
    Fewest = -1;
}

void ParSlice() {
    if (ParSearch == nullptr) {
        ReleaseRetired();  // what its own Step would have given back
        return;
    }
    if (!ParSearch->Step()) return;
    const std::vector<Movements> Way = ParSearch->Way();
    if (!Way.empty()) Fewest = static_cast<int>(Way.size());
    ParSearch.reset();
}

bool ParPlayed(const std::string& Pack, int Level) {
    // Level 0 stands for nothing started, so after StopPar even an empty pack name with level 0
    // does not match.
    return ParLevel > 0 && Pack == ParPack && Level == ParLevel;
}

int ParFewest(const std::string& Pack, int Level) {
    return ParPlayed(Pack, Level) ? Fewest : -1;
}

std::string ParLine(int Spent, int FewestTilts) {
    std::string Line = "Won in " + std::to_string(Spent) + (Spent == 1 ? " tilt" : " tilts");
    if (FewestTilts < 0) return Line;
    Line += " - fewest " + std::to_string(FewestTilts);
    if (Spent == FewestTilts) Line += " - par!";
    return Line;
}
