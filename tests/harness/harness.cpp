// Headless test harness for the games' screens.
#include "harness.h"

#include <SDL_mixer.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace harness {

// Runs the games' screens with no display, sound card or real clock, and gives tests helpers for
// files, pixels and process state. FrameDriver installs static hooks for ticks, frame ends and
// sounds that find the driver through Active_; each frame end moves a made-up clock on and hands
// SDL the events queued for the next frame. RunMain puts a frame limit and a capture of standard
// output around a program's whole main. Several other classes are scope guards: the constructor
// changes the environment, a limit or standard output, and the destructor puts it back.
TempDir::TempDir(const char* Tag) {
    std::string Pattern = (fs::temp_directory_path() / (std::string(Tag) + ".XXXXXX")).string();
    // mkdtemp writes the real name over the six X's in place, so Pattern must be writable and
    // holds the folder's path afterwards.
    if (mkdtemp(&Pattern[0]) == nullptr) {
        std::fprintf(stderr, "harness: cannot create a temporary folder\n");
        std::abort();
    }
    Path_ = Pattern;
}

TempDir::~TempDir() {
    std::error_code Ignored;
    // Tests may make folders read-only to provoke failed writes; undo that
    // so the folder can go.
    for (auto It = fs::recursive_directory_iterator(Path_, Ignored);
         It != fs::recursive_directory_iterator(); It.increment(Ignored)) {
        // The iterator opens a folder only when it is incremented, so adding the rights here comes
        // in time for the descent into it.
        if (It->is_directory(Ignored))
            fs::permissions(It->path(), fs::perms::owner_all, fs::perm_options::add, Ignored);
    }
    // The loop yields only what lies below Path_, so the folder itself needs its own call.
    fs::permissions(Path_, fs::perms::owner_all, fs::perm_options::add, Ignored);
    fs::remove_all(Path_, Ignored);
}

ScopedEnv::ScopedEnv(const char* Name, const char* Value) : Name_(Name) {
    const char* Old = std::getenv(Name);
    // Unset and empty are kept apart: a variable that was empty is set to empty again, one that
    // was unset is removed.
    HadOld_ = Old != nullptr;
    if (HadOld_) Old_ = Old;
    if (Value != nullptr)
        setenv(Name, Value, 1);
    else
        unsetenv(Name);
}

ScopedEnv::~ScopedEnv() {
    if (HadOld_)
        setenv(Name_.c_str(), Old_.c_str(), 1);
    else
        unsetenv(Name_.c_str());
}

// HomeVar_ reads the path of Home_, so Home_ must be declared first in the class: members are
// initialised in declaration order. The null value removes XDG_DATA_HOME for the guard's lifetime.
HeadlessEnv::HeadlessEnv()
    : Home_("games-home"),
      HomeVar_("HOME", Home_.Path().c_str()),
      XdgVar_("XDG_DATA_HOME", nullptr),
      Video_("SDL_VIDEODRIVER", "dummy"),
      Audio_("SDL_AUDIODRIVER", "dummy") {}

// Looks at the folder's direct entries only; a null Counts counts them all.
int CountEntries(const std::string& Folder,
                 bool (*Counts)(const std::filesystem::directory_entry&)) {
    int N = 0;
    for (const auto& Entry : fs::directory_iterator(Folder))
        if (Counts == nullptr || Counts(Entry)) N++;
    return N;
}

bool CopyTree(const std::string& From, const std::string& To) {
    std::error_code Error;
    fs::create_directories(To, Error);
    fs::copy(From, To, fs::copy_options::recursive | fs::copy_options::overwrite_existing, Error);
    return !Error;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

bool WriteFile(const std::string& Path, const std::string& Content) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out << Content;
    return static_cast<bool>(Out);
}

SDL_Surface* StartSdl(int Width, int Height, int Bpp) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "harness: SDL_Init failed: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_Surface* Screen = SDL_SetVideoMode(Width, Height, Bpp, SDL_SWSURFACE);
    if (Screen == nullptr) std::fprintf(stderr, "harness: no video mode: %s\n", SDL_GetError());
    return Screen;
}

// SDL_Quit also frees the surface StartSdl returned, so the caller must neither free it nor use it
// after this.
void StopSdl() {
    SDL_Quit();
}

PixelReader::PixelReader(SDL_Surface* Surface) : Surface_(Surface), Locked_(false) {
    if (Surface_ == nullptr) {
        std::fprintf(stderr, "harness: no surface to read\n");
        std::abort();
    }
    // The lock is held for the reader's whole life. Locked_ is set only when locking succeeded, so
    // the destructor unlocks just what was locked here.
    if (SDL_MUSTLOCK(Surface_)) Locked_ = SDL_LockSurface(Surface_) == 0;
}

