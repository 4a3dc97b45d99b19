/*
 * Cuts the raw bytes of one dictionary entry into typed fields, then renders the textual ones for
 * display. SplitEntryFields walks the data from the front through TakeField, which consumes one
 * field per call; EntryText passes the resulting fields through FieldText and joins the parts that
 * are not empty. The fields are views into the caller's bytes, so those bytes must stay alive
 * until EntryText has run.
 */
#include "dictionary/stardict_entry.h"

#include <cctype>

#include "core/text_codec.h"
#include "dictionary/big_endian.h"
#include "dictionary/markup_text.h"

namespace tovrin::dictionary {
namespace {

bool IsText(char type) { return std::islower(static_cast<unsigned char>(type)) != 0; }

// Takes one field of `type` from the front of `data`; `last` says the
// field runs to the end (sametypesequence's last field).
bool TakeField(char type, bool last, std::string_view& data, std::vector<EntryField>& fields) {
  std::string_view field;
  if (last) {
    field = data;
    data = {};
  } else if (IsText(type)) {
    const size_t nul = data.find('\0');
    field = data.substr(0, nul);  // a last field without its NUL is forgiven
    data = nul == std::string_view::npos ? std::string_view() : data.substr(nul + 1);
  } else {
    // With the four size bytes known to be there, data.size() - 4 cannot wrap: 10 bytes of data
    // admit a size of at most 6.
    if (data.size() < 4) return false;
    const uint64_t size = ReadBigEndian(data, 4);
    if (size > data.size() - 4) return false;
    field = data.substr(4, size_t(size));
    data = data.substr(4 + size_t(size));
  }
  // Only the branch for a last field can leave a NUL here, since the search above already stops
  // before it.
  if (IsText(type) && !field.empty() && field.back() == '\0') field.remove_suffix(1);
  fields.push_back({type, field});
  return true;
}

// Invalid UTF-8 bytes become U+FFFD, so a damaged entry still shows.
std::string Sanitized(std::string_view text) {
  return IsValidUtf8(text) ? std::string(text) : Utf16ToUtf8(Utf8ToUtf16(text));
}

std::string FieldText(const EntryField& field) {
  const std::string_view d = field.data;
  switch (field.type) {
    case 'm': case 'y': return TidyLines(Sanitized(d));
    // Type l is in some locale's encoding, so bytes that are not UTF-8 drop the field instead of
    // filling it with U+FFFD.
    case 'l': return IsValidUtf8(d) ? TidyLines(d) : std::string();
    case 't': return d.empty() ? std::string() : "[" + Sanitized(d) + "]";
    case 'x': case 'g': case 'k': return MarkupToText(Sanitized(d), Markup::Xml);
    case 'h': return MarkupToText(Sanitized(d), Markup::Html);
    default: return {};
  }
}

}  // namespace

// On false, `fields` still holds what was taken before the bad field.
bool SplitEntryFields(std::string_view data, std::string_view sameTypeSequence, std::vector<EntryField>& fields) {
  fields.clear();
  // With the sequence "tm", t ends at its NUL and m takes everything left, later NULs included.
  for (size_t i = 0; i < sameTypeSequence.size(); ++i)
    if (!TakeField(sameTypeSequence[i], i + 1 == sameTypeSequence.size(), data, fields)) return false;
  while (sameTypeSequence.empty() && !data.empty()) {
    const char type = data[0];
    if (!std::isalpha(static_cast<unsigned char>(type))) return false;
    data.remove_prefix(1);
    if (!TakeField(type, false, data, fields)) return false;
  }
  return true;
}

std::string EntryText(const std::vector<EntryField>& fields) {
  std::string text;
  for (const EntryField& field : fields) {
    const std::string part = FieldText(field);
    if (part.empty()) continue;
    if (!text.empty()) text += '\n';
    text += part;
  }
  return text;
}

}  // namespace tovrin::dictionary
