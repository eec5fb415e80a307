// File and folder helpers both games share that need no SDL.
#include "files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Answers questions about paths and opens files through the POSIX calls, reporting failure by
// false, null or silence instead of a message. The type tests use stat or fstat, which follow
// symlinks, so a link counts as what it points to. ScanFolder hands each match to its caller's
// function while the folder is still open.
bool FileExists(const char* FileName) {
    FILE* f = std::fopen(FileName, "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

bool IsRegularFile(const char* Path) {
    struct stat Status;
    return Path != nullptr && stat(Path, &Status) == 0 && S_ISREG(Status.st_mode);
}

FILE* OpenRegularFile(const char* Path) {
    if (Path == nullptr) return nullptr;
    int Fd;
    do {
        // O_NONBLOCK keeps a FIFO without a writer from holding the open, and O_NOCTTY keeps a
        // terminal from becoming the controlling one. A signal can interrupt the call, hence the
        // retry.
        Fd = open(Path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (Fd < 0 && errno == EINTR);
    if (Fd < 0) return nullptr;
    // Only a regular file is kept, and it is read in blocking mode as usual.
    struct stat Status;
    const int Flags = fcntl(Fd, F_GETFL);
    FILE* File = nullptr;
    // The checks use the descriptor, not the path, so they concern the very file that will be
    // read.
    if (fstat(Fd, &Status) == 0 && S_ISREG(Status.st_mode) && Flags != -1 &&
        fcntl(Fd, F_SETFL, Flags & ~O_NONBLOCK) == 0)
        File = fdopen(Fd, "rb");
    // Once fdopen succeeds the FILE owns the descriptor; before that it has to be closed here.
    if (File == nullptr) close(Fd);
    return File;
}

void GetFilePath(const char* InputFile, char* result, PathSeparators Separators) {
    int Last = -1;
    for (int i = 0; InputFile[i] != '\0'; i++) {
        const char c = InputFile[i];
        if (c == '/' || (Separators == PathSeparators::SlashAndBackslash && c == '\\')) Last = i;
    }
    // With no separator Last is -1, so nothing is copied and result is empty; "a/b/c" has Last 3
    // and gives "a/b/".
    std::memcpy(result, InputFile, static_cast<size_t>(Last + 1));
    result[Last + 1] = '\0';
}

void ScanFolder(const std::string& Folder, FolderEntries Kind,
                const std::function<void(const char* Name, const std::string& Path)>& Take) {
    DIR* Dir = opendir(Folder.c_str());
    if (Dir == nullptr) return;
    while (const dirent* Entry = readdir(Dir)) {
        if (Entry->d_name[0] == '.') continue;
        const std::string Path = Folder + "/" + Entry->d_name;
        struct stat Status;
        // An entry that cannot be examined, such as a dangling symlink, is passed over and the
        // scan goes on.
        if (stat(Path.c_str(), &Status) != 0) continue;
        const bool Wanted =
            Kind == FolderEntries::Folders ? S_ISDIR(Status.st_mode) : S_ISREG(Status.st_mode);
        if (Wanted) Take(Entry->d_name, Path);
    }
    closedir(Dir);
}

bool HomeFilePath(const char* Name, char* Path, std::size_t Size) {
    const char* Home = std::getenv("HOME");
    if (Home == nullptr || Home[0] == '\0' || Path == nullptr || Size == 0) return false;
    const int N = std::snprintf(Path, Size, "%s/%s", Home, Name);
    // snprintf answers the length the whole path needs, so a value equal to Size already means the
    // path was cut.
    return N > 0 && static_cast<std::size_t>(N) < Size;
}
