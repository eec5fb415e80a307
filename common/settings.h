// Reading the games' settings files: one setting a line, each known by its
// key ("Volume=", "Skin=", ...) wherever it stands. Lines that are none of
// the keys, or whose value does not read, change nothing.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

// Calls Take with each line of File (without its '\n'), the last one also
// when it has no '\n'. A line is cut to MaxLength characters; the rest of it
// is skipped.
void ReadSettingLines(FILE* File, std::size_t MaxLength,
                      const std::function<void(const std::string& Line)>& Take);

// When Line is Key followed by a whole number: sets Out to it, kept within
// Low..High (also a number too large for any integer type), and answers
// true. Anything after the number is ignored.
bool ReadIntSetting(const std::string& Line, const char* Key, int Low, int High, int& Out);

// The loudest volume on the mixer's scale.
constexpr int MaxVolume = 128;

// A "Volume=" line read into Volume, kept within 0..MaxVolume: a value in
// range is taken as it is (125 stays 125), one outside becomes the nearest
// end. True when Line is such a line.
bool ReadVolumeSetting(const std::string& Line, int& Volume);

// When Line is Key followed by a word (leading white space skipped; the word
// ends at the next white space): copies the word into Out (Size characters,
// cut to fit) and answers true. No word leaves Out as it was.
bool ReadWordSetting(const std::string& Line, const char* Key, char* Out, std::size_t Size);

// One step of the volume on the mixer's 0-128 scale: Direction +1 adds 8
// while Volume is 127 or less, -1 takes 8 while it is above 0. A volume read
// from a file keeps its remainder (125 -> 133, 3 -> -5). True when Volume
// changed.
bool StepVolume(int& Volume, int Direction);

// The scale a settings file keeps ("Scale=N", 0 for the largest that fits),
// kept within 0..Largest; Default when the file or the line is not there
// (older files have none).
int ReadScaleSetting(const char* Path, int Largest, int Default);

// The scale a game starts at: the command line's when it gave one (0 and
// up), else the one SettingsFile in the home folder keeps, else 1.
int StartScale(int CommandLineScale, const char* SettingsFile, int Largest);