PixelReader::~PixelReader() {
    if (Locked_) SDL_UnlockSurface(Surface_);
}

Uint32 PixelReader::At(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= Surface_->w || Y >= Surface_->h) {
        std::fprintf(stderr, "harness: pixel (%d, %d) is outside the %dx%d surface\n", X, Y,
                     Surface_->w, Surface_->h);
        std::abort();
    }
    const int Bpp = Surface_->format->BytesPerPixel;
    // Rows are pitch bytes apart, which can be more than width times Bpp. With a pitch of 1280 and
    // 2 bytes a pixel, (3, 2) lies at 2 * 1280 + 3 * 2 = 2566.
    const Uint8* P = static_cast<const Uint8*>(Surface_->pixels) + Y * Surface_->pitch + X * Bpp;
    Uint32 Value = 0;
    switch (Bpp) {
        case 1:
            Value = *P;
            break;
        case 2: {
            Uint16 V;
            std::memcpy(&V, P, 2);
            Value = V;
            break;
        }
        case 3:
            // The first byte is the lowest: bytes 0x10, 0x20, 0x30 give 0x302010.
            Value = P[0] | (P[1] << 8) | (P[2] << 16);
            break;
        case 4:
            std::memcpy(&Value, P, 4);
            break;
        default:
            break;
    }
    return Value;
}

SDL_Color PixelReader::ColorAt(int X, int Y) const {
    SDL_Color C = {0, 0, 0, 0};
    SDL_GetRGB(At(X, Y), Surface_->format, &C.r, &C.g, &C.b);
    return C;
}

// Goes by way of red, green and blue, so a pixel of one surface can be compared with a raw value
// on a surface of another format.
Uint32 PixelReader::ColorIn(int X, int Y, const SDL_PixelFormat* Format) const {
    const SDL_Color C = ColorAt(X, Y);
    return SDL_MapRGB(const_cast<SDL_PixelFormat*>(Format), C.r, C.g, C.b);
}

// Makes a reader, and so may lock the surface, for this one pixel; a loop over many pixels does
// better to keep one PixelReader.
Uint32 PixelAt(SDL_Surface* Surface, int X, int Y) {
    return PixelReader(Surface).At(X, Y);
}

SDL_Color ColorAt(SDL_Surface* Surface, int X, int Y) {
    return PixelReader(Surface).ColorAt(X, Y);
}

Uint32 PictureColorIn(SDL_Surface* Picture, int X, int Y, const SDL_PixelFormat* Format) {
    return PixelReader(Picture).ColorIn(X, Y, Format);
}

FileSizeLimit::FileSizeLimit(unsigned long Bytes, bool KeepSignal) {
    // By default SIGXFSZ kills a process that writes past the limit; when it is ignored, the write
    // fails with an error the program can handle.
    OldHandler_ = KeepSignal ? std::signal(SIGXFSZ, SIG_DFL) : std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit Limit;
    getrlimit(RLIMIT_FSIZE, &Limit);
    SavedCurrent_ = Limit.rlim_cur;
    // Only the soft limit is lowered, so the destructor can raise it again without special rights.
    Limit.rlim_cur = Bytes;
    if (setrlimit(RLIMIT_FSIZE, &Limit) != 0) {
        std::fprintf(stderr, "harness: cannot limit the file size\n");
        std::abort();
    }
}

FileSizeLimit::~FileSizeLimit() {
    struct rlimit Limit;
    getrlimit(RLIMIT_FSIZE, &Limit);
    Limit.rlim_cur = SavedCurrent_;
    setrlimit(RLIMIT_FSIZE, &Limit);
    std::signal(SIGXFSZ, OldHandler_);
}

struct Watchdog::State {
    std::mutex Lock;
    std::condition_variable Wake;
    bool Stop = false;
    std::thread Thread;
};

Watchdog::Watchdog(int Seconds, std::string What) : State_(std::make_unique<State>()) {
    State* S = State_.get();
    // The thread holds a bare pointer to the state, which stays valid because the destructor joins
    // the thread before State_ is freed.
    S->Thread = std::thread([S, Seconds, What = std::move(What)] {
        std::unique_lock<std::mutex> Guard(S->Lock);
        // The predicate covers both a spurious wake-up and a Stop set before the thread began to
        // wait. The result is false only when the time ran out with Stop still false.
        if (!S->Wake.wait_for(Guard, std::chrono::seconds(Seconds), [S] { return S->Stop; })) {
            std::fprintf(stderr, "harness: %s did not end within %d s\n", What.c_str(), Seconds);
            // The watched code may be stuck in another thread, so the process ends at once,
            // without destructors or exit handlers.
            std::_Exit(4);
        }
    });
}

