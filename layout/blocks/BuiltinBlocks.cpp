#include "layout/blocks/BuiltinBlocks.h"
#include "core/text/Modules.h"
#include <cwctype>
#include <memory>

// The rows of the blocks of Unicode 14.0, the first code of each row and its name in the comment.
const unsigned short g_BuiltinBlocks[kBuiltinBlockCount + 1] = {
    2,     // 0000 CO Controls
    6,     // 0020 Basic Latin
    2,     // 0080 C1 Controls
    6,     // 00A0 Latin-1 Supplement
    8,     // 0100 Latin Extended-A
    8,     // 0180 Latin Extended-B
    5,     // 0200 Latin Extended-B
    6,     // 0250 IPA Extensions
    5,     // 02B0 Spacing Modifier Letters
    7,     // 0300 Combining Diacritical Marks
    9,     // 0370 Greek and Coptic
    16,    // 0400 Cyrillic
    3,     // 0500 Cyrillic Supplement
    6,     // 0530 Armenian
    7,     // 0590 Hebrew
    16,    // 0600 Arabic
    5,     // 0700 Syriac
    3,     // 0750 Arabic Supplement
    4,     // 0780 Thaana
    4,     // 07C0 NKo
    4,     // 0800 Samaritan
    2,     // 0840 Mandaic
    1,     // 0860 Syriac Supp.
    3,     // 0870 Arabic Extended-B
    6,     // 08A0 Arabic Extended-A
    8,     // 0900 Devanagari
    8,     // 0980 Bengali
    8,     // 0A00 Gurmukhi
    8,     // 0A80 Gujarati
    8,     // 0B00 Oriya
    8,     // 0B80 Tamil
    8,     // 0C00 Telugu
    8,     // 0C80 Kannada
    8,     // 0D00 Malayalam
    8,     // 0D80 Sinhala
    8,     // 0E00 Thai
    8,     // 0E80 Lao
    16,    // 0F00 Tibetan
    10,    // 1000 Myanmar
    6,     // 10A0 Georgian
    16,    // 1100 Hangul Jamo
    16,    // 1200 Ethiopic
    8,     // 1300 Ethiopic
    2,     // 1380 Ethiopic Suppl.
    6,     // 13A0 Cherokee
    32,    // 1400 Unified Canadian Aboriginal Syllabics
    8,     // 1600 Unified Canadian Aboriginal Syllabics
    2,     // 1680 Ogham
    6,     // 16A0 Runic
    2,     // 1700 Tagalog
    2,     // 1720 Hanunoo
    2,     // 1740 Buhid
    2,     // 1760 Tagbanwa
    8,     // 1780 Khmer
    11,    // 1800 Mongolian
    5,     // 18B0 Unified Canadian Aboriginal Syllabics Extended
    5,     // 1900 Limbu
    3,     // 1950 Tai Le
    6,     // 1980 New Tai Lue
    2,     // 19E0 Khmer Symbols
    2,     // 1A00 Buginese
    9,     // 1A20 Tai Tham
    5,     // 1AB0 Combining Diacritical Marks Extended
    8,     // 1B00 Balinese
    4,     // 1B80 Sundanese
    4,     // 1BC0 Batak
    5,     // 1C00 Lepcha
    3,     // 1C50 Ol Chiki
    1,     // 1C80 Cyrillic Ext.-C
    3,     // 1C90 Georgian Extended
    1,     // 1CC0 Sund. Supp.
    3,     // 1CD0 Vedic Extensions
    8,     // 1D00 Phonetic Extensions
    4,     // 1D80 Phonetic Extensions Supplement
    4,     // 1DC0 Comb. Diacritical Marks Supplement
    16,    // 1E00 Latin Extended Additional
    16,    // 1F00 Greek Extended
    7,     // 2000 General Punctuation
    3,     // 2070 Superscripts & Subscripts
    3,     // 20A0 Currency Symbols
    3,     // 20D0 Comb. Diac. Marks Symbols
    5,     // 2100 Letterlike Symbols
    4,     // 2150 Number Forms
    7,     // 2190 Arrows
    16,    // 2200 Mathematical Operators
    16,    // 2300 Miscellaneous Technical
    4,     // 2400 Control Pictures
    2,     // 2440 Optical Character Recognition
    10,    // 2460 Enclosed Alphanumerics
    8,     // 2500 Box Drawing
    2,     // 2580 Block Elements
    6,     // 25A0 Geometric Shapes
    16,    // 2600 Miscellaneous Symbols
    12,    // 2700 Dingbats
    3,     // 27C0 Misc. Math Symbols-A
    1,     // 27F0 Supp. Arr.-A
    16,    // 2800 Braille Patterns
    8,     // 2900 Supplemental Arrows-B
    8,     // 2980 Miscellaneous Mathematical Symbols-B
    16,    // 2A00 Supplemental Mathematical Operators
    16,    // 2B00 Miscellaneous Symbols and Arrows
    6,     // 2C00 Glagolitic
    2,     // 2C60 Latin Extend.-C
    8,     // 2C80 Coptic
    3,     // 2D00 Georgian Supplement
    5,     // 2D30 Tifinagh
    6,     // 2D80 Ethiopic Extended
    2,     // 2DE0 Cyrillic Extend.-A
    8,     // 2E00 Supplemental Punctuation
    8,     // 2E80 CJK Radicals Supplement
    14,    // 2F00 Kangxi Radicals
    1,     // 2FE0 Unas.
    1,     // 2FF0 Ideogr. Desc.
    4,     // 3000 CJK Symbols and Punctuation
    6,     // 3040 Hiragana
    6,     // 30A0 Katakana
    3,     // 3100 Bopomofo
    6,     // 3130 Hangul Compatibility Jamo
    1,     // 3190 Kan- bun
    2,     // 31A0 Bopomofo Extend.
    3,     // 31C0 CJK Strokes
    1,     // 31F0 Kata. Phon. Ext.
    16,    // 3200 Enclosed CJK Letters and Months
    16,    // 3300 CJK Compatibility
    400,   // 3400 CJK Unified Ideographs Extension A
    12,    // 4D00 CJK Unified Ideographs Extension A
    4,     // 4DC0 Yijing Hexagram Symbols
    1312,  // 4E00 CJK Unified Ideographs
    64,    // A000 Yi Syllables
    9,     // A400 Yi Syllables
    4,     // A490 Yi Radicals
    3,     // A4D0 Lisu
    16,    // A500 Vai
    4,     // A600 Vai
    6,     // A640 Cyrillic Extended-B
    6,     // A6A0 Bamum
    2,     // A700 Mod. Tone Letters
    14,    // A720 Latin Extended-D
    3,     // A800 Syloti Nagri
    1,     // A830 Com. Ind. Num.
    4,     // A840 Phags-pa
    6,     // A880 Saurashtra
    2,     // A8E0 Devanag. Extend.
    3,     // A900 Kayah Li
    3,     // A930 Rejang
    2,     // A960 Hang. Jam. Extend.-A
    6,     // A980 Javanese
    2,     // A9E0 Myanmar Extend.-B
    6,     // AA00 Cham
    2,     // AA60 Myanmar Extend.-A
    6,     // AA80 Tai Viet
    2,     // AAE0 Meetei Mayek Ext.
    3,     // AB00 Ethiopic Extended-A
    4,     // AB30 Latin Extended-E
    5,     // AB70 Cherokee Supplement
    4,     // ABC0 Meetei Mayek
    688,   // AC00 Hangul Syllables
    11,    // D700 Hangul Syllables
    5,     // D7B0 Hangul Jamo Extended-B
    48,    // D800 High Surrogates
    8,     // DB00 High Surrogates
    8,     // DB80 High Private Use Surrogates
    64,    // DC00 Low Surrogates
    400,   // E000 Private Use Area
    32,    // F900 CJK Compatibility Ideographs
    5,     // FB00 Alphabetic Presentation Forms
    11,    // FB50 Arabic Presentation Forms-A
    32,    // FC00 Arabic Presentation Forms-A
    1,     // FE00 Var. Sel.
    1,     // FE10 Vert. Forms
    1,     // FE20 Comb. Half Marks
    2,     // FE30 CJK Compat. Forms
    2,     // FE50 Small Form Variants
    9,     // FE70 Arabic Presentation Forms-B
    15,    // FF00 Halfwidth and Fullwidth Forms
    1,     // FFF0 Sp.
    8,     // 10000 Linear B Syllabary
    8,     // 10080 Linear B Ideograms
    4,     // 10100 Aegean Numbers
    5,     // 10140 Ancient Greek Numbers
    4,     // 10190 Ancient Symbols
    3,     // 101D0 Phaistos Disc
    8,     // 10200 Unassigned
    2,     // 10280 Lycian
    4,     // 102A0 Carian
    2,     // 102E0 Coptic Epact Num.
    3,     // 10300 Old Italic
    2,     // 10330 Gothic
    3,     // 10350 Old Permic
    2,     // 10380 Ugaritic
    4,     // 103A0 Old Persian
    2,     // 103E0 Unassig.
    5,     // 10400 Deseret
    3,     // 10450 Shavian
    3,     // 10480 Osmanya
    5,     // 104B0 Osage
    3,     // 10500 Elbasan
    4,     // 10530 Caucasian Albanian
    5,     // 10570 Vithkuqi
    4,     // 105C0 Unassigned
    16,    // 10600 Linear A
    8,     // 10700 Linear A
    4,     // 10780 Latin Extended-F
    4,     // 107C0 Unassigned
    4,     // 10800 Cypriot Syllabary
    2,     // 10840 Imperial Aramaic
    2,     // 10860 Palmyrene
    3,     // 10880 Nabataean
    3,     // 108B0 Unassigned
    2,     // 108E0 Hatran
    2,     // 10900 Phoenician
    2,     // 10920 Lydian
    4,     // 10940 Unassigned
    2,     // 10980 Meroitic Hieroglyphs
    6,     // 109A0 Meroitic Cursive
    6,     // 10A00 Kharoshthi
    2,     // 10A60 Old South Arabian
    2,     // 10A80 Old North Arabian
    2,     // 10AA0 Unassig.
    4,     // 10AC0 Manichaean
    4,     // 10B00 Avestan
    2,     // 10B40 Inscript. Parthian
    2,     // 10B60 Inscript. Pahlavi
    3,     // 10B80 Psalter Pahlavi
    5,     // 10BB0 Unassigned
    5,     // 10C00 Old Turkic
    3,     // 10C50 Unassigned
    8,     // 10C80 Old Hungarian
    4,     // 10D00 Hanifi Rohingya
    12,    // 10D40 Unassigned
    6,     // 10E00 Unassigned
    2,     // 10E60 Rumi Num. Symbols
    4,     // 10E80 Yezidi
    4,     // 10EC0 Unassigned
    3,     // 10F00 Old Sogdian
    4,     // 10F30 Sogdian
    4,     // 10F70 Old Uyghur
    3,     // 10FB0 Chorasmian
    2,     // 10FE0 Elymaic
    8,     // 11000 Brahmi
    5,     // 11080 Kaithi
    3,     // 110D0 Sora Sompeng
    5,     // 11100 Chakma
    3,     // 11150 Mahajani
    6,     // 11180 Sharada
    2,     // 111E0 Sinhala Arch. Num.
    5,     // 11200 Khojki
    3,     // 11250 Unassigned
    3,     // 11280 Multani
    5,     // 112B0 Khudawadi
    8,     // 11300 Grantha
    8,     // 11380 Unassigned
    8,     // 11400 Newa
    6,     // 11480 Tirhuta
    2,     // 114E0 Unassig.
    8,     // 11500 Unassigned
    8,     // 11580 Siddham
    6,     // 11600 Modi
    2,     // 11660 Mongolian Suppl.
    5,     // 11680 Takri
    3,     // 116D0 Unassigned
    5,     // 11700 Ahom
    11,    // 11750 Unassigned
    5,     // 11800 Dogra
    5,     // 11850 Unassigned
    6,     // 118A0 Warang Citi
    6,     // 11900 Dives Akuru
    4,     // 11960 Unassigned
    6,     // 119A0 Nandinagari
    5,     // 11A00 Zanabazar Square
    6,     // 11A50 Soyombo
    1,     // 11AB0 UCAS Ext.-A
    4,     // 11AC0 Pau Cin Hau
    16,    // 11B00 Unassigned
    7,     // 11C00 Bhaiksuki
    5,     // 11C70 Marchen
    4,     // 11CC0 Unassigned
    6,     // 11D00 Masaram Gondi
    5,     // 11D60 Gunjala Gondi
    5,     // 11DB0 Unassigned
    14,    // 11E00 Unassigned
    2,     // 11EE0 Makasar
    11,    // 11F00 Unassigned
    1,     // 11FB0 Lisu Supp.
    4,     // 11FC0 Tamil Supplement
    64,    // 12000 Cuneiform
    8,     // 12400 Cuneiform Numbers and Punctuation
    8,     // 12480 Early Dynastic Cuneiform
    5,     // 12500 Early Dynastic Cuneiform
    11,    // 12550 Unassigned
    144,   // 12600 Unassigned
    9,     // 12F00 Unassigned
    7,     // 12F90 Cypro-Minoan
    64,    // 13000 Egyptian Hieroglyphs
    3,     // 13400 Egyptian Hieroglyphs
    1,     // 13430 Egyptian Hieroglyph Format Controls
    12,    // 13440 Unassigned
    240,   // 13500 Unassigned
    32,    // 14400 Anatolian Hieroglyphs
    8,     // 14600 Anatolian Hieroglyphs
    8,     // 14680 Unassigned
    528,   // 14700 Unassigned
    32,    // 16800 Bamum Supplement
    4,     // 16A00 Bamum Supplement
    3,     // 16A40 Mro
    6,     // 16A70 Tangsa
    3,     // 16AD0 Bassa Vah
    9,     // 16B00 Pahawh Hmong
    7,     // 16B90 Unassigned
    32,    // 16C00 Unassigned
    4,     // 16E00 Unassigned
    6,     // 16E40 Medefaidrin
    6,     // 16EA0 Unassigned
    10,    // 16F00 Miao
    4,     // 16FA0 Unassigned
    2,     // 16FE0 Ideogr. Symb. & Punct.
    384,   // 17000 Tangut
    48,    // 18800 Tangut Components
    32,    // 18B00 Khitan Small Script
    8,     // 18D00 Tangut Supplement
    8,     // 18D80 Unassigned
    528,   // 18E00 Unassigned
    15,    // 1AF00 Unassigned
    1,     // 1AFF0 Kana Ext.-B
    16,    // 1B000 Kana Supplement
    3,     // 1B100 Kana Extended-A
    4,     // 1B130 Small Kana Extension
    9,     // 1B170 Nushu
    16,    // 1B200 Nushu
    144,   // 1B300 Unassigned
    10,    // 1BC00 Duployan
    1,     // 1BCA0 S'hd. Fmt. Ctrl.
    5,     // 1BCB0 Unassigned
    288,   // 1BD00 Unassigned
    13,    // 1CF00 Znamenny Musical Notation
    3,     // 1CFD0 Unassigned
    16,    // 1D000 Byzantine Musical Symbols
    16,    // 1D100 Musical Symbols
    5,     // 1D200 Ancient Greek Musical Notation
    9,     // 1D250 Unassigned
    2,     // 1D2E0 Mayan Num.
    6,     // 1D300 Tai Xuan Jing Symbols
    2,     // 1D360 Counting Rod Num.
    8,     // 1D380 Unassigned
    64,    // 1D400 Mathematical Alphanumeric Symbols
    32,    // 1D800 Sutton SignWriting
    11,    // 1DA00 Sutton SignWriting
    5,     // 1DAB0 Unassigned
    64,    // 1DB00 Unassigned
    16,    // 1DF00 Latin Extended-G
    3,     // 1E000 Glagolitic Supplement
    13,    // 1E030 Unassigned
    5,     // 1E100 Nyiakeng Puachue Hmong
    11,    // 1E150 Unassigned
    9,     // 1E200 Unassigned
    3,     // 1E290 Toto
    4,     // 1E2C0 Wancho
    64,    // 1E300 Unassigned
    14,    // 1E700 Unassigned
    2,     // 1E7E0 Ethiopic Extend.-B
    14,    // 1E800 Mende Kikakui
    2,     // 1E8E0 Unassig.
    6,     // 1E900 Adlam
    10,    // 1E960 Unassigned
    32,    // 1EA00 Unassigned
    7,     // 1EC00 Unassigned
    5,     // 1EC70 Indic Siyaq Numbers
    4,     // 1ECC0 Unassigned
    5,     // 1ED00 Ottoman Siyaq Numbers
    11,    // 1ED50 Unassigned
    16,    // 1EE00 Arabic Mathematical Alphabetic Symbols
    16,    // 1EF00 Unassigned
    3,     // 1F000 Mahjong Tiles
    7,     // 1F030 Domino Tiles
    6,     // 1F0A0 Playing Cards
    16,    // 1F100 Enclosed Alphanumeric Supplement
    16,    // 1F200 Enclosed Ideographic Supplement
    48,    // 1F300 Miscellaneous Symbols and Pictographs
    5,     // 1F600 Emoticons
    3,     // 1F650 Ornamental Dingbats
    8,     // 1F680 Transport and Map Symbols
    8,     // 1F700 Alchemical Symbols
    8,     // 1F780 Geometric Shapes Extended
    16,    // 1F800 Supplemental Arrows-C
    16,    // 1F900 Supplemental Symbols and Pictographs
    7,     // 1FA00 Chess Symbols
    9,     // 1FA70 Symbols and Pictographs Extended-A
    16,    // 1FB00 Symbols for Legacy Computing
    64,    // 1FC00 Unassigned
    2656,  // 20000 CJK Unified Ideographs Extension B
    14,    // 2A600 CJK Unified Ideographs Extension B
    2,     // 2A6E0 Unassig.
    256,   // 2A700 CJK Unified Ideographs Extension C
    4,     // 2B700 CJK Unified Ideographs Ext. C
    12,    // 2B740 CJK Unified Ideographs Extension D
    2,     // 2B800 CJK Unif. Id. Ext. D
    14,    // 2B820 CJK Unified Ideographs Extension E
    336,   // 2B900 CJK Unified Ideographs Extension E
    11,    // 2CE00 CJK Unified Ideographs Extension E
    5,     // 2CEB0 CJK Unified Ideographs Extension F
    448,   // 2CF00 CJK Unified Ideographs Extension F
    15,    // 2EB00 CJK Unified Ideographs Extension F
    1,     // 2EBF0 Unas.
    192,   // 2EC00 Unassigned
    32,    // 2F800 CJK Compatibility Ideographs Supplement
    2,     // 2FA00 CJK Compat. Id. Suppl.
    14,    // 2FA20 Unassigned
    80,    // 2FB00 Unassigned
    304,   // 30000 CJK Unified Ideographs Extension G
    5,     // 31300 CJK Unified Ideographs Extension G
    11,    // 31350 Unassigned
    44736, // 31400 Unassigned
    8,     // E0000 Tags
    8,     // E0080 Unassigned
    15,    // E0100 Variation Selectors Supplement
    1,     // E01F0 Unas.
    4064,  // E0200 Unassigned
    4096,  // F0000 Supplementary Private Use Area-A
    4096,  // 100000 Supplementary Private Use Area-B
    2000,  // sentinel: marks the end only
};

