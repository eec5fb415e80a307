// The solver. A tilt on the game's board always ends with every movable
// block pushed as far as it goes between walls and edges, so a slide is a
// compaction of each line; the frame-by-frame play of the level tool's
// reference agrees (see its tests). Here a slide moves every block that has
// a free cell ahead one cell at a time, all at once, on bit planes.
//
// The search is breadth-first, so the first win it meets takes the fewest
// tilts. Each board is stored once, as its code in a store of fixed-size
// chunks, and found again through an open-addressing table of 4-byte slots
// that hold the top bits of the board's hash beside its index: one hash per
// board, and the stored code is read only when those bits match. The boards
// of one depth are the store's entries between two indexes, so no list of
// them is kept, and the boards of the last depth are only tested for a win.
// A large store lies in big pages, since its table is read all over. The
// search can stop between two boards and go on later, so that the game can
// spread a hint over frames.
#include "solver.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

// ---------------------------------------------------------------------------
// The board code.

// The steps of a tilt are built into the tilt itself, so that the planes stay
// in registers from the first slide to the last.
#define SOLVER_INLINE inline __attribute__((always_inline))

namespace {

// A set of cells: rows 0-5 in bits 0-59 of Lo, rows 6-11 in those of Hi,
// ten bits a row, column 0 lowest. A row never spans two words.
constexpr std::uint64_t RowBits = (std::uint64_t{1} << 60) - 1;
constexpr std::uint64_t Column0 = 0x0004010040100401ull;  // bits 0, 10, ..., 50
constexpr std::uint64_t Column9 = Column0 << 9;

int WordOf(int Cell) {
    return Cell / (6 * NrOfCols);
}
std::uint64_t BitOf(int Cell) {
    return std::uint64_t{1} << (Cell % (6 * NrOfCols));
}
bool Holds(CellSet A, int Cell) {
    return ((WordOf(Cell) ? A.Hi : A.Lo) & BitOf(Cell)) != 0;
}

inline CellSet operator&(CellSet A, CellSet B) {
    return {A.Lo & B.Lo, A.Hi & B.Hi};
}
inline CellSet operator|(CellSet A, CellSet B) {
    return {A.Lo | B.Lo, A.Hi | B.Hi};
}
inline CellSet operator^(CellSet A, CellSet B) {
    return {A.Lo ^ B.Lo, A.Hi ^ B.Hi};
}
inline CellSet Without(CellSet A, CellSet B) {
    return {A.Lo & ~B.Lo, A.Hi & ~B.Hi};
}
inline bool Any(CellSet A) {
    return (A.Lo | A.Hi) != 0;
}

// Every cell of A moved one cell towards Direction; what leaves the board goes.
inline CellSet Shift(CellSet A, int Direction) {
    switch (Direction) {
        case MUp:
            return {(A.Lo >> NrOfCols) | ((A.Hi & 0x3FF) << 50), A.Hi >> NrOfCols};
        case MDown:
            return {(A.Lo << NrOfCols) & RowBits, ((A.Hi << NrOfCols) | (A.Lo >> 50)) & RowBits};
        case MLeft:
            return {(A.Lo >> 1) & ~Column9, (A.Hi >> 1) & ~Column9};
        default:  // MRight
            return {(A.Lo << 1) & ~Column0 & RowBits, (A.Hi << 1) & ~Column0 & RowBits};
    }
}

}  // namespace

CBoardCode::CBoardCode(const CellBytes& Start) {
    NumberOf.fill(256);
    NumberOf[0] = 0;
    bool Present[256] = {};
    Open = {RowBits, RowBits};
    for (int Cell = 0; Cell < MaxParts; Cell++) {
        if (Start[Cell] == IDWall)
            Open = Without(Open, WordOf(Cell) ? CellSet{0, BitOf(Cell)} : CellSet{BitOf(Cell), 0});
        else
            Present[Start[Cell]] = true;
    }
    int Count = 0;
    for (int Type = 1; Type < 256; Type++) {
        if (!Present[Type]) continue;
        Count++;
        NumberOf[Type] = static_cast<std::uint16_t>(Count);
        TypeOf[Count] = static_cast<unsigned char>(Type);
        if (Type == IDBox4) StoneNumber = Count;
        if (IsColour(Type)) ColourNumbers.push_back(Count);
    }
    while ((1 << Planes) <= Count) Planes++;
}

bool CBoardCode::Encode(const CellBytes& Board, Code* Out) const {
    Out->fill(0);
    for (int Cell = 0; Cell < MaxParts; Cell++) {
        const bool Wall = !Holds(Open, Cell);
        if (Wall != (Board[Cell] == IDWall)) return false;
        if (Wall) continue;
        const unsigned Number = NumberOf[Board[Cell]];
        if (Number > 255) return false;
        for (int Plane = 0; Plane < Planes; Plane++)
            if (Number & (1u << Plane)) (*Out)[2 * Plane + WordOf(Cell)] |= BitOf(Cell);
    }
    return true;
}

