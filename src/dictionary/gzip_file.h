#pragma once
// gzip files (RFC 1952) as dictionaries use them: the header with its extra
// field, and inflating a whole small file (an .idx.gz, or a .dict.dz made
// by plain gzip) into memory with a cap on what it may grow to.

#include <cstddef>
#include <string>
#include <string_view>

#include "dictionary/dictionary_fault.h"

namespace tovrin::dictionary {

struct GzipHeader {
  std::string_view extra;  // the FEXTRA field, empty when there is none
  size_t dataStart = 0;    // where the deflate data begin
};

// False when the bytes do not begin with a whole gzip header of deflate data.
bool ParseGzipHeader(std::string_view file, GzipHeader& header);

// The data of the subfield SI1 SI2 of an extra field; empty when absent.
std::string_view GzipExtraSubfield(std::string_view extra, char si1, char si2);

// DataNotInflatable for bytes that are no complete gzip file, DataTooLarge
// when the data would exceed `cap` bytes (nothing past the cap is inflated).
DictionaryFault InflateGzipFile(std::string_view file, size_t cap, std::string& out);

// Larger than any dictionary index; a .dict this large needs dictzip's table.
constexpr size_t kWholeInflateCap = size_t{64} << 20;

}  // namespace tovrin::dictionary
