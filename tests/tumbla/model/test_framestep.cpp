// The frame step: the order of a frame (settle, input, won, out of tilts, a
// lone block, movement, blink, drawing, removal) as a host sees it, the rules
// of a tilt and of giving up, and the replay's report of a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "boardtext.h"
#include "box.h"
#include "framestep.h"
#include "hint.h"
#include "rules.h"
#include "worldparts.h"

namespace {

const char* SoundName(FrameSound Sound) {
    switch (Sound) {
        case FrameSound::Destroy:
            return "destroy";
        case FrameSound::Tilt:
            return "tilt";
        case FrameSound::Lost:
            return "lost";
    }
    return "?";
}

const char* LossName(Loss Why) {
    switch (Why) {
        case Loss::None:
            return "none";
        case Loss::GaveUp:
            return "gave up";
        case Loss::OutOfTilts:
            return "out of tilts";
        case Loss::LoneBlock:
            return "lone block";
    }
    return "?";
}

// A host that writes down what the step hands it, feeds the input a test
// gives for each frame, and on a loss either ends the play or starts the
// attempt afresh from the board it began with.
class CScriptHost : public CFrameHost {
public:
    CScriptHost(const Rows& Board, int BudgetIn)
        : World(MakeBoard(Board)),
          Budget(BudgetIn),
          TiltsLeft(BudgetIn),
          Start(CellBytesOf(*World)),
          Step(*World, TiltsLeft, Movement, *this) {}

    void Frame() {
        Frames++;
        Step.Frame();
    }
    // Frames until Done holds after one; false past Limit.
    bool RunUntil(const std::function<bool()>& Done, int Limit = 500) {
        for (int Count = 0; Count < Limit; Count++) {
            Frame();
            if (Done()) return true;
        }
        return false;
    }

    void TakeInput(CFrameStep& StepIn) override {
        if (Input) Input(StepIn);
    }
    bool Playing() const override { return !Ended; }
    void Won() override {
        Log.push_back("won");
        Ended = true;
    }
    void Lost(Loss Why) override {
        Log.push_back(std::string("lost: ") + LossName(Why) +
                      (World->IsMoving() ? " (moving)" : ""));
        if (!Restart) {
            Ended = true;
            return;
        }
        PlaceCellBytes(World.get(), Start);
        TiltsLeft = Budget;
    }
    void Sound(FrameSound Sound) override { Sounds.push_back(SoundName(Sound)); }
    void Draw() override {
        if (OnDraw) OnDraw();
    }

    std::unique_ptr<CWorldParts> World;
    int Budget;
    int TiltsLeft;
    Movements Movement = MNone;
    CellBytes Start;
    CFrameStep Step;
    std::function<void(CFrameStep&)> Input;
    std::function<void()> OnDraw;
    bool Restart = false;
    bool Ended = false;
    int Frames = 0;
    std::vector<std::string> Log;
    std::vector<std::string> Sounds;
};

// The tilt that spends the last tilt and clears the board wins: the win is
// looked at before the budget, and the budget only once the board rests
// with nothing vanishing.
TEST(FrameStep, TheWinComesBeforeTheBudget) {
    CScriptHost Host(With({{5, "1........1"}}), 1);
    Host.Input = [](CFrameStep& Step) { Step.Tilt(MRight); };
    ASSERT_TRUE(Host.RunUntil([&] { return Host.Ended; }));
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"won"}));
    EXPECT_EQ(Host.TiltsLeft, 0);
    EXPECT_EQ(Host.Sounds, (std::vector<std::string>{"tilt", "destroy"}));
}

// With tilts spent and nothing left to clear, the attempt is lost on the
// first frame at rest, not while the last tilt slides.
TEST(FrameStep, OutOfTiltsOnlyOnceTheBoardRests) {
    CScriptHost Host(With({{5, "1........."}, {7, "1........."}}), 1);
    Host.Input = [](CFrameStep& Step) { Step.Tilt(MRight); };
    ASSERT_TRUE(Host.RunUntil([&] { return Host.Ended; }));
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"lost: out of tilts"}));
    // 9 cells of 5 frames (the frame of the tilt moves already), then the
    // frame that finds the board at rest.
    EXPECT_EQ(Host.Frames, 9 * 5 + 1);
}

