#pragma once
// Comma-separated values as RFC 4180 has them: fields in double quotes may
// hold commas, line breaks and doubled quotes (""); records end with CR LF,
// LF or CR. Lenient where spreadsheets are: a quote inside an unquoted field
// is taken as it is, and so is text after a closing quote. Pure logic.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin {

struct CsvRecord {
  std::vector<std::string> fields;
  int line = 1;  // the line it starts on, from 1
};

struct CsvTable {
  std::vector<CsvRecord> records;  // empty lines are left out
  int unclosedQuoteLine = 0;       // the line of a quoted field that never closes; 0: none
};

// A byte order mark at the start is passed over.
CsvTable ParseCsv(std::string_view text);

// One record with CR LF, each field quoted where it has to be.
std::string CsvRecordText(const std::vector<std::string>& fields);

}  // namespace tovrin
