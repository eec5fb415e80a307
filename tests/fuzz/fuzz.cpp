// The fuzz targets' shared helpers.
#include "fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fuzz {

void PropertyFailed(const char* What, const char* File, int Line) {
    std::fprintf(stderr, "property does not hold: %s (%s:%d)\n", What, File, Line);
    // abort runs no atexit handlers, so the scratch folder and the input in it stay behind.
    std::abort();
}

namespace {

std::string Scratch;

void RemoveScratch() {
    // The error_code overload reports failure without throwing a filesystem error out of an exit
    // handler.
    std::error_code Ignored;
    std::filesystem::remove_all(Scratch, Ignored);
}

}  // namespace

const std::string& ScratchFolder() {
    if (Scratch.empty()) {
        const char* Tmp = std::getenv("TMPDIR");
        std::string Pattern =
            std::string(Tmp != nullptr && Tmp[0] != '\0' ? Tmp : "/tmp") + "/games-fuzz.XXXXXX";
        // mkdtemp replaces the X's in place, so Pattern must be writable and afterwards holds the
        // real name.
        if (mkdtemp(&Pattern[0]) == nullptr) {
            std::fprintf(stderr, "fuzz: cannot make a scratch folder\n");
            std::abort();
        }
        Scratch = Pattern;
        // Registered once, as Scratch is no longer empty on later calls.
        std::atexit(RemoveScratch);
    }
    return Scratch;
}

bool WriteBytes(const std::string& Path, const std::uint8_t* Data, std::size_t Size) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    return static_cast<bool>(Out);
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadBytes(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

}  // namespace fuzz
