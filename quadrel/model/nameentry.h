// Quadrel's name entry after a ranking score, without a screen: the name
// being made, its cursor, and what each key of the entry does to them. The
// name is made with the direction keys, one character of the cycle a-z,
// space, 0-9 at a time, or typed on the keyboard, and is finished as the
// table stores it.
#pragma once

#include <cstddef>

#include "highscores.h"

// The cursor stands on a character of the name, or on the place just after
// its end once typing or Backspace has brought it there (CursorPos is then
// LastIndex + 1 and CurrentChar is '\0'); after a name of twenty
// characters that place holds nothing more.
struct SNameEntry {
    char Name[HighScoreMaxName + 1] = "a";  // zero-terminated after LastIndex
    int CursorPos = 0;                      // 0-19 on a character, up to 20 after the name
    int LastIndex = 0;                      // the name's last character; -1 when empty
    char CurrentChar = 'a';                 // the character under the cursor
    bool Typed = false;                     // a key changed the name
};

// Up (Step 1) and Down (Step -1): the character under the cursor becomes the
// next or the previous one of the cycle (after 9 comes a again). On the
// place after the name a new character starts there: a for Up, 9 for Down.
void StepLetter(SNameEntry& Entry, int Step);

// Right (Step 1): the cursor moves on, up to the twentieth place; moving
// past the name's last character grows it by an "a" (on the place after the
// name Right does nothing). Left (Step -1): the cursor moves back, down to
// the first place; the name never gets shorter by it.
void MoveCursor(SNameEntry& Entry, int Step);

// A character typed on the keyboard: a letter (taken as lower case), a
// digit or a space takes the place under the cursor and the cursor moves on
// (to the place after the name at its end). Any other character, and any
// past the twentieth place, is refused (false).
bool TypeChar(SNameEntry& Entry, char Typed);

// Backspace: the character before the cursor goes, the rest of the name
// closes up and the cursor moves back with it. Nothing before the first
// place (false).
bool EraseBack(SNameEntry& Entry);

// The name as the table stores it, into Out (Size at least 21): cut after
// LastIndex, without leading spaces and without trailing ones beyond the
// first character (a name of spaces only becomes empty); a single space
// when the entry was not Confirmed.
void FinishName(const SNameEntry& Entry, bool Confirmed, char* Out, std::size_t Size);
