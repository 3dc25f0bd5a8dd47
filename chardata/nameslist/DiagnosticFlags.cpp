/*
 * Defines the diagnostics flag word, which starts with no check selected.
 */
#include "chardata/nameslist/DiagnosticFlags.h"

DWORD g_DiagnosticFlags = 0;
