#pragma once

// LoadUnihanDatabase once no layout run is left: the run reads the Unihan tables without a lock.
// False, keeping the data loaded before, when the run does not stop within StopLayoutThread's
// wait or a paint of the page does not end.
bool LoadUnihanDatabaseSafely(const wchar_t* path);
