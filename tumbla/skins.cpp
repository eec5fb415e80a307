// Skins: finding the installed skins, loading the eleven pictures and the text
// colour of the current one (each file from its skin folder or from graphics/),
// and stepping to the next skin with its banner.
#include "skins.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_image.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "functions.h"
#include "drawcache.h"
#include "globals.h"
#include "worldparts.h"

namespace {

// A skin path is StartPath + "skins/" + a skin name + "/" + a file name.
constexpr int SkinPathLength = 2 * PathLength + 64;

struct Picture {
    const char* File;
    SDL_Surface** Global;
    bool ColorKey;  // magenta is see-through
};

// The pictures of a skin, in load order.
const Picture Pictures[] = {
    {"grid.png", &IMGGrid, true},
    {"gameover.png", &IMGGameOver, false},
    {"titlescreen.png", &IMGTitleScreen, false},
    {"arrows1.png", &IMGArrows1, true},
    {"arrows2.png", &IMGArrows2, true},
    {"leveldone.png", &IMGLevelDone, false},
    {"levelpackdone.png", &IMGLevelpackDone, false},
    {"background.png", &IMGBackground, false},
    {"backgroundleveleditor.png", &IMGBackgroundLevelEditor, false},
    {"floor.png", &IMGFloor, true},
    {"blocks.png", &IMGBlocks, true},
};
constexpr int NrOfPictures = sizeof Pictures / sizeof Pictures[0];

// The current skin's copy of File, when the skin has one. The default skin
// (an empty SkinName) has no folder of its own, and a name that could point
// out of skins/ is never used in a path.
bool SkinFilePath(const char* File, char* Path, size_t Size) {
    if (!IsSafeSkinName(SkinName)) return false;
    const int N = std::snprintf(Path, Size, "%sskins/%s/%s", StartPath, SkinName, File);
    return N > 0 && static_cast<size_t>(N) < Size && IsRegularFile(Path);
}

bool DefaultFilePath(const char* File, char* Path, size_t Size) {
    const int N = std::snprintf(Path, Size, "%sgraphics/%s", StartPath, File);
    return N > 0 && static_cast<size_t>(N) < Size;
}

// Loads one picture in the display format, with the magenta key if asked.
SDL_Surface* LoadPicture(const char* Path, bool ColorKey) {
    SDL_Surface* Loaded = IMG_Load(Path);
    if (Loaded == nullptr) return nullptr;
    SDL_Surface* Converted = SDL_DisplayFormat(Loaded);
    SDL_FreeSurface(Loaded);
    if (Converted != nullptr && ColorKey)
        SDL_SetColorKey(Converted, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                        SDL_MapRGB(Converted->format, 255, 0, 255));
    return Converted;
}

// The skin's copy of the picture, else (also when the skin's copy does not
// load) the default one.
SDL_Surface* LoadSkinPicture(const Picture& Pic) {
    char Path[SkinPathLength];
    if (SkinFilePath(Pic.File, Path, sizeof Path)) {
        SDL_Surface* Surface = LoadPicture(Path, Pic.ColorKey);
        if (Surface != nullptr) return Surface;
    }
    if (!DefaultFilePath(Pic.File, Path, sizeof Path)) return nullptr;
    return LoadPicture(Path, Pic.ColorKey);
}

// color.txt of the skin, else of graphics/.
SDL_Color LoadTextColor() {
    char Path[SkinPathLength];
    if (!SkinFilePath("color.txt", Path, sizeof Path))
        DefaultFilePath("color.txt", Path, sizeof Path);
    return ReadTextColor(Path);
}

void FreePictures(SDL_Surface* const* Surfaces) {
    for (int I = 0; I < NrOfPictures; I++)
        if (Surfaces[I] != nullptr) SDL_FreeSurface(Surfaces[I]);
}

}  // namespace

SDL_Color ReadTextColor(const char* Path) {
    int R = 0, G = 0, B = 0;
    FILE* File = IsRegularFile(Path) ? std::fopen(Path, "rt") : nullptr;
    if (File != nullptr) {
        if (std::fscanf(File, "TextColor_R=%d\n", &R) == 1 &&
            std::fscanf(File, "TextColor_G=%d\n", &G) == 1)
            std::fscanf(File, "TextColor_B=%d\n", &B);
        std::fclose(File);
    }
    // Only the low 8 bits of each value count.
    SDL_Color Color = {static_cast<Uint8>(R & 0xFF), static_cast<Uint8>(G & 0xFF),
                       static_cast<Uint8>(B & 0xFF), 0};
    return Color;
}

