// Watches points of the X display for an end-to-end script and signals a
// program the moment they all show given colours, for a screen that stands
// too short a time to catch between screenshots.
// Usage: xwatch SECONDS PID SIGNAL X,Y,R,G,B... (colours within 24 per
// channel; a 16-bit display rounds). Exits 0 once it signalled, 1 when the
// time ran out or PID ended first, 2 on bad arguments or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Point {
    int X, Y, R, G, B;
};

bool Near(int A, int B) {
    return A - B <= 24 && B - A <= 24;
}

double Now() {
    timespec T;
    clock_gettime(CLOCK_MONOTONIC, &T);
    return T.tv_sec + T.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: xwatch SECONDS PID SIGNAL X,Y,R,G,B...\n");
        return 2;
    }
    const double Seconds = std::atof(argv[1]);
    const pid_t Pid = static_cast<pid_t>(std::atol(argv[2]));
    const int Signal = std::atoi(argv[3]);
    std::vector<Point> Points;
    int MinX = 1 << 30, MinY = 1 << 30, MaxX = -1, MaxY = -1;
    for (int I = 4; I < argc; I++) {
        Point P;
        if (std::sscanf(argv[I], "%d,%d,%d,%d,%d", &P.X, &P.Y, &P.R, &P.G, &P.B) != 5) return 2;
        Points.push_back(P);
        if (P.X < MinX) MinX = P.X;
        if (P.Y < MinY) MinY = P.Y;
        if (P.X > MaxX) MaxX = P.X;
        if (P.Y > MaxY) MaxY = P.Y;
    }
    Display* D = XOpenDisplay(nullptr);
    if (D == nullptr) return 2;
    const Window Root = DefaultRootWindow(D);
    const double End = Now() + Seconds;
    while (Now() < End) {
        if (kill(Pid, 0) != 0) break;
        XImage* Image =
            XGetImage(D, Root, MinX, MinY, MaxX - MinX + 1, MaxY - MinY + 1, AllPlanes, ZPixmap);
        bool All = Image != nullptr;
        for (const Point& P : Points) {
            if (!All) break;
            const unsigned long Pixel = XGetPixel(Image, P.X - MinX, P.Y - MinY);
            // The channels by the image's masks, scaled to 0-255.
            const unsigned long Masks[3] = {Image->red_mask, Image->green_mask, Image->blue_mask};
            const int Want[3] = {P.R, P.G, P.B};
            for (int C = 0; C < 3 && All; C++) {
                unsigned long M = Masks[C];
                int Shift = 0;
                while (M != 0 && (M & 1) == 0) {
                    M >>= 1;
                    Shift++;
                }
                const int Value = M != 0 ? static_cast<int>(((Pixel >> Shift) & M) * 255 / M) : 0;
                All = Near(Value, Want[C]);
            }
        }
        if (Image != nullptr) XDestroyImage(Image);
        if (All) {
            kill(Pid, Signal);
            std::printf("seen\n");
            XCloseDisplay(D);
            return 0;
        }
        const timespec Pause = {0, 5 * 1000 * 1000};
        nanosleep(&Pause, nullptr);
    }
    XCloseDisplay(D);
    return 1;
}
