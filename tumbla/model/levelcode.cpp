/*
 * Turns a difficulty and a 32-bit seed into a ten-character code and back. Both directions share
 * the two tables of characters, where a character's position is its value, so changing the order
 * of either changes what existing codes mean. Parsing checks the layout first, then the letter,
 * the digits and the range, and fills the result only when all have passed.
 */
#include "levelcode.h"

#include <cctype>

namespace {

const char Digits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
const char Letters[DifficultyCount + 1] = "EMHX";
constexpr int SeedDigits = 7;
constexpr std::size_t CodeLength = 2 + SeedDigits + 1;  // "H-" "0000" "-" "000"

// Stopping at 32 keeps the table's terminating zero from matching a zero character in the text.
int DigitValue(char C) {
    const char Upper = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    for (int Value = 0; Value < 32; Value++)
        if (Digits[Value] == Upper) return Value;
    return -1;
}

}  // namespace

std::string FormatLevelCode(const LevelCode& Code) {
    std::string Out;
    Out += Letters[static_cast<int>(Code.Kind)];
    Out += '-';
    for (int Place = SeedDigits - 1; Place >= 0; Place--) {
        // Each digit is five bits of the seed. Seed 33 gives 1 at place 1 (33 >> 5) and 1 at place
        // 0 (33 & 31), so it ends in "011".
        Out += Digits[(static_cast<std::uint64_t>(Code.Seed) >> (5 * Place)) & 31];
        if (Place == 3) Out += '-';
    }
    return Out;
}

bool ParseLevelCode(const std::string& Text, LevelCode* Code, std::string* Error) {
    if (Text.size() != CodeLength || Text[1] != '-' || Text[6] != '-') {
        *Error = "A code reads like H-04K9-T2Q";
        return false;
    }
    const char Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Text[0])));
    int Kind = 0;
    while (Kind < DifficultyCount && Letters[Kind] != Letter) Kind++;
    if (Kind == DifficultyCount) {
        *Error = "A code starts with E, M, H or X";
        return false;
    }
    std::uint64_t Seed = 0;
    for (std::size_t At = 2; At < CodeLength; At++) {
        if (At == 6) continue;
        const int Value = DigitValue(Text[At]);
        if (Value < 0) {
            *Error = std::string("No code holds '") + Text[At] + "'";
            return false;
        }
        Seed = Seed * 32 + static_cast<std::uint64_t>(Value);
    }
    // A first digit of 4 alone is 4 * 2^30 = 2^32, one past the largest seed; the 64-bit sum holds
    // all seven digits without wrapping.
    if (Seed > 0xFFFFFFFFull) {
        *Error = "No code starts its number past 3";
        return false;
    }
    Code->Kind = static_cast<Difficulty>(Kind);
    Code->Seed = static_cast<std::uint32_t>(Seed);
    return true;
}
