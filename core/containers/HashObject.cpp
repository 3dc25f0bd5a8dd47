/*
 * Inserts each code by copying the list into an array one longer.
 */
#include "core/containers/HashObject.h"

void HashObjectMap::Add(int code) {
    int* grown = new int[count + 1];
    int at = 0;
    // Adding 5 to 3, 5, 9 stops at index 1.
    while (at < count && codes[at] < code) {
        grown[at] = codes[at];
        ++at;
    }
    grown[at] = code;
    for (int i = at; i < count; ++i)
        grown[i + 1] = codes[i];
    delete[] codes;
    codes = grown;
    ++count;
}
