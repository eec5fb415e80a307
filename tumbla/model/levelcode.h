// A generated level's code: its difficulty and seed in a form short enough
// to read aloud, "H-04K9-T2Q". The first letter is the difficulty (E easy,
// M medium, H hard, X expert), then the seed as seven digits of base 32
// (0-9 and the letters but I, L, O and U, so that none is taken for another),
// the most significant first, split four and three. Seven digits hold 35
// bits, so the first is at most 3. Letters may be typed in either case.
#pragma once

#include <cstdint>
#include <string>

#include "generator.h"

struct LevelCode {
    Difficulty Kind = Difficulty::Easy;
    std::uint32_t Seed = 0;
};

std::string FormatLevelCode(const LevelCode& Code);
// The code of Text; on a malformed one false, with Error saying what is wrong.
bool ParseLevelCode(const std::string& Text, LevelCode* Code, std::string* Error);
