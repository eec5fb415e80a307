// Quadrel's two timers: the fixed one (ten minutes) and the relative one
// (200 seconds that grow with the score), the points of finished rectangles
// that wait on show before they are banked, and the warnings as the time
// runs out. Every rule takes the time as Now, in milliseconds of the game's
// clock (compared across its wrap, ticks.h); the game screen feeds it in and
// draws what the state says.
#pragma once

constexpr int FixedTimerSeconds = 600;
constexpr int RelativeTimerSeconds = 200;
constexpr int PointsPerSecond = 200;   // the relative timer's gain for banked points
constexpr unsigned int PopupMs = 700;  // how long new points stay on show
constexpr unsigned int SecondMs = 1000;

// The game type: which timer a game is played with. Its number is the item
// of the game-type menu and the table of the high scores (highscores.h).
enum class TimerKind { Fixed = 0, Relative = 1 };

// The sounds the timer asks for as it reaches 300, 60, 3, 2 and 1 seconds.
enum class TimerWarning { None, FiveMinutes, OneMinute, Three, Two, One };

struct STimer {
    TimerKind Kind = TimerKind::Fixed;
    int TimeLeft = FixedTimerSeconds;  // seconds
    int PendingPoints = 0;             // won but not yet banked
    unsigned int PopupEnd = 0;         // while points are pending; else 0
    unsigned int LastTick = 0;         // where the second now running began
};

// The seconds a game of this kind starts with.
int StartSeconds(TimerKind Kind);

// A timer of Kind, full, counting from Now.
STimer StartTimer(TimerKind Kind, unsigned int Now);

// Points a selection attempt won (0 for most). Every attempt keeps pending
// points on show a little longer, until Now + PopupMs.
void AddPoints(STimer& Timer, int Points, unsigned int Now);

// Pending points are on show while Now is before PopupEnd...
bool PointsOnShow(const STimer& Timer, unsigned int Now);
// ...and due to be banked from then on.
bool BankDue(const STimer& Timer, unsigned int Now);

// The seconds the pending points would add to a relative timer.
int PendingSeconds(const STimer& Timer);

// Banks the pending points: the relative timer gains a second for every
// PointsPerSecond of them. Answers the points, for the score.
int Bank(STimer& Timer);

struct STimerStep {
    TimerWarning Warning = TimerWarning::None;
    int Banked = 0;         // points banked at time over, for the score
    bool TimeOver = false;  // the time ran out with this step
};

// Takes Seconds off the clock (a hint's price), down to zero at most. At zero
// the game ends as when the count reaches it: points on show are banked
// first, and a relative timer may live on by them.
STimerStep SpendSeconds(STimer& Timer, int Seconds);

// Counts a second once more than SecondMs have passed since LastTick. The
// next second runs on from where this one ended, so the time a slow frame ran
// past the second counts towards the next one and a game lasts its time at
// any frame rate; at most a whole second is carried, so a frame longer than
// that (a stalled machine) brings one second more, never a run of them. At
// zero, points still on show are banked first (a relative timer may live on
// by them); only a timer still at zero is over.
STimerStep SecondStep(STimer& Timer, unsigned int Now);
