// The pieces both games run on: the shared key, the skin list and its steps,
// the screen-state loop, the music slots and effect tables with sound on and
// off, and the audio state both games keep.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "keys.h"
#include "skinlist.h"
#include "sound.h"
#include "startup.h"

namespace fs = std::filesystem;

namespace {

// The callbacks below write here, so a test sees which of them ran, how often and in what order.
// It outlives a single case and must be cleared before each one.
std::vector<std::string> Calls;
void Up() {
    Calls.push_back("up");
}
void Down() {
    Calls.push_back("down");
}
void Skin() {
    Calls.push_back("skin");
}
// The last three callbacks stay null; no row of the table below expects a key to reach them.
const SharedKeyActions Actions = {Up, Down, Skin, nullptr, nullptr, nullptr};

TEST(SharedKey, VolumeSkinAndModifiersAreTakenEverythingElseIsNot) {
    struct Case {
        SDLKey Key;
        bool SkinAllowed;
        bool Taken;
        const char* Call;  // "" for none
    };
    // Taken and Call are separate results. With skins not allowed, l is still taken but calls
    // nothing, and the modifiers are taken without a call in either case.
    const Case Cases[] = {
        {SDLK_PLUS, true, true, "up"},
        {SDLK_EQUALS, false, true, "up"},
        {SDLK_KP_PLUS, true, true, "up"},
        {SDLK_MINUS, true, true, "down"},
        {SDLK_KP_MINUS, false, true, "down"},
        {SDLK_l, true, true, "skin"},
        {SDLK_l, false, true, ""},
        {SDLK_LSHIFT, true, true, ""},
        {SDLK_RCTRL, false, true, ""},
        {SDLK_a, true, false, ""},
        {SDLK_RETURN, true, false, ""},
        {SDLK_UP, true, false, ""},
    };
    for (const Case& C : Cases) {
        Calls.clear();
        EXPECT_EQ(HandleSharedKey(C.Key, C.SkinAllowed, Actions), C.Taken)
            << SDL_GetKeyName(C.Key) << " skin " << C.SkinAllowed;
        // An empty Call becomes an empty list, so a callback that ran when none should is caught
        // as well.
        const std::vector<std::string> Want =
            C.Call[0] ? std::vector<std::string>{C.Call} : std::vector<std::string>{};
        EXPECT_EQ(Calls, Want) << SDL_GetKeyName(C.Key) << " skin " << C.SkinAllowed;
    }
}

TEST(SkinList, StepsRunThroughTheDefaultSkin) {
    // Three skins: -1 (default), 0, 1, 2, then the default again.
    EXPECT_EQ(StepSkin(-1, 3, 1), 0);
    EXPECT_EQ(StepSkin(1, 3, 1), 2);
    // The default takes one place in the ring beside the skins. With three skins, a step up from 2
    // would reach 3, which is no skin, so it lands on -1; a step down from -1 lands on the last
    // one, 2.
    EXPECT_EQ(StepSkin(2, 3, 1), -1);
    EXPECT_EQ(StepSkin(0, 3, -1), -1);
    EXPECT_EQ(StepSkin(-1, 3, -1), 2);
    // With a single skin the ring has two places, and each step swaps between them.
    EXPECT_EQ(StepSkin(-1, 1, 1), 0);
    EXPECT_EQ(StepSkin(0, 1, 1), -1);
}

TEST(SkinList, TheScanTakesVisibleFoldersUpToTheLimitsAndFindsNames) {
    harness::TempDir Program;
    const std::string Skins = Program.Folder() + "skins/";
    fs::create_directories(Skins);
    for (const char* Name : {"alpha", "beta", "gamma", "toolongname", ".hidden"})
        fs::create_directory(Skins + Name);
    ASSERT_TRUE(harness::WriteFile(Skins + "afile", "x"));

    // The call passes only the name length, so the limit of two comes from the array itself. Three
    // folders would qualify, which makes the result show that the scan stops in time.
    char Names[2][16];
    EXPECT_EQ(ScanSkinFolders(Program.Folder().c_str(), Names, 8), 2) << "at most two";
    // Ten rows are more than the folders made above, so here only the filter decides the count.
    char More[10][16];
    const int Count = ScanSkinFolders(Program.Folder().c_str(), More, 8);
    ASSERT_EQ(Count, 3) << "no file, no hidden folder, no name past 8 characters";
    // A directory is listed in no fixed order, so the test asks whether a name is found, not at
    // which index.
    for (const char* Name : {"alpha", "beta", "gamma"})
        EXPECT_GE(FindSkin(More, Count, Name), 0) << Name;
    EXPECT_EQ(FindSkin(More, Count, "toolongname"), -1);
    EXPECT_EQ(FindSkin(More, Count, ""), -1);
    // The name is still in the array, but one row past the count given, and must not be found
    // there.
    EXPECT_EQ(FindSkin(More, Count - 1, More[Count - 1]), -1) << "only the first Count count";

    EXPECT_EQ(ScanSkinFolders((Program.Folder() + "none/").c_str(), More, 8), 0);
}

enum TestStates { TSQuit, TSFirst, TSSecond, TSNobody };
// The loop and the screen functions share this variable: a screen picks its successor by writing
// to it, and the loop has to see that change once the screen returns.
TestStates State = TSFirst;
std::vector<std::string> Shown;
void First() {
    Shown.push_back("first");
    State = TSNobody;  // no screen shows it: the fallback takes over
}
void Second() {
    Shown.push_back("second");
    State = TSQuit;
}

TEST(ScreenLoop, RunsEachStatesScreenUntilQuitAndFallsBackFromAStateWithoutOne) {
    const ScreenEntry<TestStates> Screens[] = {{TSFirst, First}, {TSSecond, Second}};
    State = TSFirst;
    Shown.clear();
    // First leaves TSNobody, which has no entry, so the loop goes on with the fallback TSSecond;
    // Second then sets TSQuit and the loop ends.
    RunScreens(State, TSQuit, TSSecond, Screens);
    EXPECT_EQ(Shown, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(State, TSQuit);
    // Shown is not cleared before this run, so a screen that ran again would raise the size above
    // 2.
    RunScreens(State, TSQuit, TSSecond, Screens);
    EXPECT_EQ(Shown.size(), 2u) << "nothing runs once the state is quit";
}

// A program folder with the shipped title module and effects, and beside
// them what the scan must leave alone.
class SoundTables : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 512), 0) << Mix_GetError();
        const std::string Content = TEST_CONTENT_DIR;
        // The folder music/sub and the hidden module must not be counted.
        fs::create_directories(Program.Folder() + "music/sub");
        fs::create_directories(Program.Folder() + "sound");
        for (const char* Name : {"title.mod", "a.mod", ".hidden.mod"})
            fs::copy_file(Content + "/music/title.mod", Program.Folder() + "music/" + Name);
        // The name fits but the content cannot be loaded, which gives the tests a file that is
        // counted while its slot stays null.
        ASSERT_TRUE(harness::WriteFile(Program.Folder() + "music/broken.mod", "not a module"));
        fs::copy_file(Content + "/sound/select.wav", Program.Folder() + "sound/select.wav");
    }
    void TearDown() override {
        // Runs after the test body, so music and effects have to be freed in the body, while the
        // mixer is still open.
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Built with the fixture, before SetUp, because the driver has to be chosen by the time
    // SDL_Init opens the audio system.
    harness::HeadlessEnv Env;  // SDL's dummy audio driver
    harness::TempDir Program;
};

