#pragma once

// For the names lists of a few earlier releases, recognised by their title and a tag in their
// subtitle, suppresses in advance the messages those files are known to raise.
void SuppressKnownFileMessages(const wchar_t* title, const wchar_t* subtitle);