// A removal that leaves one block of a colour loses in the very next frame,
// while the push of that frame's settle step still slides.
TEST(FrameStep, ALoneBlockLosesAtOnceEvenWhileThePushSlides) {
    CScriptHost Host(
        With({{0, "1........."}, {8, "2........."}, {9, ".....1...."}, {11, "2....1...."}}), 5);
    bool Tilted = false;
    Host.Input = [&](CFrameStep& Step) {
        if (!Tilted) Tilted = Step.Tilt(MDown);
    };
    int Removed = -1;  // the frame after which the pairs were gone
    ASSERT_TRUE(Host.RunUntil([&] {
        if (Removed < 0 && Host.World->ItemCount == 1) Removed = Host.Frames;
        return Host.Ended;
    }));
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"lost: lone block (moving)"}));
    EXPECT_EQ(Host.Frames, Removed + 1);
}

// The blink counts from the frame whose settle step marks the pair: on its
// 40th frame the drawing still shows the blocks, with their blink frame, and
// they are gone once the frame is over.
TEST(FrameStep, DrawingComesAfterTheBlinkAndBeforeTheRemoval) {
    CScriptHost Host(With({{3, "22........"}, {9, "1.......1."}}), 5);
    std::vector<std::string> Drawn;
    Host.OnDraw = [&] {
        const CWorldPart* Part = Host.World->GetItemFromPosPlayField(0, 3);
        const CBox* Box = Part != nullptr ? const_cast<CWorldPart*>(Part)->AsBox() : nullptr;
        if (Box != nullptr && Box->Death)
            Drawn.push_back(std::to_string(Box->GetAnimPhase()) + (Box->Remove ? "r" : ""));
    };
    Host.Frame();
    EXPECT_EQ(Host.Sounds, (std::vector<std::string>{"destroy"}));
    for (int Frame = 2; Frame <= 40; Frame++) Host.Frame();
    EXPECT_EQ(Host.World->GetItemFromPosPlayField(0, 3), nullptr);
    ASSERT_EQ(Drawn.size(), 40u);
    EXPECT_EQ(Drawn[0], "0");
    EXPECT_EQ(Drawn[3], "1") << "the fourth frame shows the blink picture";
    EXPECT_EQ(Drawn[34], "0");
    EXPECT_EQ(Drawn[38], "1");
    EXPECT_EQ(Drawn[39], "1r") << "drawn once more on the frame that ends the blink";
}

// A way out taken in the frame's input stands: no win or loss is looked for
// in that frame, though the board still moves on.
TEST(FrameStep, AWayOutTakenInTheInputSkipsTheChecks) {
    for (const Rows& Board : {With({}), With({{4, "1........."}})}) {
        CScriptHost Host(Board, 0);
        Host.Input = [&](CFrameStep&) { Host.Ended = true; };
        Host.Frame();
        EXPECT_TRUE(Host.Log.empty()) << Show(Board);
    }
}

// The host that starts the attempt afresh has the later checks of the frame
// look at the new board: a level with no tilts and a lone block is lost
// twice a frame.
TEST(FrameStep, TheChecksAfterARestartLookAtTheNewBoard) {
    CScriptHost Host(With({{4, "1........."}, {6, "22........"}}), 0);
    Host.Restart = true;
    Host.Frame();  // the pair is marked: no budget loss while it vanishes
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"lost: lone block"}));
    CScriptHost Bare(With({{4, "1........."}}), 0);
    Bare.Restart = true;
    Bare.Frame();
    EXPECT_EQ(Bare.Log, (std::vector<std::string>{"lost: out of tilts", "lost: lone block"}));
    EXPECT_EQ(Bare.Sounds, (std::vector<std::string>{"lost", "lost"}));
}

