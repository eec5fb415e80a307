// Whole-file replacement: a failed write must leave the old file as it was,
// only regular files are replaced (through symlinks, keeping their mode), and
// a writer that dies leaves nothing that piles up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "atomicfile.h"
#include "harness.h"

namespace fs = std::filesystem;

namespace {

// Checks WriteFileAtomically from outside, by what it leaves on disk: the target's content, its
// type and mode, and the names in its folder. Each test works in its own temporary folder, and
// most compare the folder's entries afterwards, so a stray temporary file shows up as an extra
// name. Failures are provoked with a file-size limit, file modes and special files. For a writer
// that dies half way, StoppedWriter forks a child and freezes it between writing and renaming.
std::set<std::string> Entries(const std::string& Folder) {
    std::set<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Folder))
        Names.insert(Entry.path().filename().string());
    return Names;
}

// Uses lstat, so a symlink reports itself and not its target. The result holds type and permission
// bits together, hence the masks 07777 and S_IFMT at the callers; 0 means the path could not be
// examined and matches no file type.
mode_t ModeOf(const std::string& Path) {
    struct stat Status;
    return lstat(Path.c_str(), &Status) == 0 ? Status.st_mode : 0;
}

TEST(AtomicFile, ReplacesTheWholeFile) {
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/settings";
    // The old content is longer than the new, so a plain overwrite without truncation would leave
    // a tail behind.
    ASSERT_TRUE(harness::WriteFile(Path, "a much longer old content than the new one\n"));
    const std::string New = "Volume=8\n";
    ASSERT_TRUE(WriteFileAtomically(Path.c_str(), New.data(), New.size(), false));
    EXPECT_EQ(harness::ReadFile(Path), New);
    EXPECT_EQ(harness::CountEntries(Dir.Path()), 1);

    // A size of 0 is a valid write that leaves an empty file, not an error.
    ASSERT_TRUE(WriteFileAtomically(Path.c_str(), "", 0, true));
    EXPECT_EQ(harness::ReadFile(Path), "");
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/pack.dat";
    // 300 bytes fit under the limit of 1000 and the 5000 new ones do not, so the write starts and
    // then fails.
    const std::string Old(300, 'o');
    ASSERT_TRUE(harness::WriteFile(Path, Old));

    // A file-size limit makes the write itself fail part way, as a full disk
    // would (permissions would not stop a test run as root).
    const std::string Big(5000, 'n');
    bool Ok;
    {
        harness::FileSizeLimit Limit(1000);
        Ok = WriteFileAtomically(Path.c_str(), Big.data(), Big.size(), false);
    }

    EXPECT_FALSE(Ok);
    EXPECT_EQ(harness::ReadFile(Path), Old);
    EXPECT_EQ(harness::CountEntries(Dir.Path()), 1) << "the temporary file must not be left behind";
}

TEST(AtomicFile, AMissingFolderIsAFailure) {
    // Missing parent folders are not created for the caller.
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/no/such/folder/file";
    EXPECT_FALSE(WriteFileAtomically(Path.c_str(), "x", 1, false));
    EXPECT_FALSE(WriteFileAtomically("", "x", 1, false));
}

// Does nothing; only its address matters, as a handler other than the default that must be found
// in place again afterwards.
void CountingHandler(int) {}

// By default SIGXFSZ ends the process, so merely reaching the checks after the call shows that the
// signal was held off during the write. Both a default and a custom handler are tried, since
// restoring SIG_DFL blindly would pass the first round and fail the second.
TEST(AtomicFile, AWritePastAFileSizeLimitFailsInsteadOfEndingTheProgram) {
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/scores";
    ASSERT_TRUE(harness::WriteFile(Path, "old"));
    const std::string Big(5000, 'n');
    // The signal's own default stays in force: the write must not die of it.
    for (void (*Before)(int) : {SIG_DFL, &CountingHandler}) {
        harness::FileSizeLimit Limit(1000, /*KeepSignal=*/true);
        std::signal(SIGXFSZ, Before);
        std::string Error;
        EXPECT_FALSE(WriteFileAtomically(Path.c_str(), Big.data(), Big.size(), false, &Error));
        EXPECT_FALSE(Error.empty());
        struct sigaction Now;
        // With a null new action, sigaction only reads the current handler.
        sigaction(SIGXFSZ, nullptr, &Now);
        EXPECT_EQ(Now.sa_handler, Before) << "the old handler is put back";
    }
    EXPECT_EQ(harness::ReadFile(Path), "old");
    EXPECT_EQ(harness::CountEntries(Dir.Path()), 1);
}

