// Tumbla's random numbers: the very numbers srand and rand give with the GNU
// C library (its additive feedback generator over 31 words), worked out here
// without a library call and its lock each, so that a wipe can draw its fifty
// thousand numbers a step in a small part of a frame.
#pragma once

#include <cstdint>
#include <vector>

class CRandomNumbers {
public:
    // As rand() before any srand(): seeded with 1.
    CRandomNumbers();
    // As srand(Seed); 0 seeds as 1 does.
    void Seed(unsigned Seed);
    // The next number, 0 to 2^31 - 1, as rand() gives it.
    int Next() {
        const std::uint32_t Value = Words_[Front_] + Words_[Rear_];
        Words_[Front_] = Value;
        Front_ = Front_ + 1 == Count ? 0 : Front_ + 1;
        Rear_ = Rear_ + 1 == Count ? 0 : Rear_ + 1;
        return static_cast<int>(Value >> 1);
    }
    // Calls Use(First, Second) Pairs times with the numbers that 2 * Pairs
    // calls of Next would give, in order: a pass over the words as they
    // were made, where each new one is the sum of the ones Count and Apart
    // places back, three pairs at a time with the last Apart words held in
    // registers, and the last pairs, fewer than three, a pair at a time.
    template <typename F>
    void EachPair(int Pairs, F&& Use) {
        if (Pairs <= 0) return;
        const int Many = 2 * Pairs;
        Sums_.resize(static_cast<std::size_t>(Count + Many));
        std::uint32_t* const Sum = Sums_.data();
        for (int K = 0; K < Count; K++) Sum[K] = Words_[(Front_ + K) % Count];
        static_assert(Apart == 3, "three words are held at once");
        std::uint32_t A = Sum[Count - 3], B = Sum[Count - 2], C = Sum[Count - 1];
        int N = Count, Pair = 0;
        for (; Pair + 3 <= Pairs; Pair += 3, N += 6) {
            A += Sum[N - Count], B += Sum[N + 1 - Count], C += Sum[N + 2 - Count];
            Sum[N] = A, Sum[N + 1] = B, Sum[N + 2] = C;
            Use(static_cast<int>(A >> 1), static_cast<int>(B >> 1));
            A += Sum[N + 3 - Count], B += Sum[N + 4 - Count];
            Sum[N + 3] = A, Sum[N + 4] = B;
            Use(static_cast<int>(C >> 1), static_cast<int>(A >> 1));
            C += Sum[N + 5 - Count];
            Sum[N + 5] = C;
            Use(static_cast<int>(B >> 1), static_cast<int>(C >> 1));
        }
        for (; Pair < Pairs; Pair++, N += 2) {
            Sum[N] = Sum[N - Count] + Sum[N - Apart];
            Sum[N + 1] = Sum[N + 1 - Count] + Sum[N + 1 - Apart];
            Use(static_cast<int>(Sum[N] >> 1), static_cast<int>(Sum[N + 1] >> 1));
        }
        for (int K = 0; K < Count; K++) Words_[K] = Sum[Many + K];
        Front_ = 0;
        Rear_ = Count - Apart;
    }

private:
    static constexpr int Count = 31;  // words of state
    static constexpr int Apart = 3;   // from the rear word to the front one
    std::uint32_t Words_[Count];
    int Front_, Rear_;
    std::vector<std::uint32_t> Sums_;  // EachPair's: the words, oldest first, then the new ones
};
