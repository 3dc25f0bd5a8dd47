#pragma once

class CBlockHead;
class CBookFormat;
class CPage;
struct CItem;

// The title page (one reference, the caller's) from the first Title item after the cursor, for the
// block (borrowed, may be null), numbered with the format's starting page and laid out on the shared
// reference context; null when a block begins first or the names list ends.
CPage* MakeTitlePage(CItem* cursor, CBookFormat* format, const CBlockHead* block);