Watchdog::~Watchdog() {
    {
        // The lock must be released before the join: the thread needs it to return from its wait.
        std::lock_guard<std::mutex> Guard(State_->Lock);
        State_->Stop = true;
    }
    State_->Wake.notify_one();
    State_->Thread.join();
}

StdoutCapture::StdoutCapture() : Dir_("games-stdout"), Done_(false) {
    // Text buffered earlier must go to the real standard output, not into the capture.
    std::fflush(stdout);
    SavedFd_ = dup(STDOUT_FILENO);
    FILE* F = std::fopen((Dir_.Path() + "/out").c_str(), "w");
    if (F != nullptr) {
        // Descriptor 1 now refers to the file by itself, so closing F does not end the capture.
        dup2(fileno(F), STDOUT_FILENO);
        std::fclose(F);
    }
}

// The first call ends the capture and restores standard output; later calls return the stored
// text.
std::string StdoutCapture::Text() {
    if (!Done_) {
        // Flushed while descriptor 1 still leads to the file, or the last buffered text would miss
        // the capture.
        std::fflush(stdout);
        dup2(SavedFd_, STDOUT_FILENO);
        close(SavedFd_);
        Text_ = ReadFile(Dir_.Path() + "/out");
        Done_ = true;
    }
    return Text_;
}

StdoutCapture::~StdoutCapture() {
    // Restores standard output when nobody asked for the text; Dir_ still exists here, as members
    // go after this body.
    Text();
}

FrameDriver* FrameDriver::Active_ = nullptr;

FrameDriver::FrameDriver() {
    if (Active_ != nullptr) {
        std::fprintf(stderr, "harness: only one FrameDriver at a time\n");
        std::abort();
    }
    Active_ = this;
    SetTickSource(&FrameDriver::Ticks);
    SetFrameWaiter(&FrameDriver::FrameEnd);
    SetSoundPlayer(&FrameDriver::Sound);
}

FrameDriver::~FrameDriver() {
    // The hooks dereference Active_, so they are removed before it is cleared.
    SetTickSource(nullptr);
    SetFrameWaiter(nullptr);
    SetSoundPlayer(nullptr);
    Active_ = nullptr;
}

// Frame is measured against Frame_, which Run does not reset; events for a later Run must count
// the frames already done.
void FrameDriver::Push(int Frame, const SDL_Event& Event) {
    Pending_.emplace(Frame, Event);
}

namespace {

SDL_Event KeyEvent(Uint8 Type, Uint8 State, SDLKey Key) {
    SDL_Event E;
    std::memset(&E, 0, sizeof E);
    E.type = Type;
    E.key.type = Type;
    E.key.state = State;
    E.key.keysym.sym = Key;
    return E;
}

SDL_Event ButtonEvent(Uint8 Type, Uint8 State, int X, int Y, Uint8 Button) {
    SDL_Event E;
    std::memset(&E, 0, sizeof E);
    E.type = Type;
    E.button.type = Type;
    E.button.button = Button;
    E.button.state = State;
    E.button.x = static_cast<Uint16>(X);
    E.button.y = static_cast<Uint16>(Y);
    return E;
}

}  // namespace

void FrameDriver::KeyDown(int Frame, SDLKey Key) {
    Push(Frame, KeyEvent(SDL_KEYDOWN, SDL_PRESSED, Key));
}

void FrameDriver::KeyUp(int Frame, SDLKey Key) {
    Push(Frame, KeyEvent(SDL_KEYUP, SDL_RELEASED, Key));
}

// Both events fall due together, so the screen finds press and release in the queue within one
// frame.
void FrameDriver::Key(int Frame, SDLKey Key) {
    KeyDown(Frame, Key);
    KeyUp(Frame, Key);
}

void FrameDriver::MouseDown(int Frame, int X, int Y, Uint8 Button) {
    Push(Frame, ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_PRESSED, X, Y, Button));
}

void FrameDriver::MouseUp(int Frame, int X, int Y, Uint8 Button) {
    Push(Frame, ButtonEvent(SDL_MOUSEBUTTONUP, SDL_RELEASED, X, Y, Button));
}

void FrameDriver::Click(int Frame, int X, int Y) {
    MouseDown(Frame, X, Y);
    MouseUp(Frame, X, Y);
}

