// The screen rectangle a click or tap is tested against, with inclusive
// bounds, and the one hit test both games read their tables of them with.
#pragma once

#include <cstddef>

struct HitRect {
    int Left, Right, Top, Bottom;
};

// Whether (X, Y) lies in R, its bounds included.
inline bool InRect(const HitRect& R, int X, int Y) {
    return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

// The first entry of Table (Count entries) that holds (X, Y), or -1.
inline int HitTest(const HitRect* Table, int Count, int X, int Y) {
    for (int i = 0; i < Count; i++)
        if (InRect(Table[i], X, Y)) return i;
    return -1;
}

template <int N>
int HitTest(const HitRect (&Table)[N], int X, int Y) {
    return HitTest(Table, N, X, Y);
}

// The same for a table whose rows hold more than their rectangle: the first
// row whose member Rect holds (X, Y), or -1.
template <class Row, std::size_t N>
int HitTest(const Row (&Table)[N], HitRect Row::*Rect, int X, int Y) {
    for (std::size_t i = 0; i < N; i++)
        if (InRect(Table[i].*Rect, X, Y)) return static_cast<int>(i);
    return -1;
}
