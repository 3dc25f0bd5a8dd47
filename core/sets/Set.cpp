/*
 * Starts the live-set count that CSet's constructors raise and its destructor lowers.
 */
#include "core/sets/Set.h"

volatile LONG g_LiveSetCount = 0;
