// The game's clock is SDL's 32-bit millisecond tick, which wraps to 0 after
// about 49.7 days. Times on it are compared only through the difference of
// two ticks, which stays right across the wrap; "Now > Start + Ms" would not.
#pragma once

// Milliseconds from the tick Since to the tick Now (Now not before Since).
constexpr unsigned int TicksSince(unsigned int Since, unsigned int Now) {
    return Now - Since;
}

// Whether the tick Now lies after the tick Then, for two ticks less than
// about 24.8 days apart (half the clock's round): a time set a few seconds
// ahead, such as the end of a step, is not yet reached when Now is before it.
constexpr bool TickAfter(unsigned int Now, unsigned int Then) {
    return Now - Then - 1u < 0x80000000u;
}

// Whether Now is Then or after it.
constexpr bool TickReached(unsigned int Now, unsigned int Then) {
    return Now - Then < 0x80000000u;
}
