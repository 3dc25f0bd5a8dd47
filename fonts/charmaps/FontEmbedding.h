#pragma once
#include "fonts/charmaps/FontData.h"

// Whether the font's licence lets a document embed it: the usage bits of fsType in 'OS/2' allow it
// unless restricted-licence embedding (2) is the least restrictive of the bits set. A font without a
// readable 'OS/2' table counts as embeddable.
bool AllowsEmbedding(const CFontData& font);
