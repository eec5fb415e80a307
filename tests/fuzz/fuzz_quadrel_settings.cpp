// Quadrel's settings file: whatever it holds, the volume read is on the
// mixer's scale (0 to 128), the screen position read shows the whole logical
// screen on the display (x 0 to 160, y 0), the skin name is ended within its
// buffer and not a path, SelectedSkin points at it when it is installed and
// is -1 otherwise; and the settings saved after loading load back to the
// same values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz.h"
#include "globals.h"
#include "resources.h"

namespace {

struct Settings {
    int Volume, X, Y;
    std::string Skin;
    int Selected;
};

Settings Now() {
    return Settings{Volume, StartScreenX, StartScreenY, SkinName, SelectedSkin};
}

bool Same(const Settings& A, const Settings& B) {
    return A.Volume == B.Volume && A.X == B.X && A.Y == B.Y && A.Skin == B.Skin &&
           A.Selected == B.Selected;
}

const std::string& Home() {
    static const std::string Folder = [] {
        const std::string Scratch = fuzz::ScratchFolder();
        const std::string Program = Scratch + "/program/";
        for (const char* Skin : {"candy", "neon"})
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
    const std::string File = Home() + "/.quadrelsettings";
    FUZZ_CHECK(fuzz::WriteBytes(File, Data, Size));
    Volume = 128;
    StartScreenX = 80;
    StartScreenY = 0;
    SkinName[0] = '\0';
    LoadSettings();

    FUZZ_CHECK(Volume >= 0 && Volume <= 128);
    FUZZ_CHECK(StartScreenX >= 0 && StartScreenX <= ScreenWidth - BufferWidth);
    FUZZ_CHECK(StartScreenY >= 0 && StartScreenY <= ScreenHeight - BufferHeight);
    FUZZ_CHECK(std::memchr(SkinName, '\0', sizeof SkinName) != nullptr);
    FUZZ_CHECK(std::strpbrk(SkinName, "/\\ \t\r\n") == nullptr);
    FUZZ_CHECK(std::strcmp(SkinName, ".") != 0 && std::strcmp(SkinName, "..") != 0);
    if (SelectedSkin >= 0) {
        FUZZ_CHECK(SelectedSkin < InstalledSkinsCount);
        FUZZ_CHECK(std::strcmp(InstalledSkins[SelectedSkin], SkinName) == 0);
    } else {
        FUZZ_CHECK(SelectedSkin == -1);
        for (int I = 0; I < InstalledSkinsCount; I++)
            FUZZ_CHECK(std::strcmp(InstalledSkins[I], SkinName) != 0);
    }

    const Settings Read = Now();
    SaveSettings();
    Volume = -1;
    StartScreenX = StartScreenY = 12345;
    SkinName[0] = '\0';
    SelectedSkin = 5;
    LoadSettings();
    FUZZ_CHECK(Same(Now(), Read));
    return 0;
}
