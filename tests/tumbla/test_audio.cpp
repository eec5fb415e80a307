// Audio: the volume steps and what the mixer is handed, the settings file and
// its damaged forms, the music list, music and effects through the real mixer
// on SDL's dummy audio driver, and a game without an audio device.
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio.h"
#include "calls.h"
#include "globals.h"
#include "skins.h"
#include "tumbla_fixture.h"

namespace fs = std::filesystem;
using tumbla_test::TumblaEnvTest;
using tumbla_test::TumblaTest;

namespace {

// A tiny ProTracker module: one pattern at speed 1 and tempo 255, so it ends
// after about 0.6 s; one looped square-wave sample plays on the first row.
std::string TinyModule() {
    std::string M(1084, '\0');
    M.replace(0, 4, "tiny");
    auto Put16 = [&M](size_t At, int V) {
        M[At] = static_cast<char>((V >> 8) & 0xFF);
        M[At + 1] = static_cast<char>(V & 0xFF);
    };
    const size_t Sample = 20;
    Put16(Sample + 22, 32);                                   // length in words
    M[Sample + 25] = 48;                                      // volume
    Put16(Sample + 26, 0);                                    // loop start
    Put16(Sample + 28, 32);                                   // loop length
    for (int I = 1; I < 31; I++) Put16(20 + I * 30 + 28, 1);  // unused samples: no loop
    M[950] = 1;                                               // song length
    M[951] = 127;
    M.replace(1080, 4, "M.K.");
    std::string Pattern(64 * 4 * 4, '\0');
    const int Period = 214;
    Pattern[0] = static_cast<char>(Period >> 8);  // channel 0: sample 1, speed 1
    Pattern[1] = static_cast<char>(Period & 0xFF);
    Pattern[2] = static_cast<char>((1 << 4) | 0xF);
    Pattern[3] = 0x01;
    Pattern[6] = 0xF;  // channel 1: tempo 255
    Pattern[7] = static_cast<char>(0xFF);
    M += Pattern;
    for (int I = 0; I < 64; I++) M += static_cast<char>(I % 16 < 8 ? 60 : -60);
    return M;
}

// Replaces the program copy's music folder: names ending in '/' are folders,
// "tiny:" files are playable modules, the rest hold junk that does not load.
void MakeMusicFolder(const std::string& Program, const std::vector<std::string>& Entries) {
    const std::string Folder = Program + "music/";
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    for (const std::string& E : Entries) {
        if (E.back() == '/') {
            fs::create_directories(Folder + E);
            ASSERT_TRUE(harness::WriteFile(Folder + E + "inside.mod", TinyModule()));
        } else if (E.rfind("tiny:", 0) == 0) {
            ASSERT_TRUE(harness::WriteFile(Folder + E.substr(5), TinyModule()));
        } else {
            ASSERT_TRUE(harness::WriteFile(Folder + E, "this is not music"));
        }
    }
}

int LoadedSlots(int From, int To) {
    int N = 0;
    for (int I = From; I < To; I++)
        if (Music[I] != nullptr) N++;
    return N;
}

// Waits (in real time: the mixer plays on SDL's audio thread) for the music
// to stop, up to Ms milliseconds.
bool WaitForMusicToEnd(int Ms) {
    for (int T = 0; T < Ms; T += 10) {
        if (Mix_PlayingMusic() == 0) return true;
        SDL_Delay(10);
    }
    return Mix_PlayingMusic() == 0;
}

TEST_F(TumblaTest, VolumeStepsKeepTheirRemainderAndTheMixerGetsChannelsZeroAndOne) {
    struct Case {
        int Start;
        const char* Steps;
        int Want, WantChannel, WantMusic;
    };
    // A negative volume is no volume to the mixer (it reads as a query), so
    // it keeps what it had: 3 and two thirds of 3.
    const Case Cases[] = {
        {128, "", 128, 128, 84},
        {128, "+", 128, 128, 84},
        {128, "-", 120, 120, 80},
        {128, "----------------", 0, 0, 0},
        {128, "-----------------", 0, 0, 0},
        {125, "+", 133, 128, 88},
        {125, "++", 133, 128, 88},
        {3, "-", -5, 3, 2},
        {3, "--", -5, 3, 2},
        {8, "-+", 8, 8, 4},
        {0, "-", 0, 0, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE("from " + std::to_string(C.Start) + " steps '" + C.Steps + "'");
        Mix_Volume(2, 128);
        Volume = C.Start;
        SetVolume(Volume);
        for (const char* S = C.Steps; *S; S++) (*S == '+') ? IncVolume() : DecVolume();
        EXPECT_EQ(Volume, C.Want);
        EXPECT_EQ(Mix_Volume(0, -1), C.WantChannel);
        EXPECT_EQ(Mix_Volume(1, -1), C.WantChannel);
        EXPECT_EQ(Mix_Volume(2, -1), 128) << "only channels 0 and 1 are set";
        EXPECT_EQ(Mix_VolumeMusic(-1), C.WantMusic);
    }
}

TEST_F(TumblaTest, WithSoundOffTheVolumeKeysChangeOnlyTheStoredVolume) {
    Volume = 64;
    SetVolume(Volume);
    GlobalSoundEnabled = false;
    DecVolume();
    DecVolume();
    EXPECT_EQ(Volume, 48);
    SetVolume(8);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(Mix_VolumeMusic(-1), 42);
    IncVolume();
    EXPECT_EQ(Volume, 56);
}

// A volume the steps left past an end (125 + 8, 3 - 8) is saved as it is
// and read back as the nearest end of the mixer's scale.
TEST_F(TumblaTest, SettingsRoundTrip) {
    struct Case {
        int Volume;
        const char* Skin;
        const char* Text;
        int ReadBack;
    };
    const Case Cases[] = {
        {40, "night", "Volume=40\nSkin=night\n", 40},
        {128, "", "Volume=128\nSkin=\n", 128},
        {125, "", "Volume=125\nSkin=\n", 125},
        {133, "candy", "Volume=133\nSkin=candy\n", 128},
        {-5, "", "Volume=-5\nSkin=\n", 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        Volume = C.Volume;
        std::snprintf(SkinName, sizeof SkinName, "%s", C.Skin);
        harness::ClearCalls();
        SaveSettings();
        EXPECT_EQ(ReadSettings(), C.Text);
        EXPECT_EQ(harness::SyncCalls(), HandheldBuild ? 1 : 0) << "flushed on the handheld only";
        Volume = 1;
        SkinName[0] = '\0';
        SelectedSkin = 7;
        LoadSettings();
        EXPECT_EQ(Volume, C.ReadBack);
        EXPECT_STREQ(SkinName, C.Skin);
        if (C.Skin[0] != '\0') {
            ASSERT_GE(SelectedSkin, 0);
            EXPECT_STREQ(InstalledSkins[SelectedSkin], C.Skin);
        } else {
            EXPECT_EQ(SelectedSkin, -1);
        }
    }
}

TEST_F(TumblaTest, DamagedSettingsKeepWhatTheyCanAndNeverLeaveSkins) {
    fs::create_directories(Program() + "skins/my");
    fs::create_directories(Program() + "skins/my skin");
    SearchForSkins();
    struct Case {
        const char* Name;
        const char* Text;  // null: no file
        int WantVolume;
        const char* WantSkin;
    };
    const std::string Long = "Volume=40\nSkin=" + std::string(1000, 'a') + "\n";
    const Case Cases[] = {
        {"no file", nullptr, 128, ""},
        {"empty file", "", 77, ""},
        {"volume only", "Volume=40\n", 40, ""},
        {"empty skin line", "Volume=40\nSkin=\n", 40, ""},
        {"overlong skin name", Long.c_str(), 40, ""},
        {"name with a space", "Volume=40\nSkin=my skin\n", 40, "my"},
        {"name with ../", "Volume=40\nSkin=../graphics\n", 40, ""},
        {"name ..", "Volume=40\nSkin=..\n", 40, ""},
        {"not installed", "Volume=40\nSkin=plaid\n", 40, ""},
        {"damaged volume", "Volume=loud\nSkin=night\n", 77, "night"},
        {"no newline", "Volume=24\nSkin=candy", 24, "candy"},
        // Each line is read by its key, whatever else the file holds.
        {"skin only", "Skin=night\n", 77, "night"},
        {"skin first", "Skin=candy\nVolume=24\n", 24, "candy"},
        {"a foreign line between", "Volume=40\nMusic=off\nSkin=night\n", 40, "night"},
        {"blanks before the name", "Skin= \tnight\n", 77, "night"},
        {"volume with trailing text", "Volume=40dB\nSkin=candy\n", 40, "candy"},
        {"the last of two lines", "Volume=8\nSkin=night\nVolume=16\n", 16, "night"},
        // A volume is kept on the mixer's scale; one within it is taken as it is.
        {"volume past any integer", "Volume=99999999999\nSkin=night\n", 128, "night"},
        {"volume just past the top", "Volume=129\n", 128, ""},
        {"volume at the top", "Volume=128\n", 128, ""},
        {"volume off the step", "Volume=125\n", 125, ""},
        {"volume at the bottom", "Volume=0\n", 0, ""},
        {"negative volume", "Volume=-1\n", 0, ""},
        {"hugely negative volume", "Volume=-99999999999\n", 0, ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        fs::remove(Home() + "/.tumblasettings");
        if (C.Text != nullptr) WriteSettings(C.Text);
        Volume = 77;
        SkinName[0] = '\0';
        LoadSettings();
        EXPECT_EQ(Volume, C.WantVolume);
        EXPECT_STREQ(SkinName, C.WantSkin);
        EXPECT_EQ(Mix_Volume(0, -1), C.WantVolume) << "the volume read is applied";
    }

    // A skin line without a name leaves the name as it was.
    WriteSettings("Volume=40\nSkin=\n");
    std::snprintf(SkinName, sizeof SkinName, "candy");
    LoadSettings();
    EXPECT_STREQ(SkinName, "candy");

    // A folder name with a space is written whole (it reads back cut).
    Volume = 40;
    std::snprintf(SkinName, sizeof SkinName, "my skin");
    SaveSettings();
    EXPECT_EQ(ReadSettings(), "Volume=40\nSkin=my skin\n");
}

TEST_F(TumblaTest, WithoutHomeNothingIsReadOrWritten) {
    const std::string Settings = Home() + "/.tumblasettings";
    WriteSettings("Volume=16\nSkin=night\n");
    harness::ScopedEnv NoHome("HOME", nullptr);
    Volume = 77;
    LoadSettings();
    EXPECT_EQ(Volume, 77);
    EXPECT_STREQ(SkinName, "");
    SaveSettings();
    EXPECT_EQ(harness::ReadFile(Settings), "Volume=16\nSkin=night\n");

    // An empty HOME is no HOME either (not the root folder).
    const bool RootHadOne = fs::exists("/.tumblasettings");
    harness::ScopedEnv EmptyHome("HOME", "");
    LoadSettings();
    EXPECT_EQ(Volume, 77);
    SaveSettings();
    EXPECT_EQ(fs::exists("/.tumblasettings"), RootHadOne);
}

TEST_F(TumblaTest, ASettingsFileThatCannotBeWrittenKeepsTheOldOne) {
    WriteSettings("Volume=16\nSkin=night\n");
    Volume = 88;
    // A file-size limit makes the write fail as a full disk would.
    {
        harness::FileSizeLimit Limit(4);
        SaveSettings();
    }
    EXPECT_EQ(ReadSettings(), "Volume=16\nSkin=night\n");

    // HOME naming a plain file: nothing can be written below it.
    harness::ScopedEnv FileHome("HOME", (Home() + "/.tumblasettings").c_str());
    SaveSettings();
    EXPECT_EQ(ReadSettings(), "Volume=16\nSkin=night\n");
}

TEST_F(TumblaTest, TheMusicListHasTheTitleInSlotZeroAndAtMost26Slots) {
    struct Case {
        const char* Name;
        std::vector<std::string> Files;
        int WantCount;
        bool WantTitle;
        int WantLoaded;  // loaded slots after slot 0
    };
    std::vector<std::string> Many = {"tiny:title.mod"};
    for (int I = 0; I < 30; I++) Many.push_back("junk" + std::to_string(I) + ".mod");
    Many.push_back("tiny:zz.mod");
    const Case Cases[] = {
        {"skipped entries",
         {"tiny:title.mod", "tiny:a.mod", "b.mod", "tiny:.hidden.mod", "sub/", ".x/"},
         3,
         true,
         1},
        {"no title module", {"tiny:a.mod", "tiny:b.mod"}, 3, false, 2},
        {"failed loads count", {"tiny:title.mod", "x.mod", "y.mod"}, 3, true, 0},
        {"26 slots at most", Many, 26, true, -1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        UnloadMusic();
        MakeMusicFolder(Program(), C.Files);
        SearchForMusic();
        EXPECT_EQ(MusicCount, C.WantCount);
        EXPECT_EQ(Music[0] != nullptr, C.WantTitle);
        if (C.WantLoaded >= 0) {
            EXPECT_EQ(LoadedSlots(1, MusicCount), C.WantLoaded);
        }
        EXPECT_EQ(LoadedSlots(MusicCount, MaxMusicFiles), 0);
    }

    UnloadMusic();
    fs::remove_all(Program() + "music");
    SearchForMusic();
    EXPECT_EQ(MusicCount, 1);
    EXPECT_EQ(Music[0], nullptr);
}

TEST_F(TumblaTest, TheMusicStepStartsATrackOnlyWhenNoneIsPlaying) {
    ASSERT_EQ(Mix_PlayingMusic(), 0);
    MusicStep();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_GE(SelectedMusic, 0);
    EXPECT_LT(SelectedMusic, MusicCount);
    EXPECT_EQ(Mix_VolumeMusic(-1), 84);
    SelectedMusic = 99;  // a second draw would overwrite this
    MusicStep();
    EXPECT_EQ(SelectedMusic, 99);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(TumblaTest, ATrackThatEndsIsFollowedByANewlyDrawnOne) {
    UnloadMusic();
    MakeMusicFolder(Program(), {"tiny:title.mod", "tiny:second.mod"});
    SearchForMusic();
    ASSERT_EQ(MusicCount, 2);
    ASSERT_EQ(LoadedSlots(0, 2), 2);
    for (int Track = 0; Track < 3; Track++) {
        SCOPED_TRACE("track " + std::to_string(Track + 1));
        SelectedMusic = -1;
        MusicStep();
        ASSERT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_TRUE(SelectedMusic == 0 || SelectedMusic == 1) << SelectedMusic;
        ASSERT_TRUE(WaitForMusicToEnd(5000)) << "a one-pass track never ended";
    }
}

TEST_F(TumblaTest, ANullMusicSlotIsDrawnAgainOnALaterFrame) {
    UnloadMusic();
    MakeMusicFolder(Program(), {"title.mod", "tiny:good.mod"});
    SearchForMusic();
    ASSERT_EQ(MusicCount, 2);
    ASSERT_EQ(Music[0], nullptr);
    Randoms.Seed(1);
    for (int Frame = 0; Frame < 100 && Mix_PlayingMusic() == 0; Frame++) {
        MusicStep();
        if (Mix_PlayingMusic() == 0) {
            EXPECT_EQ(SelectedMusic, 0);
        }
    }
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(SelectedMusic, 1);
}

TEST_F(TumblaTest, EffectsLoadFromSoundAndPlayThroughTheSeam) {
    for (int I = 0; I < NrOfSounds; I++) EXPECT_NE(Sounds[I], nullptr) << "effect " << I;

    PlayEffect(SND_Select);
    PlayEffect(SND_Error);
    PlayEffect(-1);
    PlayEffect(NrOfSounds);
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Select, SND_Error}));

    GlobalSoundEnabled = false;
    PlayEffect(SND_Win);
    EXPECT_EQ(Driver().Sounds().size(), 2u);
    GlobalSoundEnabled = true;

    // The program's own seam puts the effect on the first free channel.
    SetSoundPlayer(nullptr);
    PlayEffect(SND_Destroy);
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Mix_GetChunk(0), Sounds[SND_Destroy]);
    PlayEffect(SND_Select);
    EXPECT_EQ(Mix_Playing(1), 1);
    EXPECT_EQ(Mix_GetChunk(1), Sounds[SND_Select]);
}

TEST_F(TumblaTest, AMissingEffectLeavesOnlyItsSlotEmpty) {
    fs::remove(Program() + "sound/win.wav");
    ASSERT_TRUE(harness::WriteFile(Program() + "sound/score.wav", "RIFF damaged"));
    UnloadSounds();
    LoadSounds();
    for (int I = 0; I < NrOfSounds; I++)
        EXPECT_EQ(Sounds[I] == nullptr, I == SND_Win || I == SND_Score) << "effect " << I;
    // Playing an empty slot is refused by the mixer and harms nothing.
    SetSoundPlayer(nullptr);
    PlayEffect(SND_Win);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Without an audio device nothing is loaded (the mixer is not even asked for
// a module) and nothing plays.
TEST_F(TumblaEnvTest, WithoutAnAudioDeviceNothingIsLoadedOrPlayed) {
    harness::ScopedEnv AudioDriver("SDL_AUDIODRIVER", "disk");
    harness::ScopedEnv File("SDL_DISKAUDIOFILE", "/nonexistent-folder/audio.raw");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_FALSE(GlobalSoundEnabled);
    EXPECT_EQ(MusicCount, 1);
    EXPECT_EQ(Music[0], nullptr);
    for (Mix_Chunk* Chunk : Sounds) EXPECT_EQ(Chunk, nullptr);
    MusicStep();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    PlayEffect(SND_Select);
    EXPECT_TRUE(Driver().Sounds().empty());
    EXPECT_EQ(harness::MusicLoads(), 0);
}

}  // namespace
