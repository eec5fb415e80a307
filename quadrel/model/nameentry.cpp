// The rules of Quadrel's name entry: stepping the character under the cursor
// through its cycle, moving the cursor (which grows the name), typing and
// taking back characters, and finishing the name for the table.
#include "nameentry.h"

#include <cstdio>
#include <cstring>

namespace {

// The characters of a name, in the order Up steps through them.
const char NameChars[] = "abcdefghijklmnopqrstuvwxyz 0123456789";
constexpr int NameCharCount = sizeof NameChars - 1;

// The index of C in the cycle, or -1.
int CharIndex(char C) {
    const char* At = C != '\0' ? std::strchr(NameChars, C) : nullptr;
    return At != nullptr ? int(At - NameChars) : -1;
}

// Whether the cursor stands after the name's last character.
bool AfterName(const SNameEntry& Entry) {
    return Entry.CursorPos > Entry.LastIndex;
}

// Puts C under the cursor; on the place after the name the name grows by it.
void PutChar(SNameEntry& Entry, char C) {
    Entry.Name[Entry.CursorPos] = C;
    if (AfterName(Entry)) {
        Entry.LastIndex = Entry.CursorPos;
        Entry.Name[Entry.LastIndex + 1] = '\0';
    }
    Entry.CurrentChar = C;
    Entry.Typed = true;
}

}  // namespace

void StepLetter(SNameEntry& Entry, int Step) {
    if (Entry.CursorPos >= HighScoreMaxName) return;
    const int Index = CharIndex(Entry.CurrentChar);
    if (Index < 0) {
        PutChar(Entry, NameChars[Step > 0 ? 0 : NameCharCount - 1]);
        return;
    }
    PutChar(Entry, NameChars[(Index + Step % NameCharCount + NameCharCount) % NameCharCount]);
}

void MoveCursor(SNameEntry& Entry, int Step) {
    if (Step > 0) {
        if (AfterName(Entry) || Entry.CursorPos >= HighScoreMaxName - 1) return;
        Entry.CursorPos++;
        if (AfterName(Entry)) PutChar(Entry, 'a');
    } else if (Step < 0) {
        if (Entry.CursorPos <= 0) return;
        Entry.CursorPos--;
    }
    Entry.CurrentChar = Entry.Name[Entry.CursorPos];
}

bool TypeChar(SNameEntry& Entry, char Typed) {
    const char C = Typed >= 'A' && Typed <= 'Z' ? char(Typed - 'A' + 'a') : Typed;
    if (CharIndex(C) < 0 || Entry.CursorPos >= HighScoreMaxName) return false;
    PutChar(Entry, C);
    Entry.CursorPos++;
    Entry.CurrentChar = Entry.Name[Entry.CursorPos];
    return true;
}

bool EraseBack(SNameEntry& Entry) {
    if (Entry.CursorPos <= 0) return false;
    char* Gone = Entry.Name + Entry.CursorPos - 1;
    std::memmove(Gone, Gone + 1, std::strlen(Gone + 1) + 1);
    Entry.LastIndex--;
    Entry.CursorPos--;
    Entry.CurrentChar = Entry.Name[Entry.CursorPos];
    Entry.Typed = true;
    return true;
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
