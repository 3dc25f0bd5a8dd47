#pragma once

// The charset keywords of font descriptions, matched exactly (case counts): the charset of a name,
// -1 when unknown.
int CharsetFromName(const wchar_t* name);
// The first keyword of a charset; the empty text when there is none.
const wchar_t* CharsetName(int charset);