// Links live in Home and the real file in Store, so it can be told in which folder the replacement
// took place. Renaming over the link itself would turn it into a regular file and leave the target
// with its old content.
TEST(AtomicFile, ThroughASymlinkTheFileItPointsToIsReplacedAndTheLinkStays) {
    harness::TempDir Home, Store;
    const std::string Target = Store.Path() + "/real-settings";
    ASSERT_TRUE(harness::WriteFile(Target, "Volume=16\n"));
    ASSERT_EQ(chmod(Target.c_str(), 0600), 0);
    struct Case {
        const char* Name;
        std::string LinkTo;
    };
    // An absolute link, a relative one, and a link to a link.
    const std::string Relative =
        "../" + fs::path(Store.Path()).filename().string() + "/real-settings";
    // The third case goes through this: .tumblasettings points to hop, and hop to the target.
    ASSERT_EQ(symlink(Target.c_str(), (Home.Path() + "/hop").c_str()), 0);
    const Case Cases[] = {
        {"absolute", Target},
        {"relative", Relative},
        {"a link to a link", "hop"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::string Link = Home.Path() + "/.tumblasettings";
        // symlink fails on an existing name, and fs::remove takes away the link, not the file it
        // points to.
        fs::remove(Link);
        ASSERT_EQ(symlink(C.LinkTo.c_str(), Link.c_str()), 0);
        // Differs for each case, so content left by an earlier round cannot pass for this one's.
        const std::string New = std::string("Volume=") + C.Name + "\n";
        ASSERT_TRUE(WriteFileAtomically(Link.c_str(), New.data(), New.size(), false));
        EXPECT_TRUE(S_ISLNK(ModeOf(Link))) << "the link is still a link";
        EXPECT_EQ(harness::ReadFile(Target), New);
        EXPECT_EQ(ModeOf(Target) & 07777, 0600u);
        EXPECT_EQ(Entries(Store.Path()), std::set<std::string>{"real-settings"});
        EXPECT_EQ(Entries(Home.Path()), (std::set<std::string>{".tumblasettings", "hop"}));
    }

    // A link to a file not there yet makes the file, beside where it points.
    const std::string Dangling = Home.Path() + "/new-link";
    ASSERT_EQ(symlink((Store.Path() + "/later").c_str(), Dangling.c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(Dangling.c_str(), "x", 1, false));
    EXPECT_TRUE(S_ISLNK(ModeOf(Dangling)));
    EXPECT_EQ(harness::ReadFile(Store.Path() + "/later"), "x");
}

TEST(AtomicFile, AnExistingFileKeepsItsModeAndANewOneGets0644LessTheUmask) {
    harness::TempDir Dir;
    for (mode_t Mode : {0600, 0640, 0664, 0604}) {
        SCOPED_TRACE(Mode);
        const std::string Path = Dir.Path() + "/kept";
        ASSERT_TRUE(harness::WriteFile(Path, "old"));
        // chmod is not subject to the umask, so the file has exactly this mode before the write.
        ASSERT_EQ(chmod(Path.c_str(), Mode), 0);
        ASSERT_TRUE(WriteFileAtomically(Path.c_str(), "new", 3, false));
        EXPECT_EQ(ModeOf(Path) & 07777, Mode);
        EXPECT_EQ(harness::ReadFile(Path), "new");
    }
    struct Case {
        mode_t Umask, Want;
    };
    // The wanted modes are 0644 & ~umask: 022 takes nothing away, 077 leaves 0600, and a umask of
    // 0 still gives 0644, not 0666.
    for (const Case& C : {Case{022, 0644}, Case{077, 0600}, Case{0, 0644}}) {
        SCOPED_TRACE(C.Umask);
        const std::string Path = Dir.Path() + "/fresh";
        fs::remove(Path);
        const mode_t Old = umask(C.Umask);
        const bool Ok = WriteFileAtomically(Path.c_str(), "new", 3, false);
        // The umask belongs to the whole process, so it is put back before the assertion, which
        // would leave the test on failure.
        umask(Old);
        ASSERT_TRUE(Ok);
        EXPECT_EQ(ModeOf(Path) & 07777, C.Want);
    }
}

// None of these modes has the owner's write bit. Root passes the kernel's permission checks
// regardless, so the refusal has to come from looking at the mode itself.
TEST(AtomicFile, AFileMarkedReadOnlyIsNotReplacedEvenByRoot) {
    harness::TempDir Dir;
    for (mode_t Mode : {0444, 0400, 0000}) {
        SCOPED_TRACE(Mode);
        const std::string Path = Dir.Path() + "/pack.dat";
        fs::remove(Path);
        // Written before the chmod, since an ordinary user could not fill the file afterwards.
        ASSERT_TRUE(harness::WriteFile(Path, "old pack"));
        ASSERT_EQ(chmod(Path.c_str(), Mode), 0);
        std::string Error;
        EXPECT_FALSE(WriteFileAtomically(Path.c_str(), "new", 3, false, &Error));
        EXPECT_FALSE(Error.empty());
        EXPECT_EQ(ModeOf(Path) & 07777, Mode);
        chmod(Path.c_str(), 0600);  // to read it back whoever runs the test
        EXPECT_EQ(harness::ReadFile(Path), "old pack");
        EXPECT_EQ(harness::CountEntries(Dir.Path()), 1);
    }
}

// Renaming over a FIFO or device would silently replace it with a regular file, and opening a FIFO
// for writing can block until a reader comes. The refusal must therefore come before either.
TEST(AtomicFile, WhatIsNoRegularFileIsRefusedAndStaysWhatItWas) {
    harness::TempDir Dir;
    const std::string Fifo = Dir.Path() + "/fifo.dat";
    const std::string Folder = Dir.Path() + "/folder.dat";
    const std::string ToFifo = Dir.Path() + "/link.dat";
    const std::string Device = Dir.Path() + "/null.dat";
    ASSERT_EQ(mkfifo(Fifo.c_str(), 0644), 0);
    ASSERT_EQ(mkdir(Folder.c_str(), 0755), 0);
    ASSERT_EQ(symlink("fifo.dat", ToFifo.c_str()), 0);
    // A character device of its own (the system's null device's numbers),
    // where the test may make one.
    const bool HaveDevice = mknod(Device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    struct Case {
        std::string Path;
        mode_t Kind;  // of what the path itself is, before and after
    };
    // The link's kind is S_IFLNK because ModeOf does not follow it, yet it must be refused for the
    // FIFO behind it.
    std::vector<Case> Cases = {{Fifo, S_IFIFO}, {Folder, S_IFDIR}, {ToFifo, S_IFLNK}};
    if (HaveDevice) Cases.push_back({Device, S_IFCHR});
    const std::set<std::string> Before = Entries(Dir.Path());
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Path);
        std::string Error;
        EXPECT_FALSE(WriteFileAtomically(C.Path.c_str(), "data", 4, false, &Error));
        EXPECT_EQ(Error, "not a regular file");
        EXPECT_EQ(ModeOf(C.Path) & S_IFMT, C.Kind);
    }
    EXPECT_TRUE(S_ISFIFO(ModeOf(Fifo))) << "the link's FIFO is still one";
    EXPECT_EQ(Entries(Dir.Path()), Before) << "no temporary file is left";
}

// A writer in a child process that stops itself the moment its temporary
// file is complete and not yet renamed; the test then kills it or lets it go.
class StoppedWriter {
public:
    // The hook is set only in the child's copy of the process, so the parent's own saves do not
    // stop. WUNTRACED makes waitpid return when the child stops, not just when it ends; a child
    // that finishes without reaching the hook, or a failed fork, leaves Stopped_ false.
    StoppedWriter(const std::string& Path, const std::string& Content) {
        Pid_ = fork();
        if (Pid_ == 0) {
            SetAtomicWriteHook([](const char*) { raise(SIGSTOP); });
            const bool Ok =
                WriteFileAtomically(Path.c_str(), Content.data(), Content.size(), false);
            // _exit skips the exit handlers and stdio buffers inherited from the test program.
            _exit(Ok ? 0 : 1);
        }
        int Status = 0;
        Stopped_ = Pid_ > 0 && waitpid(Pid_, &Status, WUNTRACED) == Pid_ && WIFSTOPPED(Status);
    }
    ~StoppedWriter() { Kill(); }
    bool Stopped() const { return Stopped_; }
    void Kill() {
        // Also guards kill itself, for which a pid of -1 would mean every process that may be
        // signalled.
        if (Pid_ <= 0) return;
        kill(Pid_, SIGKILL);
        // SIGKILL works on a stopped process too; waiting for it ensures the writer is really gone
        // before the next save.
        waitpid(Pid_, nullptr, 0);
        // Makes the destructor's later call do nothing, as the system may have given the pid to
        // another process.
        Pid_ = -1;
    }

private:
    pid_t Pid_ = -1;
    bool Stopped_ = false;
};

// The prefix is 10 characters long, so a match has exactly 16; rfind from position 0 tests only
// the start of the name.
bool IsTemporaryOfSettings(const std::string& Name) {
    return Name.size() == std::string(".settings.").size() + 6 && Name.rfind(".settings.", 0) == 0;
}

TEST(AtomicFile, ASaveRemovesTheTemporaryOfAKilledWriterButNotOfOneStillWriting) {
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/settings";
    ASSERT_TRUE(harness::WriteFile(Path, "first"));
    // Look-alikes that are no temporary of this file stay.
    const std::set<std::string> Others = {".settings.bak", ".settings.1234567", ".other.AbC123",
                                          "settings.AbC123"};
    for (const std::string& Name : Others)
        ASSERT_TRUE(harness::WriteFile(Dir.Path() + "/" + Name, "keep"));

    // Declared after Dir, so it is destroyed first: if an assertion ends the test early, the
    // stopped child is killed before the folder goes.
    StoppedWriter Writer(Path, "from the writer");
    ASSERT_TRUE(Writer.Stopped());
    std::string Temporary;
    for (const std::string& Name : Entries(Dir.Path()))
        if (IsTemporaryOfSettings(Name)) Temporary = Name;
    ASSERT_FALSE(Temporary.empty()) << "the stopped writer has its temporary file";
    // The temporary already holds the whole content while the target is still the old one, which
    // places the stop between writing and renaming.
    EXPECT_EQ(harness::ReadFile(Dir.Path() + "/" + Temporary), "from the writer");
    EXPECT_EQ(harness::ReadFile(Path), "first");

    // While the writer lives, its temporary is left alone.
    ASSERT_TRUE(WriteFileAtomically(Path.c_str(), "second", 6, false));
    EXPECT_EQ(harness::ReadFile(Path), "second");
    EXPECT_TRUE(fs::exists(Dir.Path() + "/" + Temporary));

    // Killed, it leaves the temporary behind; the next save takes it away.
    Writer.Kill();
    EXPECT_TRUE(fs::exists(Dir.Path() + "/" + Temporary));
    ASSERT_TRUE(WriteFileAtomically(Path.c_str(), "third", 5, false));
    EXPECT_EQ(harness::ReadFile(Path), "third");
    std::set<std::string> Want = Others;
    Want.insert("settings");
    // Comparing the full set catches both a leftover temporary and a look-alike removed by
    // mistake.
    EXPECT_EQ(Entries(Dir.Path()), Want);
}

}  // namespace
