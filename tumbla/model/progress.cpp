// Reading and writing the player's progress file.
#include "progress.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "atomicfile.h"
#include "files.h"

namespace {

// Far more than any real file holds (a line or three per pack).
constexpr long MaxFileSize = 1 << 20;
// Fits an int, and has ten digits, the most Number takes. Scored clamps to it, so a score written
// by Text is one that Parse will take back.
constexpr int MaxScore = 1000000000;
// A level of a pack, and a win's tilts (a budget is one byte).
constexpr int MaxLevel = 200;
constexpr int MaxTilts = 255;

// A pack name as it can stand in a line: nothing that would end the line.
bool Storable(const std::string& Name) {
    // A line break inside a name would split its line in two when the file is read back. An empty
    // name would give a key with nothing after the prefix.
    return !Name.empty() && Name.find_first_of("\r\n") == std::string::npos &&
           Name.find('\0') == std::string::npos;
}

// A whole decimal number from 0 to Most, or -1. Ten digits fit a long long
// on every build (a long has 32 bits on the handheld).
long Number(const std::string& Text, long Most) {
    // The length test comes before the conversion, so strtoll can't overflow: ten digits are at
    // most 9999999999. Leading zeros count too, so "00000000012" with its eleven characters gives
    // -1.
    if (Text.empty() || Text.size() > 10) return -1;
    // strtoll alone would also take leading spaces, a sign, or digits followed by other text; here
    // "+5", " 5" and "5x" all give -1.
    for (char C : Text)
        if (C < '0' || C > '9') return -1;
    const long long Value = std::strtoll(Text.c_str(), nullptr, 10);
    // The comparison is made in long long and the cast follows it. With a 32-bit long, casting
    // 4294967297 first could turn it into 1 and let it pass.
    return Value <= Most ? static_cast<long>(Value) : -1;
}

}  // namespace

void CProgress::Parse(const std::string& Text) {
    Packs_.clear();
    LastPack_.clear();
    for (int& Count : Generated_) Count = 0;
    std::string::size_type Start = 0;
    while (Start < Text.size()) {
        std::string::size_type End = Text.find('\n', Start);
        // A last line without a line feed still counts; Start then lands one past the end and the
        // loop stops.
        if (End == std::string::npos) End = Text.size();
        std::string Line = Text.substr(Start, End - Start);
        Start = End + 1;
        if (!Line.empty() && Line.back() == '\r') Line.pop_back();
        static const std::string Last = "LastPack=";
        // Tested before the split at the last '=', because all the rest of the line is the name:
        // "LastPack=a=b" gives "a=b". The split would make the key "LastPack=a", which no branch
        // below knows.
        if (Line.compare(0, Last.size(), Last) == 0) {
            const std::string Name = Line.substr(Last.size());
            if (Storable(Name)) LastPack_ = Name;
            continue;
        }
        // A pack name may hold '=' itself; the number is after the last one.
        const std::string::size_type Equals = Line.rfind('=');
        if (Equals == std::string::npos) continue;
        // "Cleared.a=b=7" becomes the key "Cleared.a=b" and the value "7".
        const std::string Key = Line.substr(0, Equals);
        const std::string Value = Line.substr(Equals + 1);
        static const std::string ClearedKey = "Cleared.";
        static const std::string BestKey = "Best.";
        static const std::string TiltsKey = "Tilts.";
        static const std::string GeneratedKey = "Generated.";
        Difficulty Kind;
        if (Key.compare(0, ClearedKey.size(), ClearedKey) == 0) {
            const std::string Name = Key.substr(ClearedKey.size());
            const long Level = Number(Value, INT_MAX);
            // Packs_[Name] creates the pack, so both tests come first and a bad line leaves no
            // empty entry. A repeated line replaces the earlier value, even with a lower one,
            // unlike the method Cleared.
            if (Storable(Name) && Level >= 0) Packs_[Name].Cleared = static_cast<int>(Level);
        } else if (Key.compare(0, BestKey.size(), BestKey) == 0) {
            const std::string Name = Key.substr(BestKey.size());
            const long Score = Number(Value, MaxScore);
            if (Storable(Name) && Score >= 0) Packs_[Name].Best = static_cast<int>(Score);
        } else if (Key.compare(0, TiltsKey.size(), TiltsKey) == 0) {
            ParseTilts(Key.substr(TiltsKey.size()), Value);
        } else if (Key.compare(0, GeneratedKey.size(), GeneratedKey) == 0 &&
                   DifficultyNamed(Key.substr(GeneratedKey.size()), &Kind)) {
            // Kind has no value until DifficultyNamed returns true, so it may be read only inside
            // this branch.
            const long Count = Number(Value, INT_MAX);
            if (Count >= 0) Generated_[static_cast<int>(Kind)] = static_cast<int>(Count);
        }
    }
}

// "<pack>.<level>" and the tilts: a pack name may hold '.', the level is
// after the last one.
void CProgress::ParseTilts(const std::string& PackAndLevel, const std::string& Value) {
    // "my.pack.12" splits into the pack "my.pack" and level 12.
    const std::string::size_type Dot = PackAndLevel.rfind('.');
    if (Dot == std::string::npos) return;
    const std::string Name = PackAndLevel.substr(0, Dot);
    const long Level = Number(PackAndLevel.substr(Dot + 1), MaxLevel);
    const long Tilts = Number(Value, MaxTilts);
    // Number's -1 for bad text fails these tests along with 0, which BestTilts keeps for "no win
    // yet".
    if (Storable(Name) && Level >= 1 && Tilts >= 1)
        Packs_[Name].Tilts[static_cast<int>(Level)] = static_cast<int>(Tilts);
}

