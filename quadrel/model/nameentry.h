// Quadrel's name entry after a ranking score, without a screen: the name
// being made, its cursor, and what each key of the entry does to them. The
// name is made with the direction keys, one character of the cycle a-z,
// space, 0-9 at a time, and is finished as the table stores it.
#pragma once

#include <cstddef>

#include "highscores.h"

struct SNameEntry {
    char Name[HighScoreMaxName + 1] = "a";  // zero-terminated after LastIndex
    int CursorPos = 0;                      // the character under the cursor, 0-19
    int LastIndex = 0;                      // the name's last character
    char CurrentChar = 'a';                 // the character under the cursor
    bool Typed = false;                     // a key changed the name
};

// Up (Step 1) and Down (Step -1): the character under the cursor becomes the
// next or the previous one of the cycle (after 9 comes a again).
void StepLetter(SNameEntry& Entry, int Step);

// Right (Step 1): the cursor moves on, up to the twentieth place; moving
// past the name's end grows it by an "a". Left (Step -1): the cursor moves
// back, down to the first place; the name never gets shorter by it.
void MoveCursor(SNameEntry& Entry, int Step);

// The name as the table stores it, into Out (Size at least 21): cut after
// LastIndex, without leading spaces and without trailing ones beyond the
// first character (a name of spaces only becomes empty); a single space
// when the entry was not Confirmed.
void FinishName(const SNameEntry& Entry, bool Confirmed, char* Out, std::size_t Size);
