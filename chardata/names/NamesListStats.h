#pragma once

// The counts of the last names-list load, kept for the File Statistics page and the Statistics
// sheet. Written only by the user-interface thread while a names list loads, read afterwards.
struct NamesListStats {
    int linesInFile;      // the line count at the end of the line loop, a UTF-8 declaration included
    int generatedLines;   // code entries made for the positions of gaps
    int generatedHeaders; // headings made by the variation summaries
    int nameLines;        // code lines of the file and generated code entries
    int characters;       // code lines with a character name
    int reserved;         // code lines without a name or with a name beginning "<r"
    int secondaryLines;   // secondary lines stored as items
    int aliases;
    int formalAliases;
    int comments;
    int crossRefs;
    int bareCrossRefs;
    int canonicalDecompositions;
    int compatibilityDecompositions;
    int variationLines;
    int headerLines; // lines beginning with '@' that count as headers
    int blocks;
    int pageBreaks;
    int subheaders;
    int notices;
    int titleLines;
    int subtitles;
    int indexTabs;
    int variationHeaders;
    int altGlyphHeaders;
    int mixedSummaryHeaders;
    int specialLines; // empty, sidebar and ignored lines
    int emptyLines;
    int sidebarLines;
    int ignoredLines;
    int isoComments;     // ISO comments in parentheses after a character name
    int annexPNotes;     // annotation stars after a character name
    int codeReferences;  // code references converted in comment text
    int items;           // items stored for lines of the file, the variation summaries' included
    int totalCharacters; // characters the list defines, predefined ranges included
    int parseTime;       // milliseconds of the line loop
};

extern NamesListStats g_NamesListStats;

// The timings of the last pagination that the Statistics sheet shows beside the names-list counts;
// the layout fills them.
struct LayoutTimings {
    int pagesLaidOut;
    int layoutTime; // milliseconds
    int layoutElements;
    int fontsInitialised;
    int fontTime; // milliseconds
};

extern LayoutTimings g_LayoutTimings;

// Every counter of both records back to zero.
void ResetStatistics();