bool IsSafeSkinName(const char* Name) {
    if (Name[0] == '\0') return false;
    if (std::strcmp(Name, ".") == 0 || std::strcmp(Name, "..") == 0) return false;
    return std::strpbrk(Name, "/\\") == nullptr;
}

void SearchForSkins() {
    int Count = 0;
    char Path[SkinPathLength];
    std::snprintf(Path, sizeof Path, "%sskins", StartPath);
    if (DIR* Folder = opendir(Path)) {
        while (dirent* Entry = readdir(Folder)) {
            const size_t Length = std::strlen(Entry->d_name);
            if (Entry->d_name[0] == '.' || Count >= MaxSkins ||
                Length > static_cast<size_t>(MaxSkinNameLength))
                continue;
            const int N = std::snprintf(Path, sizeof Path, "%sskins/%s", StartPath, Entry->d_name);
            if (N < 0 || static_cast<size_t>(N) >= sizeof Path) continue;
            struct stat Status;
            if (stat(Path, &Status) != 0 || !S_ISDIR(Status.st_mode)) continue;
            std::memcpy(InstalledSkins[Count], Entry->d_name, Length + 1);
            Count++;
        }
        closedir(Folder);
    }
    InstalledSkinsCount = Count;
    SelectedSkin = -1;
}

bool LoadGraphics() {
    // Everything is loaded before the old pictures go, so a picture that
    // cannot be had leaves the skin that was showing intact.
    SDL_Surface* Loaded[NrOfPictures] = {};
    for (int I = 0; I < NrOfPictures; I++) {
        Loaded[I] = LoadSkinPicture(Pictures[I]);
        if (Loaded[I] == nullptr) {
            char Path[SkinPathLength];
            DefaultFilePath(Pictures[I].File, Path, sizeof Path);
            std::printf("Failed to load picture %s\n", Path);
            std::fflush(stdout);
            FreePictures(Loaded);
            return false;
        }
    }
    for (int I = 0; I < NrOfPictures; I++) {
        if (*Pictures[I].Global != nullptr) SDL_FreeSurface(*Pictures[I].Global);
        *Pictures[I].Global = Loaded[I];
    }
    TextColor = LoadTextColor();
    // Lines drawn in the old skin's colour are not drawn again.
    DropKeptDrawings();
    return true;
}

void UnLoadGraphics() {
    for (const Picture& Pic : Pictures) {
        if (*Pic.Global != nullptr) SDL_FreeSurface(*Pic.Global);
        *Pic.Global = nullptr;
    }
}

void NextSkin() {
    if (InstalledSkinsCount <= 0) return;
    // Kept until the new skin's pictures are in: a skin that cannot be
    // loaded is not taken, and so never saved as the one to start with.
    const int Previous = SelectedSkin;
    static char PreviousName[PathLength];
    std::snprintf(PreviousName, sizeof PreviousName, "%s", SkinName);
    SelectedSkin++;
    if (SelectedSkin >= InstalledSkinsCount) SelectedSkin = -1;

    char Banner[PathLength + 64];
    if (SelectedSkin == -1) {
        SkinName[0] = '\0';
        std::snprintf(Banner, sizeof Banner, "Please Wait Loading Skin:\nDefault Skin");
    } else {
        std::snprintf(SkinName, sizeof SkinName, "%s", InstalledSkins[SelectedSkin]);
        std::snprintf(Banner, sizeof Banner, "Please Wait Loading Skin:\n%s", SkinName);
    }

    boxRGBA(SDLScreen, 0, 0, 799, 100, 255, 255, 255, 200);
    boxRGBA(SDLScreen, 2, 2, 798, 98, 0, 0, 0, 200);
    const SDL_Color White = {255, 255, 255, 0};
    WriteText(SDLScreen, BigFont, Banner, static_cast<int>(std::strlen(Banner)), 10, 0, 0, White);
    SDL_Flip(SDLScreen);

    if (!LoadGraphics()) {
        SelectedSkin = Previous;
        std::snprintf(SkinName, sizeof SkinName, "%s", PreviousName);
        return;
    }
    // The old block sheet is gone: the board must not draw with it again.
    if (WorldParts != nullptr) WorldParts->AssignImage(IMGBlocks);
}
