// Skins: finding the installed skins, loading the eleven pictures and the text
// colour of the current one (each file from its skin folder or from graphics/),
// and stepping to the next skin with its banner.
#include "skins.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "boardview.h"
#include "drawcache.h"
#include "files.h"
#include "functions.h"
#include "globals.h"
#include "present.h"
#include "skinlist.h"

namespace {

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

// Loads one picture in the display format, with the magenta key if asked.
SDL_Surface* LoadPicture(const char* Path, bool ColorKey) {
    SDL_RWops* Stream = OpenRegularFileStream(Path);
    SDL_Surface* Loaded = Stream != nullptr ? IMG_Load_RW(Stream, 1) : nullptr;
    if (Loaded == nullptr) return nullptr;
    SDL_Surface* Converted = SDL_DisplayFormat(Loaded);
    SDL_FreeSurface(Loaded);
    if (Converted != nullptr && ColorKey) SetMagentaKey(Converted);
    return Converted;
}

// The skin's copy of the picture, else (also when the skin's copy does not
// load) the default one.
SDL_Surface* LoadSkinPicture(const Picture& Pic) {
    const std::string InSkin = SkinCopyOf(StartPath, SkinName, Pic.File, PlayerPath);
    if (!InSkin.empty()) {
        SDL_Surface* Surface = LoadPicture(InSkin.c_str(), Pic.ColorKey);
        if (Surface != nullptr) return Surface;
    }
    return LoadPicture(DefaultSkinFile(StartPath, Pic.File).c_str(), Pic.ColorKey);
}

void ReportMissingPicture(const Picture& Pic) {
    std::printf("Failed to load picture %s\n", DefaultSkinFile(StartPath, Pic.File).c_str());
    std::fflush(stdout);
}

// color.txt of the skin, else of graphics/.
SDL_Color LoadTextColor() {
    std::string Path = SkinCopyOf(StartPath, SkinName, "color.txt", PlayerPath);
    if (Path.empty()) Path = DefaultSkinFile(StartPath, "color.txt");
    return ReadTextColor(Path.c_str());
}

}  // namespace

SDL_Color ReadTextColor(const char* Path) {
    int R = 0, G = 0, B = 0;
    FILE* File = OpenRegularFile(Path);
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

void SearchForSkins() {
    InstalledSkinsCount = ScanSkinFolders(StartPath, InstalledSkins,
                                          static_cast<std::size_t>(MaxSkinNameLength), PlayerPath);
    SelectedSkin = -1;
}

bool LoadGraphics() {
    // Everything is loaded before the old pictures go, so a picture that
    // cannot be had leaves the skin that was showing intact.
    if (!ReplacePictures(Pictures, LoadSkinPicture, ReportMissingPicture)) return false;
    TextColor = LoadTextColor();
    // Lines drawn in the old skin's colour are not drawn again.
    DropKeptDrawings();
    return true;
}

void UnLoadGraphics() {
    FreePictures(Pictures);
}

void NextSkin() {
    if (InstalledSkinsCount <= 0) return;
    // Kept until the new skin's pictures are in: a skin that cannot be
    // loaded is not taken, and so never saved as the one to start with.
    const int Previous = SelectedSkin;
    static char PreviousName[PathLength];
    std::snprintf(PreviousName, sizeof PreviousName, "%s", SkinName);
    SelectedSkin = StepSkin(SelectedSkin, InstalledSkinsCount, 1);
    if (SelectedSkin == -1)
        SkinName[0] = '\0';
    else
        std::snprintf(SkinName, sizeof SkinName, "%s", InstalledSkins[SelectedSkin]);
    DrawSkinBanner(SDLScreen, BigFont, SkinName, {799, 100, 798, 98});
    PresentChanges();

    if (!LoadGraphics()) {
        SelectedSkin = Previous;
        std::snprintf(SkinName, sizeof SkinName, "%s", PreviousName);
        return;
    }
    // The old block sheet is gone: the board must not draw with it again.
    BoardView.AssignImage(IMGBlocks);
}
