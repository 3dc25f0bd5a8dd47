#pragma once

class CTextFile;

// The standardized variation sequences file: each CJK compatibility ideograph it maps is filed with
// the standardized variation sequence of its unified ideograph.

// Reads the file (borrowed). When the whole file was read, the new table replaces the old one, slot
// 14 of g_SetSlots receives the compatibility ideographs it maps and slot 15 the bases of its
// sequences, and the result is true; an aborted read (CUserAbortException) leaves all three as they
// were. Errors go through the parser's report; a line whose sequence does not start with a code point
// is reported and passed over.
bool ReadVariationData(CTextFile& file);

// The sequence the compatibility ideograph stands for ("349E FE00"), borrowed until the next load;
// null when the loaded file maps no sequence to it.
const wchar_t* FindStandardizedVariation(unsigned code);