namespace {

constexpr int kUnassignedPrefixLength = 4;

// A string of the resource module; string resources are counted, not NUL-terminated.
int LoadBlockString(int id, const wchar_t*& text) {
    int length = LoadStringW(g_ResourceModule, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0)
        text = L"";
    return length > 0 ? length : 0;
}

// Whether the row's name is the head's name, without regard to case, or that name with words cut short
// and ended by a dot ("CJK Unif. Id. Ext. D" for "CJK Unified Ideographs Extension D"), as the rows of a
// block split at a multiple of 256 are named.
bool ContinuesBlock(const wchar_t* row, int rowLength, const CBlockHead& head) {
    int i = 0, j = 0;
    while (i < rowLength) {
        if (j < head.nameLength && std::towlower(row[i]) == std::towlower(head.name[j])) {
            ++i;
            ++j;
        } else if (row[i] == L'.' && i > 0 && std::iswalpha(row[i - 1]) && j < head.nameLength &&
                   std::iswalpha(head.name[j])) {
            while (j < head.nameLength && std::iswalpha(head.name[j]))
                ++j;
            ++i;
        } else {
            return false;
        }
    }
    return j == head.nameLength;
}

} // namespace

int BuildBuiltinBlockHeads(CDynArray<CBlockHead*>& table) {
    const wchar_t* unassigned;
    int prefixLength = LoadBlockString(IDS_BLOCK_UNASSIGNED, unassigned);
    if (prefixLength > kUnassignedPrefixLength)
        prefixLength = kUnassignedPrefixLength;
    unsigned first = 0;
    CBlockHead* last = nullptr; // the head stored last, owned by the table
    for (int row = 0; row < kBuiltinBlockCount; ++row) {
        unsigned end = first + 16u * g_BuiltinBlocks[row];
        const wchar_t* name;
        int length = LoadBlockString(IDS_BLOCK_FIRST + row, name);
        if (prefixLength > 0 && length >= prefixLength && wcsncmp(name, unassigned, prefixLength) == 0) {
            first = end;
            continue;
        }
        if (last && ContinuesBlock(name, length, *last)) {
            last->lastCode = end - 1;
        } else {
            std::unique_ptr<CBlockHead> head(new CBlockHead(name, length, first, end - 1));
            table.Add(head.get());
            last = head.release();
        }
        first = end;
    }
    return kBuiltinBlockCount;
}
