// Tumbla's random numbers against the C library's srand and rand: the
// numbers known from seed 1, then long runs from seeds at the ends of the
// range (0, which seeds as 1, and the seeds past 2^31 that a long of 32 bits
// reads as negative) and from the clock; drawn one by one and in pairs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "randomnumbers.h"

namespace {

TEST(RandomNumbers, StartAsRandDoesBeforeAnySeed) {
    // The first numbers rand() gives with the GNU C library before any srand,
    // and after srand(1) or srand(0).
    const int Known[] = {1804289383, 846930886, 1681692777, 1714636915, 1957747793, 424238335};
    CRandomNumbers Unseeded, One, Zero, Two;
    One.Seed(1);
    Zero.Seed(0);
    Two.Seed(2);
    bool TwoDiffers = false;
    for (int Number : Known) {
        EXPECT_EQ(Unseeded.Next(), Number);
        EXPECT_EQ(One.Next(), Number);
        EXPECT_EQ(Zero.Next(), Number);
        TwoDiffers = TwoDiffers || Two.Next() != Number;
    }
    EXPECT_TRUE(TwoDiffers);
}

TEST(RandomNumbers, GiveRandsNumbersFromEverySeed) {
#ifndef __GLIBC__
    GTEST_SKIP() << "rand() here is not the GNU C library's";
#endif
    const unsigned Seeds[] = {0u,          1u,          2u,
                              12345u,      0x7fffffffu, 0x80000000u,
                              0xfffffffeu, 0xffffffffu, static_cast<unsigned>(std::time(nullptr)),
                              1767225600u};
    for (unsigned Seed : Seeds) {
        SCOPED_TRACE(Seed);
        CRandomNumbers Numbers;
        Numbers.Seed(Seed);
        std::srand(Seed);
        int Wrong = 0;
        for (int I = 0; I < 20000; I++) Wrong += Numbers.Next() != std::rand();
        EXPECT_EQ(Wrong, 0);
    }
    // Seeding again starts the same numbers again, whatever was drawn.
    CRandomNumbers Numbers;
    Numbers.Seed(99);
    const int First = Numbers.Next();
    for (int I = 0; I < 1000; I++) Numbers.Next();
    Numbers.Seed(99);
    EXPECT_EQ(Numbers.Next(), First);
}

TEST(RandomNumbers, GiveTheSameNumbersByPairsAndGoOnFromThere) {
    // Pairs of every rest of three, the state's length and past it; after
    // them, the numbers go on where the pairs ended.
    for (int Pairs : {0, 1, 2, 3, 4, 5, 6, 7, 15, 16, 31, 32, 1000, 25000}) {
        SCOPED_TRACE(Pairs);
        CRandomNumbers ByPairs, OneByOne;
        ByPairs.Seed(77);
        OneByOne.Seed(77);
        int Calls = 0, Wrong = 0;
        ByPairs.EachPair(Pairs, [&](int First, int Second) {
            Calls++;
            Wrong += First != OneByOne.Next();
            Wrong += Second != OneByOne.Next();
        });
        EXPECT_EQ(Calls, Pairs);
        EXPECT_EQ(Wrong, 0);
        // Pairs again, straight after pairs, then one by one.
        ByPairs.EachPair(4, [&](int First, int Second) {
            Wrong += First != OneByOne.Next();
            Wrong += Second != OneByOne.Next();
        });
        EXPECT_EQ(Wrong, 0) << "pairs after pairs";
        for (int I = 0; I < 100; I++) Wrong += ByPairs.Next() != OneByOne.Next();
        EXPECT_EQ(Wrong, 0) << "after the pairs";
    }
}

}  // namespace
