// Runs a fuzz target over files instead of under the fuzzer: every file given
// and every file in every folder given, in name order. The normal and the
// sanitizer builds run each target's seed corpus this way, so every input
// that once broke a property keeps being checked.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> Files;
    for (int I = 1; I < argc; I++) {
        if (fs::is_directory(argv[I])) {
            for (const auto& Entry : fs::directory_iterator(argv[I]))
                if (Entry.is_regular_file()) Files.push_back(Entry.path());
        } else {
            Files.push_back(argv[I]);
        }
    }
    std::sort(Files.begin(), Files.end());
    if (Files.empty()) {
        std::fprintf(stderr, "replay: no input files\n");
        return 2;
    }
    for (const fs::path& File : Files) {
        const std::string Data = fuzz::ReadBytes(File.string());
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", File.c_str(), Data.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(Data.data()), Data.size());
    }
    std::printf("replayed %zu inputs\n", Files.size());
    return 0;
}
