/*
 * Defines the three check-set pointers, which start out null.
 */
#include "chardata/nameslist/CheckSets.h"

CBitSet* g_ReferencedCodes = nullptr;
CBitSet* g_ReferenceNamedCodes = nullptr;
CBitSet* g_UnassignedCodes = nullptr;
