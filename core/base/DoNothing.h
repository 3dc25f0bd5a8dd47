#pragma once

// The one body of every operation that has nothing to do; overrides and callers name it instead of
// writing empty bodies of their own.
inline void DoNothing() {}
