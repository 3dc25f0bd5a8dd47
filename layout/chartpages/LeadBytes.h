#pragma once

// The pages of a legacy code-page chart: page 0 shows the single-byte characters, page p of a
// double-byte code page the characters of its p-th lead byte (counted over the lead-byte ranges the
// system gives). In code page 1200 page p shows U+pp00..U+ppFF.

// The first code of the page (the lead byte in the second byte); -1 for a page past the last lead
// byte, or any page but 0 of a code page the system does not know.
int LeadByteFirstCode(int page, int codePage);

// The number of lead-byte values of the code page; 0 for a single-byte one.
int LeadByteCount(int codePage);

// The codes of the page, first moved up to the first code the code page has; answers the page's
// 16-code columns, 0 (first and last untouched) for a page without codes.
int LeadBytePageRange(int codePage, int page, unsigned& first, unsigned& last);
