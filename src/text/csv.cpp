// ParseCsv: a small state machine over the bytes; UTF-8 needs nothing of its
// own, as no byte of a multi-byte character is a comma, quote or break.
#include "text/csv.h"

namespace tovrin {
namespace {

class CsvParser {
 public:
  // Holds only a view, so the text must outlive the parser; the table owns copies of its fields.
  explicit CsvParser(std::string_view text) : text_(text) {}

  CsvTable Parse() {
    // Left in, the mark would become part of the first field, and a header name there would not be
    // recognised.
    if (text_.starts_with("\xEF\xBB\xBF")) i_ = 3;
    while (i_ < text_.size() && table_.unclosedQuoteLine == 0) ReadRecord();
    // Empties the member, so a parser is good for one Parse.
    return std::move(table_);
  }

 private:
  void ReadRecord() {
    CsvRecord record{{}, line_};
    for (;;) {
      record.fields.push_back(ReadField());
      // After a comma another field is always read, even at the end of the text: "a," gives two
      // fields, the second empty.
      if (i_ >= text_.size() || text_[i_] != ',') break;
      ++i_;
    }
    SkipLineEnd();
    // A lone "," gives two empty fields and is kept.
    const bool empty = record.fields.size() == 1 && record.fields[0].empty();
    if (!empty) table_.records.push_back(std::move(record));
  }

  std::string ReadField() {
    std::string field;
    if (i_ < text_.size() && text_[i_] == '"') ReadQuoted(field);
    while (i_ < text_.size() && text_[i_] != ',' && text_[i_] != '\n' && text_[i_] != '\r') field += text_[i_++];
    return field;
  }

  // Starts on the opening quote and leaves i_ just past the closing one; ReadField then appends
  // whatever follows up to the next comma or break.
  void ReadQuoted(std::string& field) {
    const int opened = line_;
    for (++i_; i_ < text_.size(); ++i_) {
      const char c = text_[i_];
      if (c == '"') {
        if (i_ + 1 < text_.size() && text_[i_ + 1] == '"') {
          field += '"';
          ++i_;
          continue;
        }
        ++i_;
        return;
      }
      // CR LF inside quotes counts once, at its LF.
      if (c == '\n' || (c == '\r' && !(i_ + 1 < text_.size() && text_[i_ + 1] == '\n'))) ++line_;
      field += c;
    }
    // The text read so far still ends up in a record, so callers must check this line before using
    // the records.
    table_.unclosedQuoteLine = opened;
  }

  void SkipLineEnd() {
    if (i_ < text_.size() && text_[i_] == '\r') ++i_;
    if (i_ < text_.size() && text_[i_] == '\n') ++i_;
    ++line_;
  }

  std::string_view text_;
  size_t i_ = 0;
  int line_ = 1;
  CsvTable table_;
};

bool NeedsQuotes(std::string_view field) {
  if (field.find_first_of(",\"\r\n") != std::string_view::npos) return true;
  return !field.empty() && (field.front() == ' ' || field.back() == ' ' || field.front() == '\t');
}

}  // namespace

CsvTable ParseCsv(std::string_view text) { return CsvParser(text).Parse(); }

std::string CsvRecordText(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    if (!NeedsQuotes(fields[i])) {
      line += fields[i];
      continue;
    }
    line += '"';
    for (char c : fields[i]) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += '"';
  }
  // A single empty field gives a bare line end, which ParseCsv leaves out.
  return line + "\r\n";
}

}  // namespace tovrin
