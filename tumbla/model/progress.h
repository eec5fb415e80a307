// The player's progress, kept between runs: per level pack the highest level
// cleared, the best score of a run and the player's best tilts for each level
// won, and the pack chosen last. Kept as a
// text file of key=value lines:
//
//   LastPack=<pack file name>
//   Cleared.<pack file name>=<level>
//   Best.<pack file name>=<score>
//   Tilts.<pack file name>.<level>=<fewest tilts the player won it in>
//   Generated.<difficulty name>=<generated levels cleared>
//
// A line that does not read as one of these is passed over; a file that
// cannot be read is no progress at all.
#pragma once

#include <map>
#include <string>

#include "generator.h"

struct PackProgress {
    int Cleared = 0;  // the highest level cleared, 0 for none
    int Best = 0;     // the best score of a run
    // The fewest tilts the player won each level in, by level (1-200).
    std::map<int, int> Tilts;
};

class CProgress {
public:
    // Replaces what is held by what Text says.
    void Parse(const std::string& Text);
    std::string Text() const;

    // Reads the file at Path; anything but a readable regular file of a
    // sensible size leaves no progress. False when nothing was read.
    bool Load(const std::string& Path);
    // Replaces the file whole (WriteFileAtomically); false when it failed.
    bool Save(const std::string& Path, bool SyncAfter) const;

    PackProgress For(const std::string& Pack) const;
    // Keep the higher of what is held and what is given.
    void Cleared(const std::string& Pack, int Level);
    void Scored(const std::string& Pack, int Score);
    // A win of Level in Tilts tilts: kept when fewer than the best held.
    void Won(const std::string& Pack, int Level, int Tilts);
    // The player's best tilts for Level, 0 for none.
    int BestTilts(const std::string& Pack, int Level) const;

    const std::string& LastPack() const { return LastPack_; }
    // "" for none.
    void SetLastPack(const std::string& Pack);

    // The level a game may start from: 1 up to one past the highest cleared,
    // and never past the pack's last level (1 for an empty pack).
    int HighestStart(const std::string& Pack, int LevelCount) const;

    // Generated levels of a difficulty cleared, and one more.
    int GeneratedCleared(Difficulty Kind) const { return Generated_[static_cast<int>(Kind)]; }
    void ClearedGenerated(Difficulty Kind);

private:
    void ParseTilts(const std::string& PackAndLevel, const std::string& Value);

    std::map<std::string, PackProgress> Packs_;
    int Generated_[DifficultyCount] = {};
    std::string LastPack_;
};