// When a tilt is taken and what it does; giving up counts after a tilt.
TEST(FrameStep, ATiltIsTakenOnlyFromABoardAtRestWithTiltsLeft) {
    struct Case {
        const char* Name;
        Rows Board;
        int Budget;
        int FramesFirst;  // frames run before the tilt is asked for
        Movements Tilt;
        bool Taken;
    };
    const Rows LeftEdge = With({{5, "1........."}, {7, "1........."}});
    const Case Cases[] = {
        {"at rest", LeftEdge, 3, 1, MRight, true},
        {"one tilt left", LeftEdge, 1, 1, MRight, true},
        {"nothing can move that way", LeftEdge, 3, 1, MLeft, false},
        {"no tilt left", LeftEdge, 0, 0, MRight, false},
        {"no direction", LeftEdge, 3, 1, MNone, false},
        {"a pair vanishing", With({{5, "11.....2.2"}}), 3, 1, MRight, false},
        {"the pair gone", With({{5, "11.....2.2"}}), 3, 41, MRight, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        CScriptHost Host(C.Board, C.Budget);
        for (int Frame = 0; Frame < C.FramesFirst; Frame++) Host.Frame();
        bool Taken = false, TakenAgain = false, GaveUpBefore = true, GaveUpAfter = false;
        Host.Input = [&](CFrameStep& Step) {
            GaveUpBefore = Step.GiveUp();
            Taken = Step.Tilt(C.Tilt);
            TakenAgain = Step.Tilt(C.Tilt);  // the board slides now
            if (Taken) GaveUpAfter = Step.GiveUp();
        };
        Host.Frame();
        EXPECT_FALSE(GaveUpBefore) << "nothing to give up before a tilt";
        EXPECT_EQ(Taken, C.Taken);
        EXPECT_FALSE(TakenAgain);
        if (!C.Taken) {
            EXPECT_EQ(Host.TiltsLeft, C.Budget);
            EXPECT_EQ(Host.Movement, MNone);
            continue;
        }
        EXPECT_EQ(Host.TiltsLeft, C.Budget - 1);
        EXPECT_TRUE(GaveUpAfter);
        EXPECT_EQ(Host.Movement, MNone) << "giving up puts the pads at rest";
        EXPECT_EQ(Host.Log, (std::vector<std::string>{"lost: gave up (moving)"}));
        EXPECT_EQ(Host.Sounds.back(), "lost");
    }
}

// After a removal the board is pushed on in the last tilt's direction, at no
// cost, once nothing vanishes any more.
TEST(FrameStep, AfterARemovalTheBoardIsPushedOnInTheLastDirection) {
    CScriptHost Host(
        With({{5, "2........."}, {7, "1........."}, {9, "1........."}, {11, "2........."}}), 5);
    bool Tilted = false;
    Host.Input = [&](CFrameStep& Step) {
        if (!Tilted) Tilted = Step.Tilt(MDown);
    };
    ASSERT_TRUE(Host.RunUntil([&] { return Host.Ended; }));
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"won"}));
    EXPECT_EQ(Host.TiltsLeft, 4);
    EXPECT_EQ(Host.Sounds, (std::vector<std::string>{"tilt", "destroy", "destroy"}));
}

// The replay reports each frame as a host would hear it, and an ended play
// takes no more input.
TEST(Replay, ReportsEachFrameAndStopsAtTheEnd) {
    auto World = MakeBoard(With({{5, "1........1"}, {7, "2.2......."}}));
    CReplay Play(*World, 3);
    FrameReport First = Play.Step();
    EXPECT_TRUE(First.Ready);
    EXPECT_EQ(First.Destroyed, 0);
    FrameInput Right;
    Right.Tilt = MRight;
    FrameReport Tilt = Play.Step(Right);
    EXPECT_TRUE(Tilt.Ready);
    EXPECT_TRUE(Tilt.Tilted);
    EXPECT_EQ(Play.TiltsLeft(), 2);
    EXPECT_EQ(Play.LastTilt(), MRight);
    EXPECT_EQ(Tilt.Sounds(), (std::vector<FrameSound>{FrameSound::Tilt}));
    FrameReport Report;
    int Destroyed = 0, Steps = 2;
    while (!(Report = Play.Step(Right)).Won && Steps < 500) {
        EXPECT_FALSE(Report.Tilted) << "frame " << Play.Frames();
        Destroyed += Report.Destroyed;
        Steps++;
    }
    ASSERT_TRUE(Report.Won);
    EXPECT_EQ(Play.Frames(), Steps + 1);
    EXPECT_EQ(Destroyed, 2);
    const long Frames = Play.Frames();
    EXPECT_TRUE(Play.Step(Right).Won);
    EXPECT_EQ(Play.Frames(), Frames);
    EXPECT_EQ(Play.TiltsLeft(), 2);

    FrameInput GiveUp;
    GiveUp.Tilt = MLeft;
    GiveUp.GiveUp = true;
    auto Other = MakeBoard(With({{5, "1........1"}}));
    CReplay Lost(*Other, 3);
    const FrameReport Ended = Lost.Step(GiveUp);
    EXPECT_TRUE(Ended.Tilted);
    EXPECT_EQ(Ended.Lost, Loss::GaveUp);
    EXPECT_EQ(Ended.Sounds(), (std::vector<FrameSound>{FrameSound::Tilt, FrameSound::Lost}));
    EXPECT_EQ(Lost.LastTilt(), MNone);
}

}  // namespace
