#pragma once

class CBitSet;

// The sets of a names-list load's checks: created at its start when their diagnostics flag is set,
// released at its end, null otherwise. Each holds one reference.
extern CBitSet*
    g_ReferencedCodes; // Cross references: codes a comment, decomposition or cross reference refers to
extern CBitSet* g_ReferenceNamedCodes; // Cross references: codes the UnicodeData file names
extern CBitSet* g_UnassignedCodes;     // Unassigned / Defined: codes the list accounts unassigned
