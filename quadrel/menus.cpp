// Quadrel's picture menus and the screens made of them: the title menu, the
// game-type menu and the credits over the title picture.
#include "menus.h"

#include <SDL_mixer.h>

#include <string>

#include "blend.h"
#include "functions.h"
#include "globals.h"
#include "keyshelp.h"
#include "quadrel.h"
#include "resources.h"
#include "screens.h"

namespace {

// Runs three screens, each a loop that lasts while GameState names it: the music, then the waiting
// events, then one frame. On the two menus an event goes first to the key help and then to the
// menu. A choice changes GameState, which ends the loop once the current frame is done. The
// picture is built in a surface of the screen's own and faded in over Buffer, or drawn straight
// into Buffer where there is no such surface. A finished picture that would only repeat the last
// one is not drawn again.
enum MainItems { MIPlay = 1, MIHighScores = 2, MICredits = 3, MIQuit = 4 };

// Hit rectangles as {Left, Right, Top, Bottom}.
const SMenuItem MainItemTable[] = {
    {MIPlay, &IMGPlay1, &IMGPlay2, 196, 146, {196, 442, 146, 209}},
    {MIHighScores, &IMGHighScores1, &IMGHighScores2, 196, 210, {196, 442, 210, 273}},
    {MICredits, &IMGCredits1, &IMGCredits2, 196, 274, {196, 442, 274, 337}},
    {MIQuit, &IMGQuit1, &IMGQuit2, 196, 338, {196, 442, 338, 401}},
};

// The game-type items are the TimerKinds' numbers.
constexpr int MIFixed = int(TimerKind::Fixed), MIRelative = int(TimerKind::Relative);
// The first item ends at row 301 and the second begins at 302, because the bounds belong to the
// rectangles; a shared row would lie in both items.
const SMenuItem GameTypeItemTable[] = {
    {MIFixed, &IMGFixedTimer1, &IMGFixedTimer2, 136, 228, {136, 552, 228, 301}},
    {MIRelative, &IMGRelativeTimer1, &IMGRelativeTimer2, 136, 302, {136, 552, 302, 375}},
};

// How long LeaveProgram waits once it has started the goodbye.
constexpr Uint32 GoodbyeMs = 750;

// This text is only shown and decides nothing: a key changed in TitleScreen's switch has to be
// changed here too.
const char TitleKeys[] =
    "Keys of the title:\n"
    "Up and Down   choose\n"
    "Return or a tap   take it\n"
    "Escape   leave the program\n"
    "+ and -   louder and softer\n"
    "l   next skin\n"
    "F1 or ?   show or hide these keys";

const char GameTypeKeys[] =
    "Keys of the game types:\n"
    "Up and Down   choose the timer\n"
    "Return or a tap   play with it\n"
    "Escape   back to the title\n"
    "+ and -   louder and softer\n"
    "l   next skin\n"
    "F1 or ?   show or hide these keys";

// Moves the display point into Buffer coordinates, then turns the table index into the item's
// number. With Buffer at (100, 50), a release at (300, 300) becomes (200, 250), hits entry 1 of
// MainItemTable and gives 2, MIHighScores.
template <std::size_t N>
int HitItem(const SMenuItem (&Items)[N], int X, int Y, int OffsetX, int OffsetY) {
    const int Hit = HitTest(Items, &SMenuItem::Hit, X - OffsetX, Y - OffsetY);
    // A miss has to be -1 and not 0, since 0 is a value that CGameTypeMenu's Selection takes.
    return Hit < 0 ? -1 : Items[Hit].Item;
}

template <std::size_t N>
void DrawItems(const SMenuItem (&Items)[N], int Selection, SDL_Surface* Surface) {
    // The tables hold the addresses of the global picture pointers, which are followed anew at
    // each draw, so a picture loaded or exchanged after the tables were set up is the one drawn.
    for (const SMenuItem& I : Items)
        BlitAt(I.Item == Selection ? *I.Highlighted : *I.Normal, Surface, I.X, I.Y);
}

// The screen's picture, faded in over what Buffer shows, and the frame. A
// screen without a surface of its own has drawn into Buffer, unfaded.
void ShowFrame(SDL_Surface* Surface, int& Alpha) {
    // Without a surface Alpha keeps the 0 it started with, so StillFrame never holds and the
    // screen is drawn again on each pass.
    if (Surface != nullptr) {
        FadeIn(Surface, Alpha);
        BlendSurface(Surface, nullptr, Buffer, nullptr, static_cast<Uint8>(Alpha));
    }
    PresentFrame();
}

// A menu that has faded in and shows what it showed last draws nothing.
bool StillFrame(int Alpha, const std::string& Key) {
    // Alpha is tested first because during the fade the picture changes while Key stays the same.
    return Alpha == 255 && FrameUnchanged(Key);
}

// Has to agree with ShowFrame, which takes a null Surface to mean that the picture is already in
// Buffer.
SDL_Surface* DrawTarget(SDL_Surface* Surface) {
    return Surface != nullptr ? Surface : Buffer;
}

// Null means that the screen drew into Buffer, which it does not own and must not free.
void FreeScreenSurface(SDL_Surface* Surface) {
    if (Surface != nullptr) SDL_FreeSurface(Surface);
}

// Quit or Escape on the title: the music stops and the goodbye is heard.
void LeaveProgram() {
    GameState = GSQuit;
    Mix_HaltMusic();
    PlayEffect(SND_Goodbye);
    // The effect has only been started, so the wait gives it time to be heard before TitleScreen
    // returns.
    PauseFor(GoodbyeMs);
}

void ChooseMainItem(int Item) {
    switch (Item) {
        case MIPlay:
            PlayEffect(SND_Select);
            SetGameState(GSGameTypeMenu);
            break;
        case MIHighScores:
            PlayEffect(SND_Select);
            SetGameState(GSHighScores);
            break;
        case MICredits:
            PlayEffect(SND_Select);
            SetGameState(GSCredits);
            break;
        case MIQuit:
            LeaveProgram();
            break;
        default:
            break;
    }
}

}  // namespace

