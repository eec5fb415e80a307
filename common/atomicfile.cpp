// Atomic whole-file replacement through a hidden, locked temporary file beside
// the target and a rename over it.
#include "atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

AtomicWriteHook WriteHook = nullptr;

// More links than this in a row is a loop, as the system itself counts.
constexpr int MaxLinks = 40;
// mkstemp's six characters.
constexpr std::size_t TempSuffixLength = 6;

std::string FolderOf(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    if (Slash == std::string::npos) return ".";
    if (Slash == 0) return "/";
    return Path.substr(0, Slash);
}

std::string NameOf(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// Follows Path through any symlinks to what it finally names. Exists tells
// whether that is there (a dangling link names a file still to be made).
bool FollowLinks(std::string& Path, struct stat& Status, bool& Exists) {
    for (int Links = 0; Links <= MaxLinks; Links++) {
        if (lstat(Path.c_str(), &Status) != 0) {
            if (errno != ENOENT) return false;
            Exists = false;
            return true;
        }
        if (!S_ISLNK(Status.st_mode)) {
            Exists = true;
            return true;
        }
        char Link[PATH_MAX];
        const ssize_t Length = readlink(Path.c_str(), Link, sizeof Link - 1);
        if (Length < 0) return false;
        Link[Length] = '\0';
        Path = Link[0] == '/' ? std::string(Link) : FolderOf(Path) + "/" + Link;
    }
    errno = ELOOP;
    return false;
}

// Judged by the permission bits first: a file marked read-only for everyone
// stays so also for root, who would otherwise pass every access test.
bool MayWrite(const std::string& Path, const struct stat& Status) {
    if ((Status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        errno = EACCES;
        return false;
    }
    return faccessat(AT_FDCWD, Path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool IsTemporaryOf(const char* Entry, const std::string& Name) {
    if (std::strlen(Entry) != Name.size() + 2 + TempSuffixLength) return false;
    if (Entry[0] != '.' || Name.compare(0, Name.size(), Entry + 1, Name.size()) != 0 ||
        Entry[1 + Name.size()] != '.')
        return false;
    for (const char* C = Entry + Name.size() + 2; *C != '\0'; C++) {
        const bool Alnum =
            (*C >= 'a' && *C <= 'z') || (*C >= 'A' && *C <= 'Z') || (*C >= '0' && *C <= '9');
        if (!Alnum) return false;
    }
    return true;
}

// A writer holds its temporary locked until the rename, so one that can be
// locked was left by a save that died; one being written is left alone.
void RemoveStaleTemporaries(const std::string& Folder, const std::string& Name) {
    DIR* Dir = opendir(Folder.c_str());
    if (Dir == nullptr) return;
    while (const dirent* Entry = readdir(Dir)) {
        if (!IsTemporaryOf(Entry->d_name, Name)) continue;
        const std::string Path = Folder + "/" + Entry->d_name;
        const int Fd = open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (Fd < 0) continue;
        struct stat Status;
        if (fstat(Fd, &Status) == 0 && S_ISREG(Status.st_mode) && flock(Fd, LOCK_EX | LOCK_NB) == 0)
            unlink(Path.c_str());
        close(Fd);
    }
    closedir(Dir);
}

bool WriteAll(int Fd, const void* Data, std::size_t Size) {
    const char* Bytes = static_cast<const char*>(Data);
    std::size_t Done = 0;
    while (Done < Size) {
        const ssize_t N = write(Fd, Bytes + Done, Size - Done);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) {
            if (N == 0) errno = EIO;
            return false;
        }
        Done += static_cast<std::size_t>(N);
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t Mask = umask(0);
    umask(Mask);
    return 0644 & ~Mask;
}

// The temporary file beside Target, filled and synced, then renamed over it.
bool Replace(const std::string& Target, bool Exists, const struct stat& Status, const void* Data,
             std::size_t Size) {
    std::string Temp = FolderOf(Target) + "/." + NameOf(Target) + ".XXXXXX";
    const int Fd = mkostemp(&Temp[0], O_CLOEXEC);
    if (Fd < 0) return false;
    flock(Fd, LOCK_EX);  // taken at once; the file is ours and no one else's yet

    bool Ok = WriteAll(Fd, Data, Size);
    if (Ok && Exists && (Status.st_uid != geteuid() || Status.st_gid != getegid())) {
        // Root saving a player's file leaves it the player's (when allowed).
        const int Ignored = fchown(Fd, Status.st_uid, Status.st_gid);
        (void)Ignored;
    }
    // mkstemp makes the file 0600.
    if (Ok) Ok = fchmod(Fd, Exists ? (Status.st_mode & 07777) : NewFileMode()) == 0;
    if (Ok) Ok = fsync(Fd) == 0;
    if (Ok && WriteHook != nullptr) WriteHook(Temp.c_str());
    if (Ok) Ok = std::rename(Temp.c_str(), Target.c_str()) == 0;
    const int Saved = errno;
    if (!Ok) unlink(Temp.c_str());
    close(Fd);  // the lock goes with it, after the rename
    errno = Saved;
    return Ok;
}

}  // namespace

void SetAtomicWriteHook(AtomicWriteHook Hook) {
    WriteHook = Hook;
}

bool WriteFileAtomically(const char* Path, const void* Data, std::size_t Size, bool SyncAfter,
                         std::string* Error) {
    auto Fail = [Error](const char* Why) {
        if (Error != nullptr) *Error = Why;
        return false;
    };
    if (Path == nullptr || Path[0] == '\0') return Fail("no file name");

    std::string Target = Path;
    struct stat Status {};
    bool Exists = false;
    if (!FollowLinks(Target, Status, Exists)) return Fail(std::strerror(errno));
    if (Exists && !S_ISREG(Status.st_mode)) return Fail("not a regular file");
    if (Exists && !MayWrite(Target, Status)) return Fail(std::strerror(errno));

    RemoveStaleTemporaries(FolderOf(Target), NameOf(Target));

    // Past a file-size limit the kernel sends SIGXFSZ, whose default ends the
    // program; here it is a failed write like a full disk.
    struct sigaction Ignore, Old;
    std::memset(&Ignore, 0, sizeof Ignore);
    Ignore.sa_handler = SIG_IGN;
    sigemptyset(&Ignore.sa_mask);
    sigaction(SIGXFSZ, &Ignore, &Old);
    const bool Ok = Replace(Target, Exists, Status, Data, Size);
    const int Saved = errno;
    sigaction(SIGXFSZ, &Old, nullptr);
    if (!Ok) return Fail(std::strerror(Saved));

    if (SyncAfter) sync();
    return true;
}
