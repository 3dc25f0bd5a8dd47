#pragma once

class CBookModel;
class CTextFile;
struct CParseContext;

// The loading operations of CBookModel (LoadNamesList, Relayout, RestartLayout, BuildFindSet) are
// defined beside this, where the loaders they use are known.

// Reads the names list of the file and makes it the model's, replacing the one it had. The layout
// run is stopped first (the user is asked while it will not stop); the list shown stays whole, and
// its page paintable, while the new one is read, and goes with its arena only once the page and the
// pagination tables that reach into it are gone. A file without items leaves the model without a
// names list. False, the model unchanged, when the user chose not to wait for the run or a paint of
// the page did not end.
bool ParseNamesListFile(CParseContext& context, CBookModel& model, CTextFile& file);