void CBoardCode::Decode(const Code& In, CellBytes* Board) const {
    for (int Cell = 0; Cell < MaxParts; Cell++) {
        if (!Holds(Open, Cell)) {
            (*Board)[Cell] = IDWall;
            continue;
        }
        unsigned Number = 0;
        for (int Plane = 0; Plane < Planes; Plane++)
            if (In[2 * Plane + WordOf(Cell)] & BitOf(Cell)) Number |= 1u << Plane;
        (*Board)[Cell] = TypeOf[Number];
    }
}

// The cells holding the type numbered Number.
template <int N>
SOLVER_INLINE CellSet CBoardCode::Kind(const CellSet* Plane, int Number) const {
    CellSet Of = {RowBits, RowBits};
    for (int P = 0; P < PlaneCount<N>(); P++)
        Of = (Number >> P) & 1 ? Of & Plane[P] : Without(Of, Plane[P]);
    return Of;
}

template <int N, int Direction>
SOLVER_INLINE bool CBoardCode::Slide(CellSet* Plane) const {
    constexpr int Back = (Direction + 2) % 4;
    CellSet Blocks;
    for (int P = 0; P < PlaneCount<N>(); P++) Blocks = Blocks | Plane[P];
    const CellSet Free = Open;
    bool Moved = false;
    for (;;) {
        // The blocks with a free cell ahead each move one cell, all at once.
        const CellSet Moving = Blocks & Shift(Without(Free, Blocks), Back);
        if (!Any(Moving)) break;
        Moved = true;
        Blocks = Without(Blocks, Moving) | Shift(Moving, Direction);
        for (int P = 0; P < PlaneCount<N>(); P++)
            Plane[P] = Without(Plane[P], Moving) | Shift(Plane[P] & Moving, Direction);
    }
    return Moved;
}

// Every block that vanishes: one of a type other than the stone with a
// neighbour of its own type. Two cells hold one type when every plane agrees.
template <int N>
SOLVER_INLINE CellSet CBoardCode::Groups(const CellSet* Plane) const {
    CellSet Blocks;
    for (int P = 0; P < PlaneCount<N>(); P++) Blocks = Blocks | Plane[P];
    const CellSet Vanishing =
        StoneNumber != 0 ? Without(Blocks, Kind<N>(Plane, StoneNumber)) : Blocks;
    // Most boards have no two such blocks side by side at all.
    if (!Any(Vanishing & (Shift(Vanishing, MUp) | Shift(Vanishing, MLeft)))) return {};
    const auto Alike = [&](int Toward) {
        CellSet Same = Vanishing & Shift(Vanishing, Toward);
        for (int P = 0; P < PlaneCount<N>(); P++)
            Same = Without(Same, Plane[P] ^ Shift(Plane[P], Toward));
        return Same;
    };
    const CellSet Below = Alike(MUp);    // the cell below holds the same type
    const CellSet Right = Alike(MLeft);  // the cell to the right does
    return Below | Right | Shift(Below, MDown) | Shift(Right, MRight);
}

// After a removal the game tests a win first, then a lone colour.
template <int N>
SOLVER_INLINE Outcome CBoardCode::Judge(const CellSet* Plane) const {
    bool Left = false, Lone = false;
    for (int Number : ColourNumbers) {
        const CellSet Of = Kind<N>(Plane, Number);
        const int Count = __builtin_popcountll(Of.Lo) + __builtin_popcountll(Of.Hi);
        Left = Left || Count > 0;
        Lone = Lone || Count == 1;
    }
    if (!Left) return Outcome::Won;
    return Lone ? Outcome::Lost : Outcome::Rest;
}

template <int N, int Direction>
Outcome CBoardCode::TiltToward(Code* Board, bool* Removed) const {
    CellSet Plane[N > 0 ? N : 8];
    for (int P = 0; P < PlaneCount<N>(); P++) Plane[P] = {(*Board)[2 * P], (*Board)[2 * P + 1]};
    if (Removed != nullptr) *Removed = false;
    if (!Slide<N, Direction>(Plane)) return Outcome::Refused;
    Outcome Result = Outcome::Rest;
    for (;;) {
        const CellSet Marked = Groups<N>(Plane);
        if (!Any(Marked)) break;
        if (Removed != nullptr) *Removed = true;
        for (int P = 0; P < PlaneCount<N>(); P++) Plane[P] = Without(Plane[P], Marked);
        Result = Judge<N>(Plane);
        if (Result != Outcome::Rest) break;
        // Pushed on in the same direction, which may make new groups.
        if (!Slide<N, Direction>(Plane)) break;
    }
    for (int P = 0; P < PlaneCount<N>(); P++) {
        (*Board)[2 * P] = Plane[P].Lo;
        (*Board)[2 * P + 1] = Plane[P].Hi;
    }
    return Result;
}

