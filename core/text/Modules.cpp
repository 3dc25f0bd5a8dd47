/*
 * Both handles start out as the running executable's own module.
 */
#include "core/text/Modules.h"

HINSTANCE g_ResourceModule = GetModuleHandleW(nullptr);
HINSTANCE g_ProgramModule = GetModuleHandleW(nullptr);