// The inverse of Parse. The maps are walked in key order, so equal progress always gives the same
// text.
std::string CProgress::Text() const {
    std::string Out;
    // An empty name is not Storable, so "no last pack" writes no line, and Parse reads the missing
    // line as none.
    if (Storable(LastPack_)) Out += "LastPack=" + LastPack_ + "\n";
    for (const auto& [Name, Progress] : Packs_) {
        if (!Storable(Name)) continue;
        // Cleared and Best are written even when 0, which is why Parse accepts 0 for both.
        Out += "Cleared." + Name + "=" + std::to_string(Progress.Cleared) + "\n";
        Out += "Best." + Name + "=" + std::to_string(Progress.Best) + "\n";
        for (const auto& [Level, Tilts] : Progress.Tilts)
            Out +=
                "Tilts." + Name + "." + std::to_string(Level) + "=" + std::to_string(Tilts) + "\n";
    }
    for (int Kind = 0; Kind < DifficultyCount; Kind++)
        if (Generated_[Kind] > 0)
            Out += std::string("Generated.") + RuleOf(static_cast<Difficulty>(Kind)).Name + "=" +
                   std::to_string(Generated_[Kind]) + "\n";
    return Out;
}

// Everything held is dropped before the file is opened, so each false return leaves no progress
// rather than the former one.
bool CProgress::Load(const std::string& Path) {
    Packs_.clear();
    LastPack_.clear();
    for (int& Count : Generated_) Count = 0;
    // A FIFO or a device could be read from for ever.
    FILE* File = OpenRegularFile(Path.c_str());
    if (File == nullptr) return false;
    std::string Text;
    char Buffer[4096];
    std::size_t Got;
    bool TooLarge = false;
    while ((Got = std::fread(Buffer, 1, sizeof Buffer, File)) > 0) {
        Text.append(Buffer, Got);
        // Checked after every piece, so at most one buffer beyond the limit is ever held in
        // memory.
        if (static_cast<long>(Text.size()) > MaxFileSize) {
            TooLarge = true;
            break;
        }
    }
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart,
    // and it must be asked before fclose.
    const bool Failed = std::ferror(File) != 0;
    std::fclose(File);
    // Part of a file is never parsed: a score of 1200 cut off after "12" would read as a valid 12.
    if (TooLarge || Failed) return false;
    Parse(Text);
    return true;
}

bool CProgress::Save(const std::string& Path, bool SyncAfter) const {
    if (Path.empty()) return false;
    const std::string Out = Text();
    return WriteFileAtomically(Path.c_str(), Out.data(), Out.size(), SyncAfter);
}

PackProgress CProgress::For(const std::string& Pack) const {
    // find rather than [], so that asking about an unknown pack adds no entry for Text to write
    // out.
    const auto Found = Packs_.find(Pack);
    return Found == Packs_.end() ? PackProgress() : Found->second;
}

void CProgress::Cleared(const std::string& Pack, int Level) {
    if (!Storable(Pack) || Level <= 0) return;
    PackProgress& P = Packs_[Pack];
    if (Level > P.Cleared) P.Cleared = Level;
}

void CProgress::Scored(const std::string& Pack, int Score) {
    if (!Storable(Pack) || Score <= 0) return;
    PackProgress& P = Packs_[Pack];
    if (Score > P.Best) P.Best = Score > MaxScore ? MaxScore : Score;
}

void CProgress::Won(const std::string& Pack, int Level, int Tilts) {
    // The same ranges that ParseTilts accepts, so a win kept here survives being saved and loaded.
    if (!Storable(Pack) || Level < 1 || Level > MaxLevel || Tilts < 1 || Tilts > MaxTilts) return;
    std::map<int, int>& Best = Packs_[Pack].Tilts;
    const auto Held = Best.find(Level);
    // Lower is better, so a level without a win is tested for by itself: the 0 that Best[Level]
    // would create could never be beaten.
    if (Held == Best.end() || Tilts < Held->second) Best[Level] = Tilts;
}

int CProgress::BestTilts(const std::string& Pack, int Level) const {
    const auto Found = Packs_.find(Pack);
    if (Found == Packs_.end()) return 0;
    const auto Held = Found->second.Tilts.find(Level);
    return Held == Found->second.Tilts.end() ? 0 : Held->second;
}

void CProgress::SetLastPack(const std::string& Pack) {
    // An empty name clears the choice; a name that can't be stored leaves the present one
    // standing.
    if (Pack.empty() || Storable(Pack)) LastPack_ = Pack;
}

int CProgress::HighestStart(const std::string& Pack, int LevelCount) const {
    if (LevelCount <= 0) return 1;
    const int Cleared = For(Pack).Cleared;
    // With 10 levels, 0 cleared gives 1, 3 gives 4 and 10 gives 10. One is added only below
    // LevelCount, so a Cleared of INT_MAX read from a file can't overflow.
    return Cleared >= LevelCount ? LevelCount : Cleared + 1;
}

void CProgress::ClearedGenerated(Difficulty Kind) {
    int& Count = Generated_[static_cast<int>(Kind)];
    // The count stays at INT_MAX, a value Parse can load, since one more would overflow a signed
    // int.
    if (Count < INT_MAX) Count++;
}
