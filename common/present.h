// How a drawn frame reaches the display, the same for both games. The
// screens draw the whole picture (Tumbla's 800x480 screen, Quadrel's 800x480
// frame) into the surface OpenPresentedScreen gives; each present compares
// it with what the display shows and hands SDL only the rectangles that
// changed, nothing when none did. Where the display is larger the picture is
// shown a whole number of times as large (each pixel a square of pixels), so
// the screens never know the factor; mouse positions are mapped back.
#pragma once

#include <SDL.h>

#include <string>

constexpr int MaxScale = 4;

// The player's scale for a window, kept in the settings file as "Scale=N"
// (1-MaxScale, 0 the largest that fits the desktop).
extern int ScaleSetting;
// The settings file's line for it: "Scale=N\n", or nothing at scale 1 (the
// scale of a file without the line).
std::string ScaleLine();

struct SPresentMode {
    int Width = 800, Height = 480;          // the picture the screens draw
    int WindowWidth = 0, WindowHeight = 0;  // the part of it a window shows (0: all of it)
    bool FullScreen = false;
    int Scale = 1;       // in a window: 1-MaxScale, 0 the largest that fits the desktop
    bool Fixed = false;  // the handheld: the picture's own size, full screen, never scaled
    const char* Caption = "";
    bool NameWindow = false;
};

// The largest whole number (1-MaxScale) by which Width x Height fits a
// desktop of DesktopWidth x DesktopHeight; 1 when nothing larger fits or the
// desktop is not known (0).
int FitScale(int Width, int Height, int DesktopWidth, int DesktopHeight);

// Opens the video mode for Mode (16 bits, with OpenScreen's lines) and
// answers the surface the screens draw into, or null. In a window the
// window is the shown part times the scale; full screen takes the whole
// desktop when the picture fits it at least twice, centred on black, and
// else the picture's own size. At scale 1 showing all of the picture, the
// surface is the display's own.
SDL_Surface* OpenPresentedScreen(const SPresentMode& Mode);
// Frees what OpenPresentedScreen made (the display itself goes with SDL_Quit).
void ClosePresentedScreen();

// Where the part a window shows starts in the picture (Quadrel's logical
// screen); a new place is shown whole at the next present.
void SetShownPart(int X, int Y);

// Ends the drawing of a frame: the rectangles that differ from what the
// display shows are copied (scaled) to it and handed to SDL in one call.
void PresentChanges();
// Sends all of Region of the picture, and nothing outside it (a transition
// shows the new frame there while the rest keeps the old one).
void PresentRegion(const SDL_Rect& Region);

// Asked before drawing a frame whose whole look Key names: true when the
// picture holds the frame of Key already and it has been presented; the
// screen then draws nothing and the present sends nothing. False (and Key
// noted) otherwise. A frame drawn without asking makes the next ask false.
bool FrameUnchanged(const std::string& Key);
// True from a FrameUnchanged that answered true to the present after it.
bool FrameSkipped();

// Told while a frame is drawn that Area is a part where it may differ from
// the frame presented before: the next present compares only the parts so
// told (a frame that tells nothing is compared whole). Whatever changed
// outside them does not reach the display.
void ChangedOnly(const SDL_Rect& Area);
// True when the picture holds just what the screens drew for the frame
// presented last (no change notice of the present layer's lies on it) and
// the presents compare what changed: a screen may then draw only what
// changes over that frame.
bool PictureAsDrawn();
// Every kept frame key is forgotten (a new skin, a new font).
void ForgetPresentedFrame();

// The picture position of display position (X, Y), kept on the picture.
void DisplayToPicture(int& X, int& Y);
// SDL_PollEvent with mouse positions mapped to the picture.
int PollScreenEvent(SDL_Event* Event);

int PresentScale();
SDL_Surface* PresentDisplay();
// What the present layer has put on the display, at the picture's size.
SDL_Surface* PresentedPicture();

// The old way, for comparing: FrameUnchanged never answers true and each
// present sends the whole picture (or the whole region).
void SetPresentEverything(bool On);
// Rectangles and pixels (of the picture) sent by the presents so far.
struct SPresentStats {
    long Presents, Rects, Pixels;
};
SPresentStats GetPresentStats();
