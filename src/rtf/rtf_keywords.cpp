/*
 * Answers lookups in fixed tables, with no state between calls. Words and symbols map to a
 * character, to 0 when they are unknown, or to kRtfDropped when they are known but show nothing; a
 * caller has to test for both special values before it adds text. Destination words are sorted
 * into those whose group is skipped and those still read after \*.
 */
#include "rtf/rtf_keywords.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tovrin {
namespace {

struct SpecialChar {
  std::string_view word;
  char32_t character;
};

// Searched from the front, so the order of the entries is free.
constexpr SpecialChar kSpecialChars[] = {
    {"bullet", 0x2022},    {"emdash", 0x2014},   {"emspace", 0x2003},
    {"endash", 0x2013},    {"enspace", 0x2002},  {"ldblquote", 0x201C},
    {"lquote", 0x2018},    {"ltrmark", kRtfDropped}, {"qmspace", 0x2005},
    {"rdblquote", 0x201D}, {"rquote", 0x2019},   {"rtlmark", kRtfDropped},
    {"tab", U'\t'},        {"zwbo", kRtfDropped}, {"zwj", 0x200D},
    {"zwnbo", kRtfDropped}, {"zwnj", 0x200C},
};

// Sorted, for a binary search.
constexpr std::string_view kSkippedDestinations[] = {
    "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atndate", "atnid",
    "atnparent", "atnref", "atntime", "atrfend", "atrfstart", "author", "background",
    "bkmkend", "bkmkstart", "blipuid", "buptim", "category", "colorschememapping",
    "comment", "company", "creatim", "datafield", "datastore", "defchp", "defpap",
    "do", "doccomm", "docvar", "dptxbxtext", "ebcend", "ebcstart", "factoidname",
    "falt", "fchars", "ffdeftext", "ffentrymcr", "ffexitmcr", "ffformat", "ffhelptext",
    "ffname", "ffstattext", "file", "filetbl", "fldinst", "fldtype", "fname",
    "fontemb", "fontfile", "footer", "footerf", "footerl", "footerr", "formfield",
    "ftncn", "ftnsep", "ftnsepc", "g", "generator", "gridtbl", "header", "headerf",
    "headerl", "headerr", "hl", "hlfr", "hlinkbase", "hlloc", "hlsrc", "hsv",
    "htmltag", "info", "keycode", "keywords", "latentstyles", "lchars", "levelnumbers",
    "leveltext", "lfolevel", "linkval", "list", "listlevel", "listname",
    "listoverride", "listoverridetable", "listpicture", "liststylename", "listtable",
    "lsdlockedexcept", "manager", "mhtmltag", "mmathPr",
    "nextfile", "nonesttables", "nonshppict", "objalias", "objclass", "objdata",
    "objname", "objsect", "objtime", "oldcprops", "oldpprops", "oldsprops",
    "oldtprops", "oleclsid", "operator", "panose", "password", "passwordhash",
    "pgdsc", "pgdscno", "pgdsctbl", "picprop", "pn", "pnseclvl", "pntxta", "pntxtb",
    "printim", "private", "propname", "protend", "protstart", "protusertbl", "pxe",
    "revtbl", "revtim", "rsidtbl", "rxe", "shpinst", "sn", "sp",
    "staticval", "stylesheet", "subject", "sv", "svb", "tc", "template", "themedata",
    "title", "txe", "userprops", "wgrffmtfilter", "windowcaption",
    "writereservation", "writereservhash", "xe", "xform", "xmlattrname",
    "xmlattrvalue", "xmlclose", "xmlname", "xmlnstbl", "xmlopen",
};

// Also searched one by one, so this list need not be sorted.
constexpr std::string_view kReadOptionalDestinations[] = {"shppict", "ud"};

}  // namespace

// The match is exact and case-sensitive, as control words are in RTF.
char32_t RtfSpecialCharacter(std::string_view word) {
  for (const SpecialChar& s : kSpecialChars)
    if (s.word == word) return s.character;
  return 0;
}

// Uses the same special results as RtfSpecialCharacter: '-' gives kRtfDropped, while an unlisted
// symbol gives 0.
char32_t RtfSymbolCharacter(char symbol) {
  switch (symbol) {
    case '~': return 0x00A0;        // non-breaking space
    case '_': return 0x2011;        // non-breaking hyphen
    case '-': return kRtfDropped;   // optional hyphen: only a hint where to break
    case '\\': return U'\\';
    case '{': return U'{';
    case '}': return U'}';
    default: return 0;
  }
}

// A word found here hides everything up to the end of its group, so adding one that encloses body
// text would lose that text.
bool IsSkippedRtfDestination(std::string_view word) {
  // A binary search misses entries in an unsorted table, so a word added in the wrong place stops
  // the build. The order is by character code, where capitals come before small letters: the 'P'
  // of "mmathPr" counts as smaller than any small letter.
  static_assert(std::is_sorted(std::begin(kSkippedDestinations), std::end(kSkippedDestinations)));
  return std::binary_search(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word);
}

// The caller asks this only for the first word after \*; a destination in neither table is then
// skipped by that caller.
bool IsReadOptionalRtfDestination(std::string_view word) {
  return std::find(std::begin(kReadOptionalDestinations), std::end(kReadOptionalDestinations),
                   word) != std::end(kReadOptionalDestinations);
}

}  // namespace tovrin
