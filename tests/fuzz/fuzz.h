// What the fuzz targets share: a property check that stops the run with a
// message, a scratch folder of the run's own, and writing the input to a file
// for the loaders that read files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Stops the run (a crash for the fuzzer, a failure for the replay) when a
// property does not hold.
#define FUZZ_CHECK(Condition)                                                   \
    do {                                                                        \
        if (!(Condition)) fuzz::PropertyFailed(#Condition, __FILE__, __LINE__); \
    } while (0)

namespace fuzz {

[[noreturn]] void PropertyFailed(const char* What, const char* File, int Line);

// A fresh folder below $TMPDIR (or /tmp) for this process, without a
// trailing '/'; removed when the process ends normally.
const std::string& ScratchFolder();

// Replaces Path with Size bytes of Data; false when that fails.
bool WriteBytes(const std::string& Path, const std::uint8_t* Data, std::size_t Size);
std::string ReadBytes(const std::string& Path);

}  // namespace fuzz
