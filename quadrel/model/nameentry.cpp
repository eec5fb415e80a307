// The rules of Quadrel's name entry: stepping the character under the cursor
// through its cycle, moving the cursor (which grows the name), and finishing
// the name for the table.
#include "nameentry.h"

#include <cstdio>
#include <cstring>

namespace {

// The characters of a name, in the order Up steps through them.
const char NameChars[] = "abcdefghijklmnopqrstuvwxyz 0123456789";
constexpr int NameCharCount = sizeof NameChars - 1;

char StepChar(char Current, int Step) {
    const char* At = std::strchr(NameChars, Current);
    const int Index = (At && Current != '\0') ? int(At - NameChars) : 0;
    return NameChars[(Index + Step % NameCharCount + NameCharCount) % NameCharCount];
}

}  // namespace

void StepLetter(SNameEntry& Entry, int Step) {
    Entry.CurrentChar = StepChar(Entry.CurrentChar, Step);
    Entry.Name[Entry.CursorPos] = Entry.CurrentChar;
    Entry.Typed = true;
}

void MoveCursor(SNameEntry& Entry, int Step) {
    if (Step > 0) {
        if (Entry.CursorPos >= HighScoreMaxName - 1) return;
        Entry.CursorPos++;
        if (Entry.CursorPos > Entry.LastIndex) {
            Entry.Name[Entry.CursorPos] = 'a';
            Entry.Name[Entry.CursorPos + 1] = '\0';
            Entry.LastIndex = Entry.CursorPos;
            Entry.Typed = true;
        }
    } else if (Step < 0) {
        if (Entry.CursorPos <= 0) return;
        Entry.CursorPos--;
    }
    Entry.CurrentChar = Entry.Name[Entry.CursorPos];
}

void FinishName(const SNameEntry& Entry, bool Confirmed, char* Out, std::size_t Size) {
    if (!Confirmed) {
        std::snprintf(Out, Size, " ");
        return;
    }
    char Name[HighScoreMaxName + 1];
    std::snprintf(Name, sizeof Name, "%.*s", Entry.LastIndex + 1, Entry.Name);
    const char* Start = Name;
    while (*Start == ' ') Start++;
    int Length = static_cast<int>(std::strlen(Start));
    while (Length > 1 && Start[Length - 1] == ' ') Length--;
    std::snprintf(Out, Size, "%.*s", Length, Start);
}