void FrameDriver::Quit(int Frame) {
    SDL_Event E;
    std::memset(&E, 0, sizeof E);
    E.type = SDL_QUIT;
    Push(Frame, E);
}

// Limit is an absolute frame number, not a count from now; a negative one means no limit.
void FrameDriver::SetFrameLimit(int Limit, std::function<void()> ForceQuit) {
    Limit_ = Limit;
    ForceQuit_ = std::move(ForceQuit);
    HitLimit_ = false;  // a new limit may force the quit state again
}

int FrameDriver::CountSound(int Index) const {
    int N = 0;
    for (int S : Sounds_)
        if (S == Index) N++;
    return N;
}

void FrameDriver::PushDue(int UpToFrame) {
    // A main that starts SDL itself has no queue when Run begins; its events stay pending until a
    // frame ends with video up.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // no queue yet; try again next frame
    // Takes overdue events too: with events at 0, 2 and 5 and UpToFrame 2, those at 0 and 2 are
    // pushed and 5 stays.
    auto End = Pending_.upper_bound(UpToFrame);
    for (auto It = Pending_.begin(); It != End; ++It) {
        SDL_Event E = It->second;
        if (SDL_PushEvent(&E) != 0) std::fprintf(stderr, "harness: SDL event queue full\n");
    }
    Pending_.erase(Pending_.begin(), End);
}

int FrameDriver::Run(const std::function<void()>& Screen) {
    const int Start = Frame_;
    // FrameEnd pushes only for the frame that follows, so events for the first frame must be
    // queued before the screen starts.
    PushDue(Frame_);
    Screen();
    return Frame_ - Start;
}

Uint32 FrameDriver::Ticks() {
    FrameDriver* D = Active_;
    // A nonzero step lets a loop that waits on the ticks without ending a frame come to its end.
    D->Now_ += D->AutoAdvance_;
    return D->Now_;
}

void FrameDriver::FrameEnd(FPSmanager* Manager) {
    FrameDriver* D = Active_;
    D->FrameRates_.push_back(Manager != nullptr ? SDL_getFramerate(Manager) : 0);
    const int Ended = D->Frame_;
    D->Frame_++;
    // The hook gets the number of the frame just ended while Frame_ is already the next. After
    // frame 4 it gets 4, and an event it queues for frame 5 is still pushed below.
    if (D->Hook_) D->Hook_(Ended);
    D->Now_ += D->MsPerFrame_;
    D->PushDue(D->Frame_);
    // With a limit of 10, the end of frame 9 calls ForceQuit_ once; a screen still running when
    // Frame_ reaches 1010 ends the process with status 3.
    if (D->Limit_ >= 0 && D->Frame_ >= D->Limit_) {
        if (!D->HitLimit_) {
            D->HitLimit_ = true;
            if (D->ForceQuit_) D->ForceQuit_();
        } else if (D->Frame_ >= D->Limit_ + 1000) {
            std::fprintf(stderr, "harness: the screen ignored the quit state for 1000 frames\n");
            std::_Exit(3);
        }
    }
}

void FrameDriver::Sound(int Index, Mix_Chunk* Chunk) {
    FrameDriver* D = Active_;
    D->Sounds_.push_back(Index);
    // The sound is noted either way and played only on request: on the first free channel, once,
    // with no time limit.
    if (D->PassThrough_) Mix_PlayChannelTimed(-1, Chunk, 0, -1);
}

MainResult RunMain(FrameDriver& Driver, int (*Main)(int, char**), const std::string& ProgramFile,
                   int FrameLimit, std::function<void()> ForceQuit,
                   const std::vector<std::string>& Args) {
    // A main may change its arguments, so each word gets a writable buffer of its own.
    std::vector<std::vector<char>> Words;
    Words.emplace_back(ProgramFile.begin(), ProgramFile.end());
    for (const std::string& A : Args) Words.emplace_back(A.begin(), A.end());
    std::vector<char*> Argv;
    for (std::vector<char>& W : Words) {
        // The terminator goes in before the pointer is taken, since push_back may move the buffer.
        W.push_back('\0');
        Argv.push_back(W.data());
    }
    // C and C++ promise main a null pointer at argv[argc].
    Argv.push_back(nullptr);
    MainResult Result;
    // FrameLimit counts from this call, so the frames already done are added to make it absolute.
    Driver.SetFrameLimit(Driver.FramesDone() + FrameLimit, std::move(ForceQuit));
    StdoutCapture Capture;
    Driver.Run([&] { Result.ExitCode = Main(static_cast<int>(Words.size()), Argv.data()); });
    Result.Output = Capture.Text();
    return Result;
}

}  // namespace harness
