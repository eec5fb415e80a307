// Drives the games' real screen functions headless: SDL on its dummy drivers,
// a test clock, SDL events pushed frame by frame, a hook after every frame, a
// record of the sound effects played, and a frame limit so no test can hang.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "seams.h"

namespace harness {

// A fresh folder under the system's temporary folder, deleted with its
// content when the object goes.
class TempDir {
public:
    explicit TempDir(const char* Tag = "games-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return Path_; }
    // Path with a trailing '/', the form the games keep their program folder in.
    std::string Folder() const { return Path_ + "/"; }

private:
    std::string Path_;
};

// Sets an environment variable for the life of the object (null unsets it)
// and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* Name, const char* Value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string Name_;
    std::string Old_;
    bool HadOld_;
};

// Everything a headless test of a game needs before SDL starts: dummy video
// and audio drivers and a fresh, empty HOME (no XDG_DATA_HOME, so the player's
// data folder lies below that HOME).
class HeadlessEnv {
public:
    HeadlessEnv();
    const std::string& Home() const { return Home_.Path(); }

private:
    TempDir Home_;
    ScopedEnv HomeVar_;
    ScopedEnv XdgVar_;  // unset: the player's folder is below HOME
    ScopedEnv Video_;
    ScopedEnv Audio_;
};

// The number of entries of Folder (not below it) for which Counts answers
// true; every entry when Counts is null. Tests use it to see that a failed
// write left no temporary file behind.
int CountEntries(const std::string& Folder,
                 bool (*Counts)(const std::filesystem::directory_entry&) = nullptr);

// Copies a folder tree (a program folder with its content) to To.
bool CopyTree(const std::string& From, const std::string& To);
std::string ReadFile(const std::string& Path);
bool WriteFile(const std::string& Path, const std::string& Content);

// Starts SDL (video and audio) and sets an explicit video mode; the dummy
// driver would otherwise give 8 bits per pixel.
SDL_Surface* StartSdl(int Width = 800, int Height = 480, int Bpp = 16);
void StopSdl();

// Reads a surface's pixels under one lock for as long as it lives. Keyed
// pictures are run-length encoded: SDL decodes such a surface on every lock
// and encodes it again on unlock, so a test that reads many pixels holds one
// reader instead of locking per pixel. Nothing may blit from or onto the
// surface while a reader holds it. Reading outside the surface ends the test
// program with a message.
class PixelReader {
public:
    explicit PixelReader(SDL_Surface* Surface);
    ~PixelReader();
    PixelReader(const PixelReader&) = delete;
    PixelReader& operator=(const PixelReader&) = delete;

    Uint32 At(int X, int Y) const;
    SDL_Color ColorAt(int X, int Y) const;
    // The pixel as it lands on a surface of Format (see PictureColorIn).
    Uint32 ColorIn(int X, int Y, const SDL_PixelFormat* Format) const;
    int Width() const { return Surface_->w; }
    int Height() const { return Surface_->h; }
    const SDL_PixelFormat* Format() const { return Surface_->format; }

private:
    SDL_Surface* Surface_;
    bool Locked_;
};

// Single-pixel helpers; each call locks the surface where SDL requires it,
// so loops over many pixels use a PixelReader instead.
Uint32 PixelAt(SDL_Surface* Surface, int X, int Y);
SDL_Color ColorAt(SDL_Surface* Surface, int X, int Y);
// The colour of a picture's pixel as it lands on a surface of Format, i.e.
// rounded the same way a blit onto that surface rounds it.
Uint32 PictureColorIn(SDL_Surface* Picture, int X, int Y, const SDL_PixelFormat* Format);

// Limits the size of the files this process writes (RLIMIT_FSIZE) while it
// lives: a write past the limit fails part way, as on a full disk.
// Permissions would not stop a test run as root. SIGXFSZ, which the kernel
// sends for such a write, is ignored meanwhile unless KeepSignal: then its
// default (the end of the process) stands, as for a program run under a
// limit, and the code under test must deal with it itself.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long Bytes, bool KeepSignal = false);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long SavedCurrent_;
    void (*OldHandler_)(int);
};

// Ends the test process with a message naming What unless it is destroyed
// within Seconds: for a step that, when faulty, would wait for ever outside
// any frame (an open that blocks). A signal cannot do it: SDL ignores SIGALRM.
class Watchdog {
public:
    Watchdog(int Seconds, std::string What);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    struct State;
    std::unique_ptr<State> State_;
};