TEST_F(SoundTables, WithSoundOnTheTitleComesFirstAndEveryFileKeepsASlot) {
    Mix_Music* Music[4] = {};
    const int Count = LoadMusicSlots(Program.Folder().c_str(), Music, 4, true);
    ASSERT_EQ(Count, 3) << "title.mod, a.mod and broken.mod";
    EXPECT_NE(Music[0], nullptr);
    // The order of the two files after the title is left open, so the check counts loaded slots:
    // exactly one of them holds music.
    EXPECT_EQ((Music[1] != nullptr) + (Music[2] != nullptr), 1) << "broken.mod keeps an empty slot";
    EXPECT_EQ(Music[3], nullptr);
    Mix_Music* Two[2] = {};
    EXPECT_EQ(LoadMusicSlots(Program.Folder().c_str(), Two, 2, true), 2)
        << "no more than the slots";
    FreeMusicSlots(Two, 2, true);
    // Count is 3, so the fourth slot is not passed; it was null from the start, and the loop below
    // can expect null in all four.
    FreeMusicSlots(Music, Count, true);
    for (Mix_Music* Slot : Music) EXPECT_EQ(Slot, nullptr);
}

TEST_F(SoundTables, WithSoundOffNothingIsLoaded) {
    Mix_Music* Music[4];
    // A value that is not null and must never be followed or freed. It shows that the load clears
    // the whole array even when it loads nothing.
    for (Mix_Music*& Slot : Music) Slot = reinterpret_cast<Mix_Music*>(1);  // stale
    // The count is 1 with sound off, although the folder holds three usable names and every slot
    // ends up null.
    EXPECT_EQ(LoadMusicSlots(Program.Folder().c_str(), Music, 4, false), 1);
    for (Mix_Music* Slot : Music) EXPECT_EQ(Slot, nullptr) << "not even the title module";

    const char* const Files[2] = {"select.wav", "missing.wav"};
    Mix_Chunk* Sounds[2] = {};
    LoadSoundTable(Program.Folder().c_str(), Files, 2, Sounds, false);
    EXPECT_EQ(Sounds[0], nullptr);
    // The same table is loaded again with sound on, so the null seen before came from the switch
    // and not from the file.
    LoadSoundTable(Program.Folder().c_str(), Files, 2, Sounds, true);
    EXPECT_NE(Sounds[0], nullptr);
    EXPECT_EQ(Sounds[1], nullptr) << "a missing file leaves its slot empty";
    FreeSoundTable(Sounds, 2);
    EXPECT_EQ(Sounds[0], nullptr);
}

