#include "chardata/DiagnosticFlags.h"

DWORD g_DiagnosticFlags = 0;
