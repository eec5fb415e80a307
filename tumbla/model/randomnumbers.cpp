// The seeding of Tumbla's random numbers, as the GNU C library seeds rand().
#include "randomnumbers.h"

CRandomNumbers::CRandomNumbers() {
    Seed(1);
}

void CRandomNumbers::Seed(unsigned Seed) {
    if (Seed == 0) Seed = 1;
    Words_[0] = Seed;
    // Each word from the one before by the "minimal standard" generator,
    // 16807 * word mod (2^31 - 1) by Schrage's method, with the word in 32
    // signed bits as there: a seed past 2^31 starts from a negative word.
    std::int32_t Word = static_cast<std::int32_t>(Seed);
    for (int I = 1; I < Count; I++) {
        const long High = Word / 127773, Low = Word % 127773;
        long Next = 16807 * Low - 2836 * High;
        if (Next < 0) Next += 2147483647;
        Word = static_cast<std::int32_t>(Next);
        Words_[I] = static_cast<std::uint32_t>(Word);
    }
    Front_ = Apart;
    Rear_ = 0;
    // The first ten rounds of the state are thrown away.
    for (int I = 0; I < 10 * Count; I++) Next();
}
