#pragma once
#include "core/containers/DynArray.h"
#include "layout/hansources/SrcFormat.h"
#include <memory>

// The sources of one format in display order, walked by a page for each code point it shows.
class CSourceList {
public:
    // format: static (g_SrcFormats).
    explicit CSourceList(const CSrcFormat& format);
    CSourceList(const CSourceList&) = delete;
    CSourceList& operator=(const CSourceList&) = delete;

    int GetCount() const { return sources.GetCount(); }
    // The source number at the index, 0 .. GetCount() - 1.
    int SourceAt(int index) const { return sources.At(index); }
    const CSrcFormat& Format() const { return format; }

    // Starts the walk at the first source again.
    void Restart() { cursor = 0; }
    // From the cursor on, the index of the next source that has the code point (IsSourcePresent),
    // after which the cursor stands; -1 when there is none, and the walk is finished until Restart.
    int NextPresentSource(unsigned code);

private:
    CDynArray<int> sources;
    const CSrcFormat& format;
    int cursor;
};

// A new list of the format's sources; null for an index outside g_SrcFormats.
std::unique_ptr<CSourceList> CreateSourceList(int formatIndex);
