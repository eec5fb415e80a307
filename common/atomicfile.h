// Replacing a file whole: the new content goes to a temporary file beside the
// old one, is flushed to storage and then renamed over it, so a failed write
// never leaves a half-written or truncated file behind.
#pragma once

#include <cstddef>

// Writes Size bytes of Data to Path atomically. Returns false (and leaves any
// old file at Path untouched, with no temporary file left over) on failure.
// With SyncAfter the file systems are flushed (sync) once the file is in place.
bool WriteFileAtomically(const char* Path, const void* Data, std::size_t Size, bool SyncAfter);
