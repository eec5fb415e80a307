// Generated levels: a level of a difficulty from a seed, the same on every
// machine and in every build (its own random numbers in fixed-width integer
// arithmetic, no floating point in any choice), proven by the solver within
// its budget. A seed and a difficulty are the level's code, to be shared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "solver.h"

enum class Difficulty { Easy, Medium, Hard, Expert };

constexpr int DifficultyCount = 4;

// What a difficulty asks of its levels: the fewest tilts that win lie in
// Low-High, the budget is the fewest plus Slack.
struct DifficultyRule {
    Difficulty Kind;
    const char* Name;  // "easy", "medium", "hard", "expert"
    int Low, High;
    int Slack;
};

const DifficultyRule& RuleOf(Difficulty Kind);
// The difficulty of a name as RuleOf gives it; false for any other.
bool DifficultyNamed(const std::string& Name, Difficulty* Kind);

// Random numbers from a 64-bit seed (splitmix64): the same sequence on
// every machine.
class CLevelRandom {
public:
    explicit CLevelRandom(std::uint64_t Seed) : State(Seed) {}
    std::uint64_t Next();
    // A number from 0 to Count - 1 (Count above 0).
    int Below(int Count);
    // A number from Low to High.
    int Between(int Low, int High) { return Low + Below(High - Low + 1); }

private:
    std::uint64_t State;
};

struct GeneratedLevel {
    CellBytes Board{};
    int Budget = 0;
    int Fewest = 0;                // the fewest tilts that win
    std::vector<Movements> Tilts;  // one shortest win
};

// The level of Seed and Kind; false only when none was found within the
// generator's attempts (no seed is known to do that).
bool GenerateLevel(std::uint32_t Seed, Difficulty Kind, GeneratedLevel* Level);

// Whether the block of Type at Cell would touch one of its own colour there
// (false for a type that does not vanish).
bool TouchesOwn(const CellBytes& Board, int Cell, int Type);
// Whether blocks of one colour touch (they would vanish before the first tilt).
bool ColoursTouch(const CellBytes& Board);

// Whether tilting in one direction again and again, two directions in turn
// or around the board (clockwise or not) wins within Budget tilts; a refused
// tilt is passed over, as the game does not count it.
bool WonByRote(const CellBytes& Board, int Budget);
