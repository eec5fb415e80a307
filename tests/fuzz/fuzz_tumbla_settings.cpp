// Tumbla's settings file: whatever it holds, the volume read is on the
// mixer's scale (0 to 128), the skin name read is ended within its buffer,
// one word, and either empty (the default skin) or an installed skin that
// SelectedSkin points at; and the settings saved after loading load back to
// the same values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "audio.h"
#include "fuzz.h"
#include "globals.h"
#include "skins.h"

namespace {

struct Settings {
    int Volume;
    std::string Skin;
    int Selected;
};

Settings Now() {
    return Settings{Volume, SkinName, SelectedSkin};
}

bool Same(const Settings& A, const Settings& B) {
    return A.Volume == B.Volume && A.Skin == B.Skin && A.Selected == B.Selected;
}

const std::string& Home() {
    static const std::string Folder = [] {
        const std::string Scratch = fuzz::ScratchFolder();
        const std::string Program = Scratch + "/program/";
        for (const std::string& Skin :
             {std::string("night"), std::string("candy"), std::string(255, 's')})
            std::filesystem::create_directories(Program + "skins/" + Skin);
        std::filesystem::create_directories(Scratch + "/home");
        std::snprintf(StartPath, sizeof StartPath, "%s", Program.c_str());
        setenv("HOME", (Scratch + "/home").c_str(), 1);
        GlobalSoundEnabled = false;  // no mixer in this process
        SearchForSkins();
        return Scratch + "/home";
    }();
    return Folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string File = Home() + "/.tumblasettings";
    FUZZ_CHECK(fuzz::WriteBytes(File, Data, Size));
    Volume = 77;
    SkinName[0] = '\0';
    LoadSettings();

    FUZZ_CHECK(Volume >= 0 && Volume <= 128);
    FUZZ_CHECK(std::memchr(SkinName, '\0', sizeof SkinName) != nullptr);
    FUZZ_CHECK(std::strpbrk(SkinName, " \t\r\n\v\f") == nullptr);
    if (SkinName[0] == '\0') {
        FUZZ_CHECK(SelectedSkin == -1);
    } else {
        FUZZ_CHECK(SelectedSkin >= 0 && SelectedSkin < InstalledSkinsCount);
        FUZZ_CHECK(std::strcmp(InstalledSkins[SelectedSkin], SkinName) == 0);
    }

    const Settings Read = Now();
    SaveSettings();
    Volume = -1;
    SkinName[0] = '\0';
    SelectedSkin = 5;
    LoadSettings();
    FUZZ_CHECK(Same(Now(), Read));
    return 0;
}
