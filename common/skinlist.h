// The skins both games keep: the folders below skins/, the safe skin name,
// finding a name in the list, stepping from one skin to the next, where a
// skin's file is found, its pictures loaded as one set, and the banner shown
// while a skin loads.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "files.h"

// True when Name may name a skin folder: not empty, not "." or "..", and
// without '/' or '\\', so that a look-up with it stays inside skins/.
bool IsSafeSkinName(const char* Name);

// Fills Names with the folders below StartPath + "skins" in directory order,
// then those below PlayerPath + "skins" (the player's own, when PlayerPath is
// not empty) that are not listed yet: a name in both is listed once. Hidden
// ones and names longer than MaxNameLength are left out, and at most Max are
// taken. Answers how many.
template <std::size_t Max, std::size_t Length>
int ScanSkinFolders(const char* StartPath, char (&Names)[Max][Length], std::size_t MaxNameLength,
                    const char* PlayerPath = "") {
    int Count = 0;
    auto Take = [&](const char* Name, const std::string&) {
        const std::size_t NameLength = std::strlen(Name);
        if (Count >= static_cast<int>(Max) || NameLength > MaxNameLength || NameLength >= Length)
            return;
        for (int I = 0; I < Count; I++)
            if (std::strcmp(Names[I], Name) == 0) return;
        std::memcpy(Names[Count], Name, NameLength + 1);
        Count++;
    };
    ScanFolder(std::string(StartPath) + "skins", FolderEntries::Folders, Take);
    if (PlayerPath[0] != '\0')
        ScanFolder(std::string(PlayerPath) + "skins", FolderEntries::Folders, Take);
    return Count;
}

// The place of Name among the first Count entries of Names, or -1.
template <std::size_t Max, std::size_t Length>
int FindSkin(const char (&Names)[Max][Length], int Count, const char* Name) {
    for (int I = 0; I < Count && I < static_cast<int>(Max); I++)
        if (std::strcmp(Names[I], Name) == 0) return I;
    return -1;
}

// The skin after (Direction +1) or before (-1) Selected in a list of Count,
// where -1 is the default skin: -1, 0, ..., Count - 1, then -1 again.
int StepSkin(int Selected, int Count, int Direction);

// The skin's own copy of File: <folder> + File when SkinName is safe and that
// is a regular file, else "" (the default skin, an empty SkinName, has no
// folder of its own). The folder is the player's PlayerPath + "skins/" +
// SkinName + "/" when that is a folder (the player's skin of a name is the
// whole skin), else StartPath + "skins/" + SkinName + "/".
std::string SkinCopyOf(const char* StartPath, const char* SkinName, const char* File,
                       const char* PlayerPath = "");

// The default skin's File: StartPath + "graphics/" + File.
std::string DefaultSkinFile(const char* StartPath, const char* File);

// Makes magenta (255, 0, 255) see-through on Surface (colour key, RLE).
void SetMagentaKey(SDL_Surface* Surface);

// Loads a skin's pictures as one set: Load(Entry) for every entry of Table
// (each with the surface pointer Global it fills). Only when all have loaded
// are the old pictures freed and the new ones put in their places; at the
// first that does not load, Failed(Entry) is called, what was loaded is freed
// again, the old pictures stay and the answer is false.
template <typename Entry, std::size_t N>
bool ReplacePictures(const Entry (&Table)[N], SDL_Surface* (*Load)(const Entry&),
                     void (*Failed)(const Entry&)) {
    SDL_Surface* Loaded[N] = {};
    for (std::size_t I = 0; I < N; I++) {
        Loaded[I] = Load(Table[I]);
        if (Loaded[I] != nullptr) continue;
        Failed(Table[I]);
        for (std::size_t J = 0; J < I; J++) SDL_FreeSurface(Loaded[J]);
        return false;
    }
    for (std::size_t I = 0; I < N; I++) {
        if (*Table[I].Global != nullptr) SDL_FreeSurface(*Table[I].Global);
        *Table[I].Global = Loaded[I];
    }
    return true;
}

// Frees every picture of Table that is loaded and clears its pointer.
template <typename Entry, std::size_t N>
void FreePictures(const Entry (&Table)[N]) {
    for (const Entry& E : Table) {
        if (*E.Global != nullptr) SDL_FreeSurface(*E.Global);
        *E.Global = nullptr;
    }
}

// Where the banner's two boxes end (both start at the top left, the inner
// one 2 pixels in): bounds included.
struct SkinBannerBoxes {
    int Right, Bottom;
    int InnerRight, InnerBottom;
};

// Draws the banner that shows while a skin loads onto Surface: a white box,
// a black one inside it (both alpha 200) and in white, in Font at (10, 0),
// "Please Wait Loading Skin:" over SkinName, or "Default Skin" when SkinName
// is empty. The caller presents it.
void DrawSkinBanner(SDL_Surface* Surface, TTF_Font* Font, const char* SkinName,
                    const SkinBannerBoxes& Boxes);
