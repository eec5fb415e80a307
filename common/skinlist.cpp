// The safe skin name, the skin steps, skin files and the loading banner of
// both games.
#include "skinlist.h"

#include <SDL_gfxPrimitives.h>
#include <sys/stat.h>

#include "functions.h"

bool IsSafeSkinName(const char* Name) {
    if (Name[0] == '\0') return false;
    if (std::strcmp(Name, ".") == 0 || std::strcmp(Name, "..") == 0) return false;
    return std::strpbrk(Name, "/\\") == nullptr;
}

int StepSkin(int Selected, int Count, int Direction) {
    // With Count 3, stepping up goes 2, -1, 0 and stepping down goes 0, -1, 2. With Count 0 both
    // directions stay at -1.
    if (Direction > 0) return Selected + 1 >= Count ? -1 : Selected + 1;
    return Selected - 1 < -1 ? Count - 1 : Selected - 1;
}

std::string SkinCopyOf(const char* StartPath, const char* SkinName, const char* File,
                       const char* PlayerPath) {
    // The name is checked before it becomes part of a path; this also turns away the empty name of
    // the default skin.
    if (!IsSafeSkinName(SkinName)) return "";
    std::string Folder = std::string(StartPath) + "skins/" + SkinName + "/";
    if (PlayerPath[0] != '\0') {
        const std::string Players = std::string(PlayerPath) + "skins/" + SkinName + "/";
        struct stat Status;
        // The folder is chosen once, before File is looked for. A file missing from the player's
        // folder gives "", even when the program's skin of that name has it.
        if (stat(Players.c_str(), &Status) == 0 && S_ISDIR(Status.st_mode)) Folder = Players;
    }
    const std::string Path = Folder + File;
    return IsRegularFile(Path.c_str()) ? Path : "";
}

std::string DefaultSkinFile(const char* StartPath, const char* File) {
    return std::string(StartPath) + "graphics/" + File;
}

void SetMagentaKey(SDL_Surface* Surface) {
    // The key is a pixel value in the surface's own format, so it is worked out per surface: with
    // 5-6-5 bits magenta becomes 0xF81F.
    SDL_SetColorKey(Surface, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                    SDL_MapRGB(Surface->format, 255, 0, 255));
}

void DrawSkinBanner(SDL_Surface* Surface, TTF_Font* Font, const char* SkinName,
                    const SkinBannerBoxes& Boxes) {
    const std::string Text = std::string("Please Wait Loading Skin:\n") +
                             (SkinName[0] != '\0' ? SkinName : "Default Skin");
    // The white box goes first; the black one over it leaves a white edge, 2 pixels wide at the
    // top and left.
    boxRGBA(Surface, 0, 0, static_cast<Sint16>(Boxes.Right), static_cast<Sint16>(Boxes.Bottom), 255,
            255, 255, 200);
    boxRGBA(Surface, 2, 2, static_cast<Sint16>(Boxes.InnerRight),
            static_cast<Sint16>(Boxes.InnerBottom), 0, 0, 0, 200);
    const SDL_Color White = {255, 255, 255, 0};
    WriteTextAt(Surface, Font, Text.c_str(), 10, 0, White);
}