// A game's audio state starts, and is reset to, sound on at the loudest
// volume with no slot used and nothing loaded, whatever a run left in it.
TEST(AudioState, StartsAndResetsToSoundOnAtFullVolumeWithNothingLoaded) {
    using State = SAudioState<3, 2>;
    auto ExpectInitial = [](const State& A) {
        EXPECT_TRUE(A.SoundEnabled);
        EXPECT_EQ(A.Volume, 128);
        EXPECT_EQ(A.MusicCount, 0);
        EXPECT_EQ(A.SelectedMusic, 0);
        for (Mix_Music* Slot : A.Music) EXPECT_EQ(Slot, nullptr);
        for (Mix_Chunk* Sound : A.Sounds) EXPECT_EQ(Sound, nullptr);
    };
    // Static storage is zeroed first, so the true and the 128 expected here have to come from the
    // type's own initial values.
    static State Global;  // as the games keep it: a program-wide one
    ExpectInitial(Global);
    Global.SoundEnabled = false;
    Global.Volume = -5;
    Global.MusicCount = 3;
    Global.SelectedMusic = 2;
    // These addresses did not come from the mixer, and this test never opens it, so Reset may only
    // set the pointers to null, not free what they point to. Whoever holds loaded music has to
    // free it before a reset.
    Global.Music[2] = reinterpret_cast<Mix_Music*>(&Global);
    Global.Sounds[1] = reinterpret_cast<Mix_Chunk*>(&Global);
    Global.Reset();
    ExpectInitial(Global);
}

}  // namespace
