// The file a start names on its command line, made absolute against the
// folder the start was made in.
#include <gtest/gtest.h>

#include "app/file_argument.h"

namespace tovrin {
namespace {

// One row of the table: a command line, the folder it was given in and the path it must yield.
// Rows are filled by position, so the order of the fields matters.
struct ArgumentsCase {
  const char* name;
  QStringList arguments;
  // Absolute in each row, so the expected path never depends on where the test itself runs.
  QString workingFolder;
  // Empty when no argument names a file.
  std::optional<QString> file;
};

// The paths are compared as text and no file is created for them: "../books/a.epub" from
// /home/li/docs must come out as /home/li/books/a.epub, with the ".." resolved.
TEST(FileOfArguments, TheFirstFileArgumentMadeAbsolute) {
  const ArgumentsCase cases[] = {
      {"relative", {QStringLiteral("lesson.txt")}, QStringLiteral("/home/li/课文"),
       QStringLiteral("/home/li/课文/lesson.txt")},
      {"up a folder", {QStringLiteral("../books/a.epub")}, QStringLiteral("/home/li/docs"),
       QStringLiteral("/home/li/books/a.epub")},
      {"absolute", {QStringLiteral("/srv/x/../y.pdf")}, QStringLiteral("/home/li"), QStringLiteral("/srv/y.pdf")},
      {"options skipped", {QStringLiteral("--new"), QStringLiteral("-v"), QStringLiteral("b.docx")},
       QStringLiteral("/w"), QStringLiteral("/w/b.docx")},
      {"after --, a name with a dash", {QStringLiteral("--"), QStringLiteral("-odd.txt")}, QStringLiteral("/w"),
       QStringLiteral("/w/-odd.txt")},
      {"the first of several", {QStringLiteral("one.txt"), QStringLiteral("two.txt")}, QStringLiteral("/w"),
       QStringLiteral("/w/one.txt")},
      {"a file URL", {QStringLiteral("file:///tmp/a%20b.txt")}, QStringLiteral("/w"), QStringLiteral("/tmp/a b.txt")},
      {"a web address is no file", {QStringLiteral("https://example.org/a.txt"), QStringLiteral("c.txt")},
       QStringLiteral("/w"), QStringLiteral("/w/c.txt")},
      {"none", {}, QStringLiteral("/w"), std::nullopt},
      {"only options", {QStringLiteral("--verbose")}, QStringLiteral("/w"), std::nullopt},
      {"an empty argument", {QString()}, QStringLiteral("/w"), std::nullopt},
  };
  for (const ArgumentsCase& c : cases) {
    // The rows share the checks below, so a failure needs the row's name to be traced.
    SCOPED_TRACE(c.name);
    const std::optional<QString> file = FileOfArguments(c.arguments, c.workingFolder);
    // Fatal, since the next line dereferences both values; a mismatch here also ends the test
    // before the remaining rows.
    ASSERT_EQ(file.has_value(), c.file.has_value());
    if (file) EXPECT_EQ(file->toStdString(), c.file->toStdString());
  }
}

}  // namespace
}  // namespace tovrin