CMainMenu::CMainMenu() : Selection(MIPlay) {}
CMainMenu::~CMainMenu() {}

void CMainMenu::NextItem() {
    // From 4 the choice goes to 1. Comparing with >= also brings a Selection beyond the last item
    // back into the range.
    Selection = Selection >= MIQuit ? MIPlay : Selection + 1;
    PlayEffect(SND_Menu);
}

void CMainMenu::PreviousItem() {
    Selection = Selection <= MIPlay ? MIQuit : Selection - 1;
    PlayEffect(SND_Menu);
}

int CMainMenu::GetMouseSelection(int X, int Y, int OffsetX, int OffsetY) const {
    return HitItem(MainItemTable, X, Y, OffsetX, OffsetY);
}

void CMainMenu::Draw(SDL_Surface* Surface) const {
    // The surface is kept from frame to frame; drawing the background first wipes out the old
    // highlight and a key box that has since been hidden.
    BlitAt(IMGTitleScreen, Surface, 0, 0);
    DrawItems(MainItemTable, Selection, Surface);
}

CGameTypeMenu::CGameTypeMenu() : Selection(MIFixed) {}
CGameTypeMenu::~CGameTypeMenu() {}

void CGameTypeMenu::NextItem() {
    // The literals 0 and 1 stand for the two TimerKinds, so a third kind or other numbers would
    // need a change here and in PreviousItem.
    Selection = Selection == 0 ? 1 : 0;
    PlayEffect(SND_Menu);
}

void CGameTypeMenu::PreviousItem() {
    Selection = Selection == 0 ? 1 : 0;
    PlayEffect(SND_Menu);
}

int CGameTypeMenu::GetMouseSelection(int X, int Y, int OffsetX, int OffsetY) const {
    return HitItem(GameTypeItemTable, X, Y, OffsetX, OffsetY);
}

void CGameTypeMenu::Draw(SDL_Surface* Surface) const {
    BlitAt(IMGTitleScreen, Surface, 0, 0);
    BlitAt(IMGSelectGame, Surface, 136, 154);
    DrawItems(GameTypeItemTable, Selection, Surface);
}