// Captures everything written to standard output between construction and
// Text() (file descriptor level, so printf from the games is caught).
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    std::string Text();  // stops capturing (once) and returns what was written

private:
    int SavedFd_;
    TempDir Dir_;
    std::string Text_;
    bool Done_;
};

// Runs a screen function frame by frame. While it lives, the tick clock, the
// frame wait and the sound player of the games are this driver's. A frame ends
// each time the game calls WaitFrame; events scheduled for frame N are in
// SDL's queue when frame N begins (frames count from 0).
class FrameDriver {
public:
    FrameDriver();
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // Scheduling input.
    void Push(int Frame, const SDL_Event& Event);
    void KeyDown(int Frame, SDLKey Key);
    void KeyUp(int Frame, SDLKey Key);
    void Key(int Frame, SDLKey Key);  // down and up in the same frame
    void MouseDown(int Frame, int X, int Y, Uint8 Button = SDL_BUTTON_LEFT);
    void MouseUp(int Frame, int X, int Y, Uint8 Button = SDL_BUTTON_LEFT);
    void Click(int Frame, int X, int Y);  // down and up in the same frame
    void Quit(int Frame);                 // the window's quit event

    // Called after every frame with its number, before the next frame's
    // events are pushed; it may read globals and pixels, schedule events for
    // later frames, or move the clock.
    void EveryFrame(std::function<void(int Frame)> Hook) { Hook_ = std::move(Hook); }

    // After Limit frames, ForceQuit is called once (it should set the game's
    // quit state). If the game keeps running for 1000 frames more, the test
    // process is ended with a message, so no test hangs.
    void SetFrameLimit(int Limit, std::function<void()> ForceQuit);
    bool HitLimit() const { return HitLimit_; }

    // The test clock: starts at 0, moves MsPerFrame at the end of each frame
    // (default 33) and AutoAdvance on every read (default 0, for busy waits).
    void SetMsPerFrame(Uint32 Ms) { MsPerFrame_ = Ms; }
    void SetAutoAdvance(Uint32 Ms) { AutoAdvance_ = Ms; }
    Uint32 Now() const { return Now_; }
    void SetNow(Uint32 Ms) { Now_ = Ms; }
    void Advance(Uint32 Ms) { Now_ += Ms; }

    // Pushes the events of frame 0 (when SDL runs already; otherwise they are
    // pushed at the end of frame 0), runs Screen, and returns the number of
    // frames that ended.
    int Run(const std::function<void()>& Screen);
    int FramesDone() const { return Frame_; }

    // Sound effects the game played, by their SND_ index, in order. By default
    // they are only recorded; PassSoundsThrough also hands them to the mixer.
    // The frame rate each ended frame was paced at, in order (the rate of the
    // frame-rate manager the game passed to WaitFrame; 0 when it passed none).
    const std::vector<int>& FrameRates() const { return FrameRates_; }

    const std::vector<int>& Sounds() const { return Sounds_; }
    void ClearSounds() { Sounds_.clear(); }
    int CountSound(int Index) const;
    void PassSoundsThrough(bool On) { PassThrough_ = On; }

private:
    static Uint32 Ticks();
    static void FrameEnd(FPSmanager* Manager);
    static void Sound(int Index, Mix_Chunk* Chunk);
    void PushDue(int UpToFrame);

    static FrameDriver* Active_;
    std::multimap<int, SDL_Event> Pending_;
    std::function<void(int)> Hook_;
    std::function<void()> ForceQuit_;
    int Limit_ = -1;
    bool HitLimit_ = false;
    int Frame_ = 0;
    Uint32 Now_ = 0;
    Uint32 MsPerFrame_ = 33;
    Uint32 AutoAdvance_ = 0;
    std::vector<int> Sounds_;
    std::vector<int> FrameRates_;
    bool PassThrough_ = false;
};

// What a run of a program's main gave: its exit code and standard output.
struct MainResult {
    int ExitCode = -1;
    std::string Output;
};

// Runs a program's main (argv[0] = ProgramFile) under Driver, with a frame
// limit of FrameLimit frames from now after which ForceQuit sets the quit
// state, and captures what it prints.
// Args follow argv[0] on the command line.
MainResult RunMain(FrameDriver& Driver, int (*Main)(int, char**), const std::string& ProgramFile,
                   int FrameLimit, std::function<void()> ForceQuit,
                   const std::vector<std::string>& Args = {});

}  // namespace harness
