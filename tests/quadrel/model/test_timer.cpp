// The timer rules without a window: the second count with its warnings and
// its end, the points on show and when they are banked, and what banking
// gives each kind of timer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timer.h"

namespace {

using W = TimerWarning;

// Puts a timer straight into any state, so that the cases below can start one step before the
// moment they test.
STimer Timer(TimerKind Kind, int TimeLeft, int Pending, unsigned int PopupEnd,
             unsigned int LastTick) {
    STimer T;
    T.Kind = Kind;
    T.TimeLeft = TimeLeft;
    T.PendingPoints = Pending;
    T.PopupEnd = PopupEnd;
    T.LastTick = LastTick;
    return T;
}

// The given time becomes LastTick, so the first second is measured from the start of the game and
// not from clock zero.
TEST(TimerStart, EachKindStartsFullAndCountsFromNow) {
    const STimer Fixed = StartTimer(TimerKind::Fixed, 4321);
    EXPECT_EQ(Fixed.TimeLeft, 600);
    EXPECT_EQ(Fixed.LastTick, 4321u);
    EXPECT_EQ(Fixed.PendingPoints, 0);
    EXPECT_EQ(Fixed.PopupEnd, 0u);
    const STimer Relative = StartTimer(TimerKind::Relative, 7);
    EXPECT_EQ(Relative.TimeLeft, 200);
    EXPECT_EQ(Relative.Kind, TimerKind::Relative);
    EXPECT_EQ(StartSeconds(TimerKind::Fixed), 600);
    EXPECT_EQ(StartSeconds(TimerKind::Relative), 200);
}

struct StepCase {
    const char* Name;
    // Kept unchanged as the reference; each case steps a copy of it.
    STimer Before;
    unsigned int Now;
    int TimeLeft;  // after the step
    W Warning;
    int Banked;
    bool TimeOver;
    unsigned int LastTick;  // after the step
};

// Ticks a little before the clock wraps to 0 (about 49.7 days after start).
constexpr unsigned int BeforeWrap = 0xFFFFFFFFu - 400;

TEST(TimerSecondStep, CountsWarnsBanksAndEnds) {
    const TimerKind F = TimerKind::Fixed, R = TimerKind::Relative;
    const StepCase Cases[] = {
        {"a second is more than 1000 ms", Timer(F, 600, 0, 0, 5000), 6000, 600, W::None, 0, false,
         5000},
        // The next second runs from where this one ended, not from Now.
        {"just past the second", Timer(F, 600, 0, 0, 5000), 6001, 599, W::None, 0, false, 6000},
        {"a slow frame carries its overrun", Timer(F, 600, 0, 0, 5000), 6250, 599, W::None, 0,
         false, 6000},
        {"a second and a frame of a second", Timer(F, 600, 0, 0, 5000), 7000, 599, W::None, 0,
         false, 6000},
        // A stall carries one second more, not all it lasted.
        {"late, one second and one carried", Timer(F, 600, 0, 0, 5000), 9000, 599, W::None, 0,
         false, 8000},
        // Across the wrap: LastTick 400 ms before it, Now 600 ms after it.
        {"not yet across the wrap", Timer(F, 600, 0, 0, BeforeWrap), 599, 600, W::None, 0, false,
         BeforeWrap},
        {"a second across the wrap", Timer(F, 600, 0, 0, BeforeWrap), 700, 599, W::None, 0, false,
         BeforeWrap + 1000},
        {"five minutes", Timer(F, 301, 0, 0, 0), 1001, 300, W::FiveMinutes, 0, false, 1000},
        {"five minutes, relative", Timer(R, 301, 0, 0, 0), 1001, 300, W::FiveMinutes, 0, false,
         1000},
        {"one minute", Timer(F, 61, 0, 0, 0), 1001, 60, W::OneMinute, 0, false, 1000},
        {"between the warnings", Timer(F, 62, 0, 0, 0), 1001, 61, W::None, 0, false, 1000},
        {"three", Timer(F, 4, 0, 0, 0), 1001, 3, W::Three, 0, false, 1000},
        {"two", Timer(F, 3, 0, 0, 0), 1001, 2, W::Two, 0, false, 1000},
        {"one", Timer(F, 2, 0, 0, 0), 1001, 1, W::One, 0, false, 1000},
        {"zero ends the game", Timer(F, 1, 0, 0, 0), 1001, 0, W::None, 0, true, 1000},
        // Points still on show at zero are banked first.
        {"fixed banks and ends", Timer(F, 1, 1800, 1500, 0), 1001, 0, W::None, 1800, true, 1000},
        {"relative lives on by them", Timer(R, 1, 1800, 1500, 0), 1001, 9, W::None, 1800, false,
         1000},
        {"relative, too few for a second", Timer(R, 1, 100, 1500, 0), 1001, 0, W::None, 100, true,
         1000},
        // Their show may end on tick 0 when the clock wraps: still pending.
        {"pending with the show ending on tick 0", Timer(R, 1, 1800, 0, BeforeWrap), 700, 9,
         W::None, 1800, false, BeforeWrap + 1000},
        // Before zero nothing is banked by the count.
        {"pending before zero", Timer(R, 5, 1800, 1500, 0), 1001, 4, W::None, 0, false, 1000},
    };
    for (const StepCase& C : Cases) {
        STimer T = C.Before;
        const STimerStep Step = SecondStep(T, C.Now);
        EXPECT_EQ(T.TimeLeft, C.TimeLeft) << C.Name;
        EXPECT_EQ(Step.Warning, C.Warning) << C.Name;
        EXPECT_EQ(Step.Banked, C.Banked) << C.Name;
        EXPECT_EQ(Step.TimeOver, C.TimeOver) << C.Name;
        EXPECT_EQ(T.LastTick, C.LastTick) << C.Name;
        if (C.Banked != 0) {
            EXPECT_EQ(T.PendingPoints, 0) << C.Name;
            EXPECT_EQ(T.PopupEnd, 0u) << C.Name;
        } else {
            EXPECT_EQ(T.PendingPoints, C.Before.PendingPoints) << C.Name;
        }
    }
}

// A hint's ten seconds come off either timer, never below zero; reaching
// zero so ends the game as the count does (points on show banked first).
TEST(TimerSpend, TenSecondsOffDownToZeroWhichEndsTheGame) {
    const TimerKind F = TimerKind::Fixed, R = TimerKind::Relative;
    const struct {
        const char* Name;
        STimer Before;
        int TimeLeft;
        int Banked;
        bool TimeOver;
    } Cases[] = {
        {"fixed", Timer(F, 600, 0, 0, 0), 590, 0, false},
        {"relative", Timer(R, 200, 0, 0, 0), 190, 0, false},
        {"eleven left", Timer(F, 11, 0, 0, 0), 1, 0, false},
        {"ten left", Timer(R, 10, 0, 0, 0), 0, 0, true},
        {"fewer than ten: zero, not below", Timer(F, 4, 0, 0, 0), 0, 0, true},
        {"the last second", Timer(R, 1, 0, 0, 0), 0, 0, true},
        {"fixed banks and ends", Timer(F, 4, 1800, 5000, 0), 0, 1800, true},
        {"relative lives on by its points", Timer(R, 4, 1800, 5000, 0), 9, 1800, false},
        {"pending points before zero wait", Timer(R, 40, 1800, 5000, 0), 30, 0, false},
        {"already over", Timer(F, 0, 0, 0, 0), 0, 0, false},
    };
    for (const auto& C : Cases) {
        STimer T = C.Before;
        const STimerStep Step = SpendSeconds(T, 10);
        EXPECT_EQ(T.TimeLeft, C.TimeLeft) << C.Name;
        EXPECT_EQ(Step.Banked, C.Banked) << C.Name;
        EXPECT_EQ(Step.TimeOver, C.TimeOver) << C.Name;
        EXPECT_EQ(Step.Warning, W::None) << C.Name;
    }
}

// A whole fixed game stepped once a frame, as the game screen does: it ends
// after its ten minutes (within the last frame) at every frame length, also
// when it starts a few seconds before the clock wraps, and every warning is
// heard once, in order.
TEST(TimerSecondStep, AFixedGameLastsTenMinutesAtAnyFrameLengthAndAcrossTheWrap) {
    const unsigned int Frames[] = {16, 100, 250, 1000};
    const unsigned int Starts[] = {0, 0xFFFFFFFFu - 5000, 0xFFFFFFFFu - 300000};
    for (unsigned int Frame : Frames) {
        for (unsigned int Start : Starts) {
            SCOPED_TRACE("frames of " + std::to_string(Frame) + " ms from " +
                         std::to_string(Start));
            STimer T = StartTimer(TimerKind::Fixed, Start);
            std::string Heard;
            unsigned int Lasted = 0;
            for (unsigned int Now = Start + Frame; Lasted == 0 && Now - Start < 2000000;
                 Now += Frame) {
                const STimerStep Step = SecondStep(T, Now);
                if (Step.Warning != W::None) Heard += std::to_string(T.TimeLeft) + " ";
                if (Step.TimeOver) Lasted = Now - Start;
            }
            EXPECT_GT(Lasted, 600000u);
            EXPECT_LE(Lasted, 600000u + Frame);
            EXPECT_EQ(Heard, "300 60 3 2 1 ");
        }
    }
}

// Frames longer than a second count one second each: no second is skipped
// (each has its warning), and the game does not race to catch up.
TEST(TimerSecondStep, FramesLongerThanASecondCountOneSecondEach) {
    STimer T = StartTimer(TimerKind::Fixed, 0);
    int Steps = 0;
    for (unsigned int Now = 1500; !SecondStep(T, Now).TimeOver && Steps < 1000; Now += 1500)
        Steps++;
    EXPECT_EQ(Steps + 1, 600);
    // After a stall of a minute: one second, one carried, then the normal pace.
    T = StartTimer(TimerKind::Fixed, 0);
    std::vector<int> Left;
    for (unsigned int Now : {60000u, 60016u, 60032u, 60900u, 61001u})
        Left.push_back((SecondStep(T, Now), T.TimeLeft));
    EXPECT_EQ(Left, (std::vector<int>{599, 598, 598, 598, 597}));
}

TEST(TimerPoints, AttemptsKeepPointsOnShowUntilTheyAreBanked) {
    STimer T = StartTimer(TimerKind::Fixed, 0);
    AddPoints(T, 0, 100);  // a plain selection with nothing pending shows nothing
    EXPECT_EQ(T.PopupEnd, 0u);
    EXPECT_FALSE(PointsOnShow(T, 100));
    // However late it is, nothing is due while no points are pending.
    EXPECT_FALSE(BankDue(T, 100000));

    AddPoints(T, 400, 1000);
    // Points stay on show for 700 ms after the latest attempt: 1000 + 700 = 1700.
    EXPECT_EQ(T.PopupEnd, 1700u);
    EXPECT_TRUE(PointsOnShow(T, 1699));
    EXPECT_FALSE(BankDue(T, 1699));
    // Any attempt, even one worth nothing, keeps them on show longer.
    AddPoints(T, 0, 1500);
    EXPECT_EQ(T.PopupEnd, 2200u);
    // New points join the pending ones, 400 + 900 = 1300, and the time restarts for the whole sum,
    // to 2700. At exactly that tick they are no longer on show and are due.
    AddPoints(T, 900, 2000);
    EXPECT_EQ(T.PendingPoints, 1300);
    EXPECT_TRUE(PointsOnShow(T, 2699));
    EXPECT_FALSE(PointsOnShow(T, 2700));
    EXPECT_TRUE(BankDue(T, 2700));
    EXPECT_EQ(Bank(T), 1300);
    EXPECT_EQ(T.PendingPoints, 0);
    EXPECT_EQ(T.PopupEnd, 0u);
    EXPECT_FALSE(BankDue(T, 5000));
}

// The 700 ms of show across the clock's wrap, ending after it or on tick 0.
TEST(TimerPoints, PointsShowTheirTimeAcrossTheWrap) {
    struct Case {
        unsigned int Added;
        unsigned int LastShown, Banked;
    } Cases[] = {
        {0xFFFFFFFFu - 300, 398, 399},
        {0u - PopupMs, 0xFFFFFFFFu, 0},
        {0xFFFFFFFFu, 698, 699},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Added);
        STimer T = StartTimer(TimerKind::Fixed, C.Added - 5000);
        AddPoints(T, 400, C.Added);
        EXPECT_TRUE(PointsOnShow(T, C.Added));
        EXPECT_FALSE(BankDue(T, C.Added));
        EXPECT_TRUE(PointsOnShow(T, C.LastShown));
        EXPECT_FALSE(BankDue(T, C.LastShown));
        EXPECT_FALSE(PointsOnShow(T, C.Banked));
        EXPECT_TRUE(BankDue(T, C.Banked));
    }
}

// The division drops the remainder: 1999 points still give 9 seconds. PendingSeconds gives the
// same figure for both kinds, but only a relative timer has it added to TimeLeft by Bank.
TEST(TimerPoints, OnlyTheRelativeTimerGainsASecondPer200BankedPoints) {
    struct Case {
        TimerKind Kind;
        int Pending;
        int TimeLeft;  // after banking, from 100
        int ShownSeconds;
    } Cases[] = {
        {TimerKind::Relative, 100, 100, 0},  {TimerKind::Relative, 200, 101, 1},
        {TimerKind::Relative, 1800, 109, 9}, {TimerKind::Relative, 1999, 109, 9},
        {TimerKind::Fixed, 1800, 100, 9},
    };
    for (const Case& C : Cases) {
        STimer T = Timer(C.Kind, 100, 0, 0, 0);
        AddPoints(T, C.Pending, 0);
        // Has to be read before Bank, which sets the pending points back to 0.
        EXPECT_EQ(PendingSeconds(T), C.ShownSeconds) << C.Pending;
        EXPECT_EQ(Bank(T), C.Pending) << C.Pending;
        EXPECT_EQ(T.TimeLeft, C.TimeLeft) << C.Pending;
    }
}

}  // namespace
