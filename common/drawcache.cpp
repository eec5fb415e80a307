// The kept text lines: a map from (font, colour, text) to the rendered line,
// the least recently drawn dropped first once the cache is full. The kept
// pictures: one copy of the screen each, with the key it was drawn for.
#include "drawcache.h"

#include <algorithm>
#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

#include "blend.h"
#include "present.h"

namespace {

// Enough for every line of a screen several times over; a clock or a score
// that changes every frame only ever pushes out lines nobody drew lately.
constexpr std::size_t MaxLines = 256;
constexpr std::size_t MaxPixels = 2 * 1024 * 1024;  // 8 MB at 32 bits

struct LineKey {
    const TTF_Font* Font;
    int Style;  // a font whose style or size changed renders anew
    int Height;
    Uint32 Color;
    std::string Text;
    bool operator==(const LineKey& Other) const {
        return Font == Other.Font && Style == Other.Style && Height == Other.Height &&
               Color == Other.Color && Text == Other.Text;
    }
};

struct LineKeyHash {
    std::size_t operator()(const LineKey& Key) const {
        std::size_t H = std::hash<std::string>()(Key.Text);
        H ^= std::hash<const void*>()(Key.Font) + 0x9e3779b97f4a7c15ULL + (H << 6) + (H >> 2);
        H ^= (static_cast<std::size_t>(Key.Color) << 16) ^ static_cast<std::size_t>(Key.Height) ^
             (static_cast<std::size_t>(Key.Style) << 8);
        return H;
    }
};

struct Line {
    LineKey Key;
    SDL_Surface* Surface;
};

class TextCache {
public:
    SDL_Surface* Get(TTF_Font* Font, const char* Text, SDL_Color Color) {
        LineKey Key{
            Font, TTF_GetFontStyle(Font), TTF_FontHeight(Font),
            static_cast<Uint32>(Color.r) << 16 | static_cast<Uint32>(Color.g) << 8 | Color.b, Text};
        auto Found = Index_.find(Key);
        if (Found != Index_.end()) {
            // Most recently drawn to the front.
            Lines_.splice(Lines_.begin(), Lines_, Found->second);
            return Found->second->Surface;
        }
        SDL_Surface* Rendered = Render(Font, Text, Color);
        if (Rendered == nullptr) return nullptr;
        Pixels_ += Area(Rendered);
        Lines_.push_front(Line{std::move(Key), Rendered});
        Index_.emplace(Lines_.front().Key, Lines_.begin());
        // The new line itself always stays: the caller is about to draw it.
        while (Lines_.size() > 1 && (Lines_.size() > MaxLines || Pixels_ > MaxPixels)) DropOldest();
        return Rendered;
    }

    void Clear() {
        for (Line& L : Lines_) SDL_FreeSurface(L.Surface);
        Lines_.clear();
        Index_.clear();
        Pixels_ = 0;
    }

    TextCacheStats Stats() const { return {Lines_.size(), Pixels_, Renders_}; }

private:
    static std::size_t Area(const SDL_Surface* S) {
        return static_cast<std::size_t>(S->w) * static_cast<std::size_t>(S->h);
    }

    static bool InDisplayAlphaFormat(const SDL_Surface* Line) {
        const SDL_PixelFormat* V = SDL_GetVideoSurface()->format;
        const SDL_PixelFormat* F = Line->format;
        return V->BytesPerPixel == 2 && V->Rmask == 0xf800 && V->Gmask == 0x07e0 &&
               V->Bmask == 0x001f && F->BitsPerPixel == 32 && F->Rmask == 0xff0000 &&
               F->Gmask == 0xff00 && F->Bmask == 0xff && F->Amask == 0xff000000 &&
               (Line->flags & SDL_SRCALPHA) != 0;
    }

