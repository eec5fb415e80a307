// Atomic whole-file replacement through a temporary file and rename.
#include "atomicfile.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <cstring>
#include <string>
#include <unistd.h>

bool WriteFileAtomically(const char* Path, const void* Data, std::size_t Size, bool SyncAfter) {
    if (Path == nullptr || Path[0] == '\0') return false;
    std::string Temp = std::string(Path) + ".XXXXXX";
    int Fd = mkstemp(&Temp[0]);
    if (Fd < 0) return false;

    const char* Bytes = static_cast<const char*>(Data);
    std::size_t Done = 0;
    bool Ok = true;
    while (Done < Size) {
        ssize_t n = write(Fd, Bytes + Done, Size - Done);
        if (n <= 0) {
            Ok = false;
            break;
        }
        Done += static_cast<std::size_t>(n);
    }
    // mkstemp creates the file 0600; give it the usual permissions for a
    // player's own data file.
    if (Ok && fchmod(Fd, 0644) != 0) Ok = false;
    if (Ok && fsync(Fd) != 0) Ok = false;
    if (close(Fd) != 0) Ok = false;
    if (Ok && std::rename(Temp.c_str(), Path) != 0) Ok = false;
    if (!Ok) {
        std::remove(Temp.c_str());
        return false;
    }
    if (SyncAfter) sync();
    return true;
}