template <int N>
Outcome CBoardCode::TiltWith(Code* Board, Movements Direction, bool* Removed) const {
    switch (Direction) {
        case MUp:
            return TiltToward<N, MUp>(Board, Removed);
        case MRight:
            return TiltToward<N, MRight>(Board, Removed);
        case MDown:
            return TiltToward<N, MDown>(Board, Removed);
        case MLeft:
            return TiltToward<N, MLeft>(Board, Removed);
        default:
            return Outcome::Refused;
    }
}

Outcome CBoardCode::Tilt(Code* Board, Movements Direction, bool* Removed) const {
    // The common boards (up to three types) get code made for their number of planes.
    switch (Planes) {
        case 1:
            return TiltWith<1>(Board, Direction, Removed);
        case 2:
            return TiltWith<2>(Board, Direction, Removed);
        case 3:
            return TiltWith<3>(Board, Direction, Removed);
        default:
            return TiltWith<0>(Board, Direction, Removed);
    }
}

Outcome CBoardCode::Start(Code* Board) const {
    CellSet Plane[8];
    for (int P = 0; P < Planes; P++) Plane[P] = {(*Board)[2 * P], (*Board)[2 * P + 1]};
    Outcome Result = Judge<0>(Plane);
    if (Result != Outcome::Rest) return Result;
    const CellSet Marked = Groups<0>(Plane);
    if (!Any(Marked)) return Outcome::Rest;
    for (int P = 0; P < Planes; P++) {
        Plane[P] = Without(Plane[P], Marked);
        (*Board)[2 * P] = Plane[P].Lo;
        (*Board)[2 * P + 1] = Plane[P].Hi;
    }
    return Judge<0>(Plane);
}

Outcome StartLevel(CellBytes* Board) {
    const CBoardCode Coder(*Board);
    CBoardCode::Code Code;
    Coder.Encode(*Board, &Code);
    const Outcome Result = Coder.Start(&Code);
    Coder.Decode(Code, Board);
    return Result;
}

Outcome ApplyTilt(CellBytes* Board, Movements Direction) {
    if (Direction < MUp || Direction > MLeft) return Outcome::Refused;
    const CBoardCode Coder(*Board);
    CBoardCode::Code Code;
    Coder.Encode(*Board, &Code);
    const Outcome Result = Coder.Tilt(&Code, Direction);
    Coder.Decode(Code, Board);
    return Result;
}

// ---------------------------------------------------------------------------
// The store of boards.