    SDL_Surface* Render(TTF_Font* Font, const char* Text, SDL_Color Color) {
        SDL_Surface* Rendered = TTF_RenderText_Blended(Font, Text, Color);
        if (Rendered == nullptr) return nullptr;
        Renders_++;
        // The same pixels and alpha in the layout the display blits fastest.
        // Without a video mode there is no display format: the line stays as
        // rendered; on a 5-6-5 display with red at the top the line is
        // rendered in that layout already (8-8-8-8, red under the alpha), and
        // the conversion would only copy it.
        if (SDL_GetVideoSurface() != nullptr && !InDisplayAlphaFormat(Rendered)) {
            if (SDL_Surface* Converted = SDL_DisplayFormatAlpha(Rendered)) {
                SDL_FreeSurface(Rendered);
                Rendered = Converted;
            }
        }
        return Rendered;
    }

    void DropOldest() {
        Line& Oldest = Lines_.back();
        Pixels_ -= Area(Oldest.Surface);
        SDL_FreeSurface(Oldest.Surface);
        Index_.erase(Oldest.Key);
        Lines_.pop_back();
    }

    std::list<Line> Lines_;
    std::unordered_map<LineKey, std::list<Line>::iterator, LineKeyHash> Index_;
    std::size_t Pixels_ = 0;
    std::size_t Renders_ = 0;
};

// Never destroyed: at exit the video system may be gone already, and the
// games clear the cache themselves when they close their fonts.
TextCache& Cache() {
    static TextCache* TheCache = new TextCache;
    return *TheCache;
}

// Every live kept picture, so that one call can drop them all.
std::vector<CKeptPicture*>& KeptPictures() {
    static std::vector<CKeptPicture*>* Pictures = new std::vector<CKeptPicture*>;
    return *Pictures;
}

bool SameSize(const SDL_Surface* A, const SDL_Surface* B) {
    return A->w == B->w && A->h == B->h && A->format->BitsPerPixel == B->format->BitsPerPixel &&
           A->format->Rmask == B->format->Rmask && A->format->Gmask == B->format->Gmask &&
           A->format->Bmask == B->format->Bmask;
}

}  // namespace

CKeptPicture::CKeptPicture() {
    KeptPictures().push_back(this);
}

CKeptPicture::~CKeptPicture() {
    auto& All = KeptPictures();
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    Drop();
}

bool CKeptPicture::Draw(SDL_Surface* Surface, const std::string& Key) {
    if (Picture_ == nullptr || Surface == nullptr || Key != Key_ || !SameSize(Picture_, Surface))
        return false;
    BlitSurface(Picture_, nullptr, Surface, nullptr);
    return true;
}

bool CKeptPicture::DrawPart(SDL_Surface* Surface, const std::string& Key, const SDL_Rect& Area) {
    if (Picture_ == nullptr || Surface == nullptr || Key != Key_ || !SameSize(Picture_, Surface))
        return false;
    SDL_Rect To = Area;
    BlitSurface(Picture_, &Area, Surface, &To);
    return true;
}

void CKeptPicture::Keep(SDL_Surface* Surface, const std::string& Key) {
    if (Surface == nullptr) return;
    if (Picture_ == nullptr || !SameSize(Picture_, Surface)) {
        Drop();
        // A plain copy in the surface's own format: no key, no alpha, so the
        // blit back gives the very same pixels.
        const SDL_PixelFormat* F = Surface->format;
        Picture_ = SDL_CreateRGBSurface(SDL_SWSURFACE, Surface->w, Surface->h, F->BitsPerPixel,
                                        F->Rmask, F->Gmask, F->Bmask, 0);
        if (Picture_ == nullptr) return;
    }
    BlitSurface(Surface, nullptr, Picture_, nullptr);
    Key_ = Key;
}

void CKeptPicture::Drop() {
    if (Picture_ != nullptr) SDL_FreeSurface(Picture_);
    Picture_ = nullptr;
    Key_.clear();
}

SDL_Surface* CachedTextLine(TTF_Font* Font, const char* Text, SDL_Color Color) {
    if (Font == nullptr || Text == nullptr || Text[0] == '\0') return nullptr;
    return Cache().Get(Font, Text, Color);
}

void DropKeptDrawings() {
    Cache().Clear();
    for (CKeptPicture* Picture : KeptPictures()) Picture->Drop();
    ForgetPresentedFrame();
}

TextCacheStats GetTextCacheStats() {
    return Cache().Stats();
}
