#pragma once
// Titles of documents and chapters: the first non-empty candidate a format
// offers (its metadata, its first heading), else the file's name without
// its extension; for a chapter without a heading, the start of its first
// paragraph.

#include <QString>
#include <initializer_list>
#include <string_view>

namespace tovrin {

// Titles are cut to this many characters, at a word's end where there is one.
inline constexpr int kMaxTitleLength = 80;

QString FirstTitle(std::initializer_list<QString> candidates, std::string_view fileName);

// The file's name without folder and extension; "未命名" when that is empty.
QString NameTitle(std::string_view fileName);

// One line of at most kMaxTitleLength characters.
QString ShortTitle(const QString& text);

}  // namespace tovrin
