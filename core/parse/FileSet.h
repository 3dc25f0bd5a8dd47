#pragma once
#include "core/sets/BitSet.h"

class CTextFile;

// The code points and ranges listed in a set file: one code point ("0041") or range ("0041..005A")
// at the start of each line, a TAB ending the field; lines starting with ';' or '#' are comments.
class CFileSet : public CBitSet {
public:
    // file: borrowed. With stopAtAsterisk a line starting with '*' ends the list. A line without a code
    // or with a bad range is reported and passed over; text after the code or range in its field other
    // than blanks and a comment is reported, and the code taken. Abort in a report throws
    // CUserAbortException.
    CFileSet(CTextFile& file, bool stopAtAsterisk);
};

// Reads the set file at path (UTF-8 when it starts with a UTF-8 mark, else the ANSI code page) into
// g_SetSlots[slot]. A file that cannot be opened is reported and empties the slot. True when a set
// was stored.
bool LoadSetFile(const wchar_t* path, int slot);
// Replaces g_SetSlots[slot] by the set read from file (borrowed); an exception while reading is
// reported and leaves the slot empty. True when a set was stored.
bool ReadSetFileIntoSlot(CTextFile& file, int slot);
