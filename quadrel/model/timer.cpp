// The timer rules of a Quadrel game: starting, banking, counting the seconds
// and the warnings on the way to zero.
#include "timer.h"

#include <algorithm>

#include "ticks.h"

namespace {

// Keeps a countdown and a pot of points that AddPoints fills and Bank empties. The caller banks
// when BankDue says so, while SecondStep banks by itself at zero. PopupEnd is nonzero only while
// points wait, which SecondStep relies on.
struct SWarningAt {
    int Seconds;
    TimerWarning Warning;
};
const SWarningAt Warnings[] = {
    {300, TimerWarning::FiveMinutes}, {60, TimerWarning::OneMinute}, {3, TimerWarning::Three},
    {2, TimerWarning::Two},           {1, TimerWarning::One},
};

TimerWarning WarningFor(int Seconds) {
    for (const SWarningAt& W : Warnings) {
        if (W.Seconds == Seconds) return W.Warning;
    }
    return TimerWarning::None;
}

}  // namespace

int StartSeconds(TimerKind Kind) {
    return Kind == TimerKind::Relative ? RelativeTimerSeconds : FixedTimerSeconds;
}

STimer StartTimer(TimerKind Kind, unsigned int Now) {
    STimer Timer;
    Timer.Kind = Kind;
    Timer.TimeLeft = StartSeconds(Kind);
    Timer.LastTick = Now;
    return Timer;
}

void AddPoints(STimer& Timer, int Points, unsigned int Now) {
    Timer.PendingPoints += Points;
    // An attempt worth 0 extends the popup only if points are already waiting.
    if (Timer.PendingPoints != 0) Timer.PopupEnd = Now + PopupMs;
}

// PendingPoints, not PopupEnd, tells whether points are pending: the end of
// their show may fall on tick 0 when the clock wraps.
bool PointsOnShow(const STimer& Timer, unsigned int Now) {
    return Timer.PendingPoints != 0 && !TickReached(Now, Timer.PopupEnd);
}

bool BankDue(const STimer& Timer, unsigned int Now) {
    return Timer.PendingPoints != 0 && TickReached(Now, Timer.PopupEnd);
}

int PendingSeconds(const STimer& Timer) {
    return Timer.PendingPoints / PointsPerSecond;
}

int Bank(STimer& Timer) {
    const int Points = Timer.PendingPoints;
    // Must precede the reset, since PendingSeconds reads PendingPoints. Division rounds down: 300
    // points add one second and the other 100 add no time.
    if (Timer.Kind == TimerKind::Relative) Timer.TimeLeft += PendingSeconds(Timer);
    Timer.PendingPoints = 0;
    Timer.PopupEnd = 0;
    return Points;
}

namespace {

// The timer has reached zero: pending points are banked first, and only a
// timer still at zero is over.
void AtZero(STimer& Timer, STimerStep& Step) {
    if (Timer.PendingPoints != 0) Step.Banked = Bank(Timer);
    Step.TimeOver = Timer.TimeLeft == 0;
}

}  // namespace

STimerStep SpendSeconds(STimer& Timer, int Seconds) {
    STimerStep Step;
    if (Timer.TimeLeft <= 0) return Step;
    Timer.TimeLeft = std::max(0, Timer.TimeLeft - Seconds);
    if (Timer.TimeLeft == 0) AtZero(Timer, Step);
    return Step;
}

STimerStep SecondStep(STimer& Timer, unsigned int Now) {
    STimerStep Step;
    const unsigned int Elapsed = TicksSince(Timer.LastTick, Now);
    if (Elapsed <= SecondMs) return Step;
    Timer.TimeLeft--;
    Step.Warning = WarningFor(Timer.TimeLeft);
    if (Timer.TimeLeft == 0) AtZero(Timer, Step);
    Timer.LastTick = Now - std::min(Elapsed - SecondMs, SecondMs);
    return Step;
}
