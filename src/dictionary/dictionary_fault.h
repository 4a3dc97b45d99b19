#pragma once
// Why a StarDict dictionary (or one of its entries) was left out of a card,
// with the text the card's footer shows for it.

#include <string>

namespace tovrin::dictionary {

enum class DictionaryFault {
  None,
  UnreadableFile,     // a file of the dictionary cannot be opened or read
  NotAnInfoFile,      // the .ifo does not begin as a StarDict .ifo
  UnknownVersion,     // neither 2.4.2 nor 3.0.0
  MissingField,       // bookname, wordcount or idxfilesize absent or not a number
  BadOffsetBits,      // idxoffsetbits other than 32 or 64, or 64 in a 2.4.2 file
  MissingIndex,       // no .idx or .idx.gz beside the .ifo
  IndexSizeMismatch,  // the index is not as long as idxfilesize says
  TruncatedIndex,     // an index entry runs past the end, or a word is too long
  WordCountMismatch,  // the index holds another number of words than wordcount
  UnsortedIndex,      // a word sorts before the one ahead of it
  MissingData,        // no .dict or .dict.dz beside the .ifo
  DataNotInflatable,  // the .dict.dz (or .idx.gz) is no gzip file that inflates
  DataTooLarge,       // a gzip file without dictzip's chunk table, too large to inflate whole
  IndexPastData,      // an index entry points past the end of the data
  BadSynonyms,        // the .syn is damaged; the dictionary is used without it
  EntryUnreadable,    // one entry's data did not inflate or does not parse
  NotInstalled,       // WordNet's files are not there
};

// The reason in the interface's language, e.g. "索引文件不完整".
std::string FaultText(DictionaryFault fault);

}  // namespace tovrin::dictionary
