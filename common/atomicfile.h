// Replacing a file whole: the new content goes to a hidden temporary file
// beside the old one, is flushed to storage and then renamed over it, so a
// failed write never leaves a half-written or truncated file behind.
#pragma once

#include <cstddef>
#include <string>

// Writes Size bytes of Data to Path atomically. Returns false (and leaves any
// old file at Path untouched, with no temporary file left over) on failure;
// Error, when given, then holds a short reason ("not a regular file", or the
// system's text for the error).
//
// Only a regular file is replaced. A symlink is followed: the file it points
// to is replaced (the temporary goes beside that file) and the link stays. An
// existing file keeps its permission bits, and one the user may not write is
// not replaced: a file with no write bit at all stays as it is even for root.
// A new file is made 0644 less the umask. Anything else that exists at Path (a
// folder, a device, a FIFO) is refused.
//
// The temporary is ".<name>.XXXXXX" in the target's folder, held locked while
// it exists; a save first removes its own file's temporaries that nobody holds
// (left by a writer that was killed). A write past a file-size limit is a
// failed write, not the end of the program (SIGXFSZ is ignored meanwhile).
// With SyncAfter the file systems are flushed (sync) once the file is in place.
bool WriteFileAtomically(const char* Path, const void* Data, std::size_t Size, bool SyncAfter,
                         std::string* Error = nullptr);

// Called, when set, with the temporary file's path once the data is in it and
// before the rename: the moment a crash leaves the temporary behind. Lets a
// test stop or kill a writer there; null (the default) does nothing.
using AtomicWriteHook = void (*)(const char* TempPath);
void SetAtomicWriteHook(AtomicWriteHook Hook);