void TitleScreen() {
    // Each visit to the title puts the timer back to Fixed; the choice in GameTypeMenu then
    // replaces it.
    GameType = TimerKind::Fixed;
    SDL_Surface* Surface = MakeScreenSurface();
    // The menu lives for one visit, so the title opens with Play highlighted each time.
    CMainMenu* Menu = new CMainMenu();
    int Alpha = 0;
    CKeysHelp Keys(TitleKeys);
    while (GameState == GSTitleScreen) {
        PlayTitleMusic();
        SDL_Event Event;
        while (PollScreenEvent(&Event)) {
            // Tested before the state check and before the key help, so a quit counts even after a
            // choice made in the same frame, and overrides it.
            if (Event.type == SDL_QUIT) GameState = GSQuit;
            // Once a choice is made, the rest of the frame's input is dropped.
            if (GameState != GSTitleScreen || Keys.Take(Event)) continue;
            if (Event.type == SDL_MOUSEBUTTONUP) {
                const int Item = Menu->GetMouseSelection(Event.button.x, Event.button.y,
                                                         StartScreenX, StartScreenY);
                if (Item != -1) ChooseMainItem(Item);
            } else if (Event.type == SDL_KEYDOWN) {
                switch (Event.key.keysym.sym) {
                    case SDLK_UP:
                        Menu->PreviousItem();
                        break;
                    case SDLK_DOWN:
                        Menu->NextItem();
                        break;
                    case SDLK_RETURN:
                        ChooseMainItem(Menu->Selection);
                        break;
                    case SDLK_ESCAPE:
                        LeaveProgram();
                        break;
                    default:
                        SharedKey(Event.key.keysym.sym);
                        break;
                }
            }
        }
        // The key must name whatever can change the finished picture, here the selection and the
        // key box; a change left out of it could stay undrawn.
        if (StillFrame(Alpha, "title|" + std::to_string(Menu->Selection) +
                                  (Keys.Shown() ? "|keys" : ""))) {
            // A pass that draws nothing still presents, as ShowFrame does at the end of the
            // others.
            PresentFrame();
            continue;
        }
        Menu->Draw(DrawTarget(Surface));
        Keys.Draw(DrawTarget(Surface));
        ShowFrame(Surface, Alpha);
    }
    delete Menu;
    FreeScreenSurface(Surface);
}

void GameTypeMenu() {
    SDL_Surface* Surface = MakeScreenSurface();
    CGameTypeMenu* Menu = new CGameTypeMenu();
    int Alpha = 0;
    CKeysHelp Keys(GameTypeKeys);
    // The items carry the TimerKinds' numbers, so the cast gives the timer directly. GameType is
    // set before the state changes, so the chosen timer is in place when the next state begins.
    auto Choose = [](int Item) {
        PlayEffect(SND_Select);
        GameType = static_cast<TimerKind>(Item);
        SetGameState(GSReadyGo);
    };
    while (GameState == GSGameTypeMenu) {
        PlayTitleMusic();
        SDL_Event Event;
        while (PollScreenEvent(&Event)) {
            if (Event.type == SDL_QUIT) GameState = GSQuit;
            if (GameState != GSGameTypeMenu || Keys.Take(Event)) continue;
            if (Event.type == SDL_MOUSEBUTTONUP) {
                const int Item = Menu->GetMouseSelection(Event.button.x, Event.button.y,
                                                         StartScreenX, StartScreenY);
                if (Item != -1) Choose(Item);
            } else if (Event.type == SDL_KEYDOWN) {
                switch (Event.key.keysym.sym) {
                    // With two items both methods toggle, so Up and Down have the same effect.
                    case SDLK_UP:
                        Menu->NextItem();
                        break;
                    case SDLK_DOWN:
                        Menu->PreviousItem();
                        break;
                    case SDLK_RETURN:
                        Choose(Menu->Selection);
                        break;
                    case SDLK_ESCAPE:
                        SetGameState(GSTitleScreen);
                        break;
                    default:
                        SharedKey(Event.key.keysym.sym);
                        break;
                }
            }
        }
        if (StillFrame(Alpha, "gametype|" + std::to_string(Menu->Selection) +
                                  (Keys.Shown() ? "|keys" : ""))) {
            PresentFrame();
            continue;
        }
        Menu->Draw(DrawTarget(Surface));
        Keys.Draw(DrawTarget(Surface));
        ShowFrame(Surface, Alpha);
    }
    delete Menu;
    FreeScreenSurface(Surface);
}

void Credits() {
    SDL_Surface* Surface = MakeScreenSurface();
    int Alpha = 0;
    while (GameState == GSCredits) {
        PlayTitleMusic();
        SDL_Event Event;
        while (PollScreenEvent(&Event)) {
            if (Event.type == SDL_QUIT) GameState = GSQuit;
            if (GameState != GSCredits) continue;
            if (Event.type == SDL_MOUSEBUTTONUP) SetGameState(GSTitleScreen);
            // SharedKey is called for key presses only, and a key it reports as taken leaves the
            // credits open; another key returns to the title.
            if (Event.type == SDL_KEYDOWN && !SharedKey(Event.key.keysym.sym))
                SetGameState(GSTitleScreen);
        }
        if (StillFrame(Alpha, "credits")) {
            PresentFrame();
            continue;
        }
        BlitAt(IMGTitleScreen, DrawTarget(Surface), 0, 0);
        BlitAt(IMGCredits, DrawTarget(Surface), 96, 152);
        ShowFrame(Surface, Alpha);
    }
    FreeScreenSurface(Surface);
}
