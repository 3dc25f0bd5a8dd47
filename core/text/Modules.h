#pragma once
#include <windows.h>

// The module strings, dialogs, menus, icons and accelerators are loaded from: the program itself
// or the resource library of the chosen user-interface language.
extern HINSTANCE g_ResourceModule;

// The program's own module.
extern HINSTANCE g_ProgramModule;