namespace {

// A board's link: the index of the board it was first reached from, shifted
// left by two, and the tilt that reached it; the start board has none. So an
// index takes at most 29 bits, and the top bit says that the tilt only slid
// the blocks (none vanished).
constexpr std::uint32_t NoParent = 0xFFFFFFFFu;
constexpr std::uint32_t OnlySlid = 0x80000000u;
constexpr long MostStates = (1L << 29) - 1;

std::size_t ParentOf(std::uint32_t Link) {
    return (Link & ~OnlySlid) >> 2;
}

// Codes are a few words long: plain loops beat the library's copies.
inline void CopyCode(std::uint64_t* To, const std::uint64_t* From, int Words) {
    for (int Word = 0; Word < Words; Word++) To[Word] = From[Word];
}
inline bool SameCode(const std::uint64_t* A, const std::uint64_t* B, int Words) {
    std::uint64_t Differ = 0;
    for (int Word = 0; Word < Words; Word++) Differ |= A[Word] ^ B[Word];
    return Differ == 0;
}

inline std::uint64_t HashOf(const std::uint64_t* Key, int Words) {
    std::uint64_t Hash = 0x9E3779B97F4A7C15ull;
    for (int Word = 0; Word < Words; Word++) {
        Hash = (Hash ^ Key[Word]) * 0xBF58476D1CE4E5B9ull;
        Hash ^= Hash >> 31;
    }
    Hash *= 0x94D049BB133111EBull;
    return Hash ^ (Hash >> 29);
}

// A large search reads its table and its boards all over: in pages of 2 MB
// the processor finds them without walking the page tables each time.
constexpr std::size_t BigPage = std::size_t{2} << 20;

// A block of Bytes (a multiple of BigPage), in big pages where the system
// offers them and Big asks for them; freed with std::free.
void* AllocateLarge(std::size_t Bytes, bool Big) {
    void* Block = nullptr;
    if (posix_memalign(&Block, BigPage, Bytes) != 0) return nullptr;
#ifdef MADV_HUGEPAGE
    if (Big) madvise(Block, Bytes, MADV_HUGEPAGE);
#endif
    return Block;
}

// A zeroed block of Bytes straight from the system, so that each page is
// zeroed only when it is first used; the inner ones in big pages where the
// system offers them and Big asks for them. Freed with FreeZeroed.
void* AllocateZeroed(std::size_t Bytes, bool Big) {
    void* Block = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (Block == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
    const std::uintptr_t Start = reinterpret_cast<std::uintptr_t>(Block);
    const std::uintptr_t From = (Start + BigPage - 1) & ~(BigPage - 1);
    const std::uintptr_t To = (Start + Bytes) & ~(BigPage - 1);
    if (Big && To > From) madvise(reinterpret_cast<void*>(From), To - From, MADV_HUGEPAGE);
#endif
    return Block;
}

void FreeZeroed(void* Block, std::size_t Bytes) {
    if (Block != nullptr) munmap(Block, Bytes);
}

// W is the number of words in a code when it is known when compiling, else 0.
// A slot of the table is 0 when free, else the board's index + 1 in its low
// IndexBits bits under the top bits of the board's hash: a stored board is
// read only when those bits match. So a slot takes four bytes, and a larger
// table is made from the stored boards' codes once the old one is gone.
template <int W>
class CBoardStore {
public:
    enum class Added { New, Known, Full };

    CBoardStore(int Words, const SearchLimit& Limit)
        : AnyWords(Words),
          MaxStates(Limit.MaxStates > 0 && Limit.MaxStates < MostStates ? Limit.MaxStates
                                                                        : MostStates),
          MaxBytes(Limit.MaxBytes),
          IndexBits(BitsFor(Capacity(Words, MaxStates, MaxBytes))),
          IndexMask((std::uint32_t{1} << IndexBits) - 1),
          InSlices(Limit.InSlices) {}
    ~CBoardStore() {
        for (std::size_t At = 0; At < Chunks.size() && At < SmallChunks; At++)
            std::free(Chunks[At]);
        for (void* Block : Arenas) std::free(Block);
        if (Slots != nullptr) FreeZeroed(Slots, 4 * (Mask + 1));
        if (Old != nullptr) FreeZeroed(Old, 4 * (OldMask + 1));
        if (Spare != nullptr) FreeZeroed(Spare, 4 * SpareSlots);
    }
    CBoardStore(const CBoardStore&) = delete;
    CBoardStore& operator=(const CBoardStore&) = delete;

    std::uint32_t Hash(const std::uint64_t* Key) const {
        const std::uint64_t Full = HashOf(Key, Words());
        return static_cast<std::uint32_t>(Full ^ (Full >> 32));
    }

    // A board's slot is fetched from memory ahead of its Add, and then the
    // board that slot holds, when the hashes match.
    void FetchSlot(std::uint32_t Hash) const {
        if (Slots != nullptr) __builtin_prefetch(&Slots[Hash & Mask]);
        if (Old != nullptr) __builtin_prefetch(&Old[Hash & OldMask]);
    }
    void FetchBoard(std::uint32_t Hash) const {
        if (Slots == nullptr) return;
        const std::uint32_t Slot = Slots[Hash & Mask];
        if (Slot != 0 && Matches(Slot, Hash)) __builtin_prefetch(Key(IndexIn(Slot)));
    }

    // Stores the board (of hash Hash) unless it is known, or unless storing
    // it would pass the limit.
    Added Add(const std::uint64_t* Key, std::uint32_t Hash, std::uint32_t Link) {
        if (Slots == nullptr && !Grow()) return Added::Full;
        std::size_t At = Hash & Mask;
        for (std::uint32_t Slot; (Slot = Slots[At]) != 0; At = (At + 1) & Mask)
            if (Matches(Slot, Hash) && SameCode(KeyOf(IndexIn(Slot)), Key, Words()))
                return Added::Known;
        if (Old != nullptr && InOld(Key, Hash)) return Added::Known;
        if (static_cast<long>(Count) >= MaxStates) return Added::Full;
        if ((Count & (ChunkStates - 1)) == 0 && !AddChunk()) return Added::Full;
        CopyCode(KeyOf(Count), Key, Words());
        LinkOf(Count) = Link;
        if (4 * (Count + 1) > 3 * (Mask + 1)) {
            // The new board is placed with the others.
            Count++;
            if (Grow()) return Added::New;
            Count--;
            return Added::Full;
        }
        Slots[At] = SlotFor(Hash, Count);
        Count++;
        // A board of the old table moved over for each new one: all are
        // over by the time the table is due to grow again.
        if (Old != nullptr) Migrate(1);
        if ((Count & 63) == 0) TouchSpare();
        return Added::New;
    }

    const std::uint64_t* Key(std::size_t Index) const {
        return Chunks[Index >> ChunkShift] + (Index & (ChunkStates - 1)) * Words();
    }
    std::uint32_t Link(std::size_t Index) const { return LinkOf(Index); }
    std::size_t Size() const { return Count; }
    std::size_t PeakBytes() const { return Peak; }

    // Gives back the pages of the large blocks (the arenas and the tables),
    // at most about *Budget bytes of them, each block from its end, and takes
    // what it gave from *Budget; true once every block is given back. The
    // blocks themselves go with the store, cheaply then. Once this has begun
    // the store is not used again.
    bool Release(std::size_t* Budget) {
        if (!Releasing) {
            Releasing = true;
            for (void* Block : Arenas)
                Unreleased.push_back({static_cast<char*>(Block), ArenaSize()});
            const auto Table = [&](std::uint32_t* Block, std::size_t Slots) {
                if (Block != nullptr)
                    Unreleased.push_back({reinterpret_cast<char*>(Block), 4 * Slots});
            };
            Table(Slots, Mask + 1);
            Table(Old, OldMask + 1);
            Table(Spare, SpareSlots);
        }
        constexpr std::size_t Page = 4096;  // every block is whole pages
        while (!Unreleased.empty() && *Budget > 0) {
            std::pair<char*, std::size_t>& Block = Unreleased.back();
            const std::size_t Piece = std::min(Block.second, (*Budget + Page - 1) / Page * Page);
            Block.second -= Piece;
            madvise(Block.first + Block.second, Piece, MADV_DONTNEED);
            *Budget -= std::min(*Budget, Piece);
            if (Block.second == 0) Unreleased.pop_back();
        }
        return Unreleased.empty();
    }

private:
    static constexpr int ChunkShift = 11;
    static constexpr std::size_t ChunkStates = std::size_t{1} << ChunkShift;
    static constexpr std::size_t SmallChunks = 8;
    static constexpr std::size_t ArenaBytes = 8 * BigPage;
    static constexpr std::size_t FirstSlots = 1024;

    // The most boards a store under these limits can hold.
    static std::size_t Capacity(int Words, long MaxStates, std::size_t MaxBytes) {
        std::size_t Most = static_cast<std::size_t>(MaxStates);
        if (MaxBytes != 0) Most = std::min(Most, MaxBytes / (8 * Words + 4));
        return Most;
    }
    // The bits that hold every number from 1 up to Most.
    static int BitsFor(std::size_t Most) {
        int Bits = 1;
        while (Bits < 29 && (std::size_t{1} << Bits) <= Most) Bits++;
        return Bits;
    }

    bool Matches(std::uint32_t Slot, std::uint32_t Hash) const {
        return ((Slot ^ Hash) & ~IndexMask) == 0;
    }
    std::size_t IndexIn(std::uint32_t Slot) const { return (Slot & IndexMask) - 1; }
    std::uint32_t SlotFor(std::uint32_t Hash, std::size_t Index) const {
        return (Hash & ~IndexMask) | static_cast<std::uint32_t>(Index + 1);
    }

    std::uint64_t* KeyOf(std::size_t Index) {
        return Chunks[Index >> ChunkShift] + (Index & (ChunkStates - 1)) * Words();
    }
    std::uint32_t& LinkOf(std::size_t Index) const {
        std::uint64_t* Chunk = Chunks[Index >> ChunkShift];
        return reinterpret_cast<std::uint32_t*>(Chunk +
                                                ChunkStates * Words())[Index & (ChunkStates - 1)];
    }
    std::size_t ChunkBytes() const { return ChunkStates * (8 * Words() + 4); }

    bool Take(std::size_t More) {
        if (MaxBytes != 0 && Bytes + More > MaxBytes) return false;
        Bytes += More;
        if (Bytes > Peak) Peak = Bytes;
        return true;
    }

    bool AddChunk() {
        if (!Take(ChunkBytes())) return false;
        std::uint64_t* Chunk = Carve();
        if (Chunk == nullptr) return false;
        try {
            Chunks.push_back(Chunk);
        } catch (const std::bad_alloc&) {
            if (Chunks.size() < SmallChunks) std::free(Chunk);
            return false;
        }
        return true;
    }

    // The first chunks are blocks of their own, so a small search stays
    // small; the rest are cut from large blocks in big pages.
    std::uint64_t* Carve() {
        const std::size_t Bytes = ChunkBytes();
        if (Chunks.size() < SmallChunks) return static_cast<std::uint64_t*>(std::malloc(Bytes));
        if (ArenaLeft < Bytes) {
            const std::size_t Size = ArenaSize();
            void* Block = AllocateLarge(Size, !InSlices);
            if (Block == nullptr) return nullptr;
            try {
                Arenas.push_back(Block);
            } catch (const std::bad_alloc&) {
                std::free(Block);
                return nullptr;
            }
            ArenaNext = static_cast<char*>(Block);
            ArenaLeft = Size;
        }
        std::uint64_t* Chunk = reinterpret_cast<std::uint64_t*>(ArenaNext);
        ArenaNext += Bytes;
        ArenaLeft -= Bytes;
        return Chunk;
    }

    // Doubles the table (or makes the first) and places every stored board
    // in it anew by its hash, a few ahead fetched: all at once, with the old
    // table gone first, or in slices only the newest board, the others a
    // few at each Add (while the old table still finds them).
    bool Grow() {
        if (Old != nullptr) Migrate(Count);
        const std::size_t Size = Slots == nullptr ? FirstSlots : 2 * (Mask + 1);
        const bool Spread = InSlices && Slots != nullptr;
        if (Slots != nullptr && !Spread) {
            FreeZeroed(Slots, 4 * (Mask + 1));
            Slots = nullptr;
            Bytes -= 4 * (Mask + 1);
        }
        std::uint32_t* New = Spare;
        if (New != nullptr && SpareSlots == Size) {
            Spare = nullptr;
        } else {
            if (!Take(4 * Size)) return false;
            New = static_cast<std::uint32_t*>(AllocateZeroed(4 * Size, !InSlices));
            if (New == nullptr) return false;
        }
        if (Spread) {
            Old = Slots;
            OldMask = Mask;
            OldCount = Count - 1;
            Moved = 0;
        }
        Slots = New;
        Mask = Size - 1;
        if (InSlices) MakeSpare();
        constexpr std::size_t Ahead = 16;
        std::uint32_t Hashes[Ahead];
        const std::size_t From = Spread ? Count - 1 : 0;
        for (std::size_t Index = From; Index < Count + Ahead; Index++) {
            if (Index >= From + Ahead) Place(Hashes[Index % Ahead], Index - Ahead);
            if (Index < Count) {
                Hashes[Index % Ahead] = Hash(Key(Index));
                FetchSlot(Hashes[Index % Ahead]);
            }
        }
        return true;
    }

    // In slices the table the next growth takes is made at once and its
    // pages are taken a few at a time while the boards come (a page at the
    // first write of each 64th board), so that no slice takes them all. The
    // spare table counts as memory from the start; without room for it the
    // next growth makes its table then.
    void MakeSpare() {
        if (Spare != nullptr || !Take(8 * (Mask + 1))) return;
        Spare = static_cast<std::uint32_t*>(AllocateZeroed(8 * (Mask + 1), false));
        SpareSlots = 2 * (Mask + 1);
        SpareTouched = 0;
        if (Spare == nullptr) Bytes -= 8 * (Mask + 1);
    }
    void TouchSpare() {
        constexpr std::size_t PageSlots = 1024;  // 4 kB
        if (Spare == nullptr || SpareTouched >= SpareSlots) return;
        Spare[SpareTouched] = 0;
        SpareTouched += PageSlots;
    }

    // Moves up to Boards more boards of the old table into the new one; the
    // old table goes once they are all over. The new table's slot of a board
    // a few places on is fetched ahead, since a slot is anywhere in it.
    void Migrate(std::size_t Boards) {
        constexpr std::size_t Ahead = 8;
        for (; Boards > 0 && Moved < OldCount; Boards--, Moved++) {
            if (Moved + Ahead < OldCount)
                __builtin_prefetch(&Slots[Hash(Key(Moved + Ahead)) & Mask]);
            Place(Hash(Key(Moved)), Moved);
        }
        if (Moved < OldCount) return;
        FreeZeroed(Old, 4 * (OldMask + 1));
        Bytes -= 4 * (OldMask + 1);
        Old = nullptr;
    }

    void Place(std::uint32_t Hash, std::size_t Index) {
        std::size_t At = Hash & Mask;
        while (Slots[At] != 0) At = (At + 1) & Mask;
        Slots[At] = SlotFor(Hash, Index);
    }

    // Whether the old table holds the board.
    bool InOld(const std::uint64_t* Key, std::uint32_t Hash) const {
        for (std::size_t At = Hash & OldMask; Old[At] != 0; At = (At + 1) & OldMask) {
            const std::uint32_t Slot = Old[At];
            if (Matches(Slot, Hash) && SameCode(this->Key(IndexIn(Slot)), Key, Words()))
                return true;
        }
        return false;
    }

    std::size_t ArenaSize() const {
        return (std::max(ArenaBytes, ChunkBytes()) + BigPage - 1) / BigPage * BigPage;
    }

    int Words() const { return W > 0 ? W : AnyWords; }

    const int AnyWords;
    const long MaxStates;
    const std::size_t MaxBytes;
    const int IndexBits;
    const std::uint32_t IndexMask;
    const bool InSlices;
    std::uint32_t* Old = nullptr;  // while a table grows a few boards at a time, the old one
    std::size_t OldMask = 0, OldCount = 0, Moved = 0;
    std::uint32_t* Spare = nullptr;  // in slices, the table for the next growth
    std::size_t SpareSlots = 0, SpareTouched = 0;
    std::vector<std::uint64_t*> Chunks;
    std::vector<void*> Arenas;  // every large block, freed at the end
    char* ArenaNext = nullptr;
    std::size_t ArenaLeft = 0;
    std::uint32_t* Slots = nullptr;
    std::size_t Mask = 0;
    std::size_t Count = 0;
    std::size_t Bytes = 0;
    std::size_t Peak = 0;
    bool Releasing = false;
    std::vector<std::pair<char*, std::size_t>> Unreleased;  // blocks whose pages are still held
};

// What every search a slice at a time offers, whatever its code length.
class CSearchBase {
public:
    virtual ~CSearchBase() = default;
    // Tries at most Work more boards, fewer when Over ends the slice; true
    // once the answer is known.
    virtual bool Run(long Work, const SliceOver& Over) = 0;
    // Gives back the memory of a search that will not run again, about
    // *Budget bytes of it (as CBoardStore::Release); true once it is all.
    virtual bool Release(std::size_t* Budget) = 0;
    const Solution& Answer() const { return Result; }
    bool Finished() const { return Done; }
    long Tried() const { return BoardsTried; }

protected:
    Solution Result;
    bool Done = false;
    long BoardsTried = 0;
};

// The breadth-first search over codes; Tilt plays one tilt on a code. The
// boards a depth reaches wait a few tilts in a ring before they are stored,
// in the order they were reached, while their slots are fetched. Between
// two slices the search stands between two boards of a depth.
template <int W, typename Player>
class CSearch final : public CSearchBase {
public:
    CSearch(const Solution& Start, int AnyWords, const CBoardCode::Code& From, int Budget,
            const SearchLimit& Limit, const Player& Tilt)
        : AnyWords(AnyWords),
          Budget(Budget),
          Tilt(Tilt),
          Store(AnyWords, Limit),
          Queue(new Waiting[Ring]) {
        Result = Start;
        if (Store.Add(From.data(), Store.Hash(From.data()), NoParent) == Added::Full) Finish(true);
    }

    bool Run(long Work, const SliceOver& Over) override {
        for (long Slice = 0; !Done;) {
            if (Depth > Budget || Begin == End) {
                Finish(false);
            } else if (Index == End) {
                // The depth is done: the next one is what it stored.
                if (!Drain(0)) {
                    Finish(true);
                    break;
                }
                Begin = End;
                End = Store.Size();
                Depth++;
            } else {
                if (Slice == Work) return false;
                if (Over && Slice > 0 && Slice % SliceCheckBoards == 0 && Over()) return false;
                Slice++;
                BoardsTried++;
                TryBoard(Index++);
            }
        }
        return true;
    }

    bool Release(std::size_t* Budget) override { return Store.Release(Budget); }

private:
    using Added = typename CBoardStore<W>::Added;
    static constexpr std::size_t Ring = 32, Lag = 16;
    struct Waiting {
        CBoardCode::Code Key;
        std::uint32_t Hash, Link;
    };

    void Finish(bool GaveUp) {
        Result.GaveUp = GaveUp;
        Result.StatesSeen = static_cast<long>(Store.Size());
        Result.Bytes = Store.PeakBytes();
        Done = true;
    }

    // Stores the waiting boards but Keep; false when the limit is reached.
    bool Drain(std::size_t Keep) {
        for (; Tail - Head > Keep; Head++) {
            if (Tail - Head > Lag / 2) {
                const Waiting& Soon = Queue[(Head + Lag / 2) % Ring];
                Store.FetchBoard(Soon.Hash);
            }
            const Waiting& Next = Queue[Head % Ring];
            if (Store.Add(Next.Key.data(), Next.Hash, Next.Link) == Added::Full) return false;
        }
        return true;
    }

    // Each tilt from the board at Index: a win ends the search, any other
    // board at rest waits to be stored (unless this is the last depth).
    void TryBoard(std::size_t At) {
        static const Movements Directions[4] = {MUp, MRight, MDown, MLeft};
        const bool Last = Depth == Budget;
        CBoardCode::Code From;
        CopyCode(From.data(), Store.Key(At), Words());
        // A tilt leaves nothing that can move its way: the board it reached
        // refuses that tilt again.
        const std::uint32_t Link = Store.Link(At);
        const int Came = Link == NoParent ? -1 : static_cast<int>(Link & 3);
        // A slide keeps the order of the blocks along each line. So when the
        // tilt that reached this board only slid them, the tilt back packs
        // them as the same tilt from the board before does, and goes on from
        // there as that tilt did: to a board already stored, or one lost, or
        // that board itself (no tilt back is ever a win, since the search
        // would have ended a depth before).
        const int Back = Link != NoParent && (Link & OnlySlid) ? (Came + 2) % 4 : -1;
        for (Movements Direction : Directions) {
            if (Direction == Came || Direction == Back) continue;
            Waiting& After = Queue[Tail % Ring];
            CopyCode(After.Key.data(), From.data(), Words());
            bool Removed = true;
            const Outcome Tilted = Tilt(From, Budget - Depth + 1, Direction, &After.Key, &Removed);
            if (Tilted == Outcome::Refused || Tilted == Outcome::Lost) continue;
            if (Tilted == Outcome::Won) {
                Result.Won = true;
                Result.Tilts.push_back(Direction);
                for (std::size_t Step = At; Store.Link(Step) != NoParent;
                     Step = ParentOf(Store.Link(Step)))
                    Result.Tilts.insert(Result.Tilts.begin(),
                                        static_cast<Movements>(Store.Link(Step) & 3));
                Finish(false);
                return;
            }
            if (Last) continue;
            After.Hash = Store.Hash(After.Key.data());
            After.Link = static_cast<std::uint32_t>(At << 2) | Direction | (Removed ? 0 : OnlySlid);
            Store.FetchSlot(After.Hash);
            Tail++;
            if (!Drain(Lag)) {
                Finish(true);
                return;
            }
        }
    }

    // Known when compiling for the common codes, so that their copies are a
    // few moves.
    int Words() const { return W > 0 ? W : AnyWords; }

    const int AnyWords;
    const int Budget;
    const Player Tilt;
    CBoardStore<W> Store;
    std::unique_ptr<Waiting[]> Queue;
    std::size_t Head = 0, Tail = 0;
    int Depth = 1;
    std::size_t Begin = 0, End = 1, Index = 0;  // the boards of the depth being tried
};

// A tilt on the code alone.
struct CodedTilt {
    const CBoardCode* Coder;
    Outcome operator()(const CBoardCode::Code&, int, Movements Direction, CBoardCode::Code* After,
                       bool* Removed) const {
        return Coder->Tilt(After, Direction, Removed);
    }
};

template <int W>
std::unique_ptr<CSearchBase> CodedSearch(const Solution& Start, const CBoardCode& Coder,
                                         const CBoardCode::Code& From, int Budget,
                                         const SearchLimit& Limit) {
    return std::unique_ptr<CSearchBase>(
        new CSearch<W, CodedTilt>(Start, Coder.Words(), From, Budget, Limit, CodedTilt{&Coder}));
}

}  // namespace

// The search of Solve and its parts: the start board's outcome, the code,
// and the search over codes made for the code's length.
struct CSolveRun::Parts {
    explicit Parts(const CellBytes& Board) : Coder(Board) {}
    Solution Start;
    CBoardCode Coder;
    std::unique_ptr<CSearchBase> Search;
};

CSolveRun::CSolveRun(const CellBytes& Board, int Budget, const SearchLimit& Limit)
    : State(new Parts(Board)) {
    CBoardCode::Code Start;
    State->Coder.Encode(Board, &Start);
    Solution& Result = State->Start;
    Result.Start = State->Coder.Start(&Start);
    if (Result.Start == Outcome::Won) Result.Won = true;
    if (Result.Start != Outcome::Rest) return;
    // The common codes (up to three block types) get a search made for their length.
    switch (State->Coder.Words()) {
        case 2:
            State->Search = CodedSearch<2>(Result, State->Coder, Start, Budget, Limit);
            break;
        case 4:
            State->Search = CodedSearch<4>(Result, State->Coder, Start, Budget, Limit);
            break;
        case 6:
            State->Search = CodedSearch<6>(Result, State->Coder, Start, Budget, Limit);
            break;
        default:
            State->Search = CodedSearch<0>(Result, State->Coder, Start, Budget, Limit);
            break;
    }
}

CSolveRun::~CSolveRun() = default;

bool CSolveRun::Run(long Work, const SliceOver& Over) {
    return State->Search == nullptr || State->Search->Run(Work, Over);
}

bool CSolveRun::Done() const {
    return State->Search == nullptr || State->Search->Finished();
}

bool CSolveRun::Release(std::size_t* Budget) {
    return State->Search == nullptr || State->Search->Release(Budget);
}

const Solution& CSolveRun::Answer() const {
    return State->Search == nullptr ? State->Start : State->Search->Answer();
}

long CSolveRun::BoardsTried() const {
    return State->Search == nullptr ? 0 : State->Search->Tried();
}

Solution Solve(const CellBytes& Board, int Budget, const SearchLimit& Limit) {
    CSolveRun Run(Board, Budget, Limit);
    Run.Run(std::numeric_limits<long>::max(), nullptr);
    return Run.Answer();
}

Solution SearchTilts(Solution Result, const CellBytes& Start, int Budget, const TiltPlayer& Tilt,
                     const SearchLimit& Limit) {
    const CBoardCode Coder(Start);
    CBoardCode::Code Code;
    Coder.Encode(Start, &Code);
    // This player never says that blocks only slid (Removed stays true), so
    // the search stores every board a tilt back gives and stays a check on
    // the shortcut.
    const auto Player = [&](const CBoardCode::Code& From, int TiltsLeft, Movements Direction,
                            CBoardCode::Code* After, bool*) {
        CellBytes Board, Next;
        Coder.Decode(From, &Board);
        const Outcome Tilted = Tilt(Board, TiltsLeft, Direction, &Next);
        if (Tilted == Outcome::Rest && !Coder.Encode(Next, After)) {
            std::fprintf(stderr, "a tilt changed the walls or the block types\n");
            std::abort();
        }
        return Tilted;
    };
    CSearch<0, decltype(Player)> Search(Result, Coder.Words(), Code, Budget, Limit, Player);
    Search.Run(std::numeric_limits<long>::max(), nullptr);
    return Search.Answer();
}

const char* DirectionName(Movements Direction) {
    switch (Direction) {
        case MUp:
            return "up";
        case MRight:
            return "right";
        case MDown:
            return "down";
        case MLeft:
            return "left";
        default:
            return "none";
    }
}
