#pragma once

// Code-point ranges, inclusive, of the blocks whose entries are made by rule.
bool IsCjkExtensionGOrH(unsigned code);
bool IsCjkUnifiedIdeograph(unsigned code);
bool IsCjkCompatibilityIdeograph(unsigned code);
bool IsTangutRange(unsigned code);

// The code points that have a name made by rule.
bool IsHangulSyllable(unsigned code);
bool IsTangutIdeograph(unsigned code);
bool IsKhitanCharacter(unsigned code);
bool IsNushuCharacter(unsigned code);
bool IsSealIdeograph(unsigned code);
bool HasGeneratedName(unsigned code);

// U+FDD0..U+FDEF and every code point whose low 16 bits are FFFE or FFFF.
bool IsNoncharacter(unsigned code);

// Each name is a new[] text for the caller, or null outside its range: the prefix and the code in
// upper-case hex (4 digits below 0x10000, 5 below 0x100000, else 6).
wchar_t* MakeCjkIdeographName(unsigned code);
wchar_t* MakeTangutIdeographName(unsigned code);
wchar_t* MakeKhitanCharacterName(unsigned code);
wchar_t* MakeNushuCharacterName(unsigned code);
wchar_t* MakeSealIdeographName(unsigned code);
// "HANGUL SYLLABLE " and the short names of the jamo; with alternative, followed by " (", the
// alternative short names and ")".
wchar_t* MakeHangulSyllableName(unsigned code, bool alternative);
// The canonical decomposition line of a Hangul syllable: U+2261, a space, then each jamo as its code
// in four hex-digit glyphs, a no-break space and the jamo itself, the jamo joined by a no-break space
// and a space.
wchar_t* MakeHangulDecompositionLine(unsigned code);
