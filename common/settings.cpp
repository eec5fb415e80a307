// The settings line reader and the volume step both games share.
#include "settings.h"

#include <cstdlib>
#include <cstring>

#include "files.h"

namespace {

bool IsBlank(char C) {
    return C == ' ' || C == '\t' || C == '\r' || C == '\v' || C == '\f';
}

// compare stops at the end of Line, so a line shorter than Key counts as different and nothing
// past its end is read.
bool StartsWith(const std::string& Line, const char* Key) {
    return Line.compare(0, std::strlen(Key), Key) == 0;
}

}  // namespace

void ReadSettingLines(FILE* File, std::size_t MaxLength,
                      const std::function<void(const std::string& Line)>& Take) {
    std::string Line;
    // An int, not a char, so that EOF stays distinct from a byte of value 255.
    int C = 0;
    // C still holds what ended the last line. A file ending in '\n' therefore gives Take one more,
    // empty line, and an empty file gives it one.
    while (C != EOF) {
        Line.clear();
        while ((C = std::fgetc(File)) != EOF && C != '\n')
            if (Line.size() < MaxLength) Line.push_back(static_cast<char>(C));
        Take(Line);
    }
}

bool ReadIntSetting(const std::string& Line, const char* Key, int Low, int High, int& Out) {
    if (!StartsWith(Line, Key)) return false;
    const char* Start = Line.c_str() + std::strlen(Key);
    char* End = nullptr;
    // A number too large stops at the end of long long instead of wrapping, so
    // "Volume=99999999999999999999" still clamps to 128.
    const long long Value = std::strtoll(Start, &End, 10);
    // End has not moved when no digits were found: "Volume=loud" leaves Out alone.
    if (End == Start) return false;
    Out = Value < Low ? Low : (Value > High ? High : static_cast<int>(Value));
    return true;
}

bool ReadVolumeSetting(const std::string& Line, int& Volume) {
    return ReadIntSetting(Line, "Volume=", 0, MaxVolume, Volume);
}

bool ReadWordSetting(const std::string& Line, const char* Key, char* Out, std::size_t Size) {
    // Size 0 is refused here because Size - 1 below would wrap round to a huge length.
    if (!StartsWith(Line, Key) || Size == 0) return false;
    const char* Word = Line.c_str() + std::strlen(Key);
    while (IsBlank(*Word)) Word++;
    std::size_t Length = 0;
    while (Word[Length] != '\0' && !IsBlank(Word[Length])) Length++;
    if (Length == 0) return false;
    if (Length > Size - 1) Length = Size - 1;
    std::memcpy(Out, Word, Length);
    Out[Length] = '\0';
    return true;
}

bool StepVolume(int& Volume, int Direction) {
    // From 120 a step gives 128, where the next one up is refused.
    if (Direction > 0 && Volume <= 127) {
        Volume += 8;
        return true;
    }
    if (Direction < 0 && Volume > 0) {
        Volume -= 8;
        return true;
    }
    return false;
}

int ReadScaleSetting(const char* Path, int Largest, int Default) {
    int Scale = Default;
    FILE* File = Path != nullptr ? OpenRegularFile(Path) : nullptr;
    if (File == nullptr) return Default;
    // Scale starts as Default, which stays when no line matches; of several "Scale=" lines the
    // last one wins.
    ReadSettingLines(File, 64, [&](const std::string& Line) {
        ReadIntSetting(Line, "Scale=", 0, Largest, Scale);
    });
    std::fclose(File);
    return Scale;
}

int StartScale(int CommandLineScale, const char* SettingsFile, int Largest) {
    // A negative value means none was given; 0 is a real choice and must pass.
    if (CommandLineScale >= 0) return CommandLineScale;
    char Path[4096 + 64];
    // Without a home path the null makes ReadScaleSetting answer its default, 1.
    return ReadScaleSetting(HomeFilePath(SettingsFile, Path, sizeof Path) ? Path : nullptr, Largest,
                            1);
}
