#include "core/Set.h"

volatile LONG g_LiveSetCount = 0;
