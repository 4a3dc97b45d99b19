/*
 * Builds small EPUB books and checks what the reader makes of them. A test describes a book as an
 * EpubBook, MakeEpub turns it into the bytes of an archive, and ReadDocumentBytes reads those
 * bytes back. The table of chapter cases goes through Read, which flattens a result into a
 * Chapters value that gtest can compare and print. The tests of saving, progress and faults work
 * on the DocumentResult or its text, and the last test calls ResolveEpubHref without any archive.
 */
#include <gtest/gtest.h>

#include "document_fixtures.h"
#include "documents/epub_package.h"
#include "documents/open_document.h"
#include "read_helpers.h"

namespace tovrin {
namespace {

using test::EpubBook;
using test::ErrorText;
using test::Xhtml;

// The part of a document these tests compare. The defaulted == covers the book's title and the
// chapters in order, so a missing, extra or swapped chapter fails the case.
struct Chapters {
  std::string title;
  std::vector<std::pair<std::string, std::string>> chapters;  // title, text
  bool operator==(const Chapters&) const = default;
};

// gtest finds this operator by argument-dependent lookup and prints both sides of a failed
// EXPECT_EQ with it, so it must stay in the same namespace as Chapters.
std::ostream& operator<<(std::ostream& out, const Chapters& c) {
  out << "book \"" << c.title << "\"";
  for (const auto& [title, text] : c.chapters) out << " [" << title << ": " << text << "]";
  return out;
}

// A failed read comes back as a Chapters with the reason and detail as its title and no chapters.
// The comparison then fails with the cause in its message, and the missing document is not
// dereferenced.
Chapters Read(const EpubBook& book, const char* name = "book.epub") {
  const DocumentResult result = ReadDocumentBytes(test::MakeEpub(book), name);
  if (!result) return {test::TextOf(result) + " " + result.error.detail, {}};
  Chapters out{result.document->title, {}};
  for (const DocumentChapter& c : result.document->chapters) out.chapters.emplace_back(c.title, c.text);
  return out;
}

TEST(EpubReader, SpineInOrderWithChapterTitles) {
  struct Case { const char* name; EpubBook book; Chapters read; };
  // The first spine runs b, then a, so sorting by file name would fail it. Its nav title "The
  // Start" also wins over the heading "Second?", which stays in the text, and the target
  // "text/a.xhtml#p2" still names a chapter despite its fragment. In the third case the title made
  // from a paragraph stops at a word's end after 74 characters, while the chapter's text keeps the
  // whole sentence.
  const Case cases[] = {
      {"EPUB 3: the spine's order, titles from the nav",
       {"Tales", {{"text/b.xhtml", Xhtml("<h1>Second?</h1><p>First text.</p>")}, {"text/a.xhtml", Xhtml("<p>Then this.</p>")}},
        {{"text/b.xhtml", "The Start"}, {"text/a.xhtml#p2", "The End"}}, true, true},
       {"Tales", {{"The Start", "Second?\n\nFirst text."}, {"The End", "Then this."}}}},
      {"EPUB 2: titles from the NCX",
       {"Old Book", {{"c1.html", Xhtml("<p>One.</p>")}, {"c2.html", Xhtml("<p>Two.</p>")}},
        {{"c1.html", "Chapter I"}, {"c2.html", "Chapter II"}}, false},
       {"Old Book", {{"Chapter I", "One."}, {"Chapter II", "Two."}}}},
      {"titles from the first heading, else the first paragraph",
       {"B", {{"a.xhtml", Xhtml("<p>Intro.</p><h2>Found Heading</h2><p>Body.</p>")},
              {"b.xhtml", Xhtml("<p>A chapter without any heading at all starts with this rather long sentence here, and it goes on.</p>")}}},
       {"B", {{"Found Heading", "Intro.\n\nFound Heading\n\nBody."},
              {"A chapter without any heading at all starts with this rather long sentence",
               "A chapter without any heading at all starts with this rather long sentence here, and it goes on."}}}},
      {"auxiliary, empty and title pages are left out",
       {"B", {{"cover.xhtml", Xhtml("<p>Cover words.</p>"), false}, {"blank.xhtml", Xhtml("<div><img src=\"x.png\"/></div>")},
              {"title.xhtml", Xhtml("<section epub:type=\"frontmatter titlepage\"><h1>B</h1><p>An Author</p></section>")},
              {"ch.xhtml", Xhtml("<p>Story.</p>")}}},
       {"B", {{"Story.", "Story."}}}},
      {"percent-encoded hrefs and fragments",
       {"B", {{"Text/Chapter 1.xhtml", Xhtml("<p>Spaced.</p>"), true, "Text/Chapter%201.xhtml"}},
        {{"Text/Chapter%201.xhtml#start", "Named"}}},
       {"B", {{"Named", "Spaced."}}}},
      {"no dc:title: the file's name", {"", {{"a.xhtml", Xhtml("<p>x</p>")}}}, {"book", {{"x", "x"}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.book), c.read) << c.name;
}

// The proposed title joins book and chapter when there are several chapters, and is the book's
// title alone when there is one.
TEST(EpubReader, SavingProposesBookAndChapter) {
  const DocumentResult result = ReadDocumentBytes(
      test::MakeEpub({"Alice", {{"a.xhtml", Xhtml("<h1>Down the Hole</h1><p>a</p>")}, {"b.xhtml", Xhtml("<h1>Tears</h1><p>b</p>")}}}),
      "alice.epub");
  ASSERT_TRUE(result);
  EXPECT_EQ(ProposedTitle(*result.document, 0), "Alice – Down the Hole");
  EXPECT_EQ(ProposedTitle(*result.document, 1), "Alice – Tears");
  // WholeText puts a blank line between chapters, the same separator as between the paragraphs
  // inside one.
  EXPECT_EQ(WholeText(*result.document), "Down the Hole\n\na\n\nTears\n\nb");
  const DocumentResult single = ReadDocumentBytes(test::MakeEpub({"Solo", {{"a.xhtml", Xhtml("<h1>Only</h1><p>a</p>")}}}), "s.epub");
  EXPECT_EQ(ProposedTitle(*single.document, 0), "Solo");
}

TEST(EpubReader, ReportsProgressAndStopsWhenAsked) {
  EpubBook book{"B", {}};
  for (int i = 0; i < 4; ++i) book.chapters.push_back({"c" + std::to_string(i) + ".xhtml", Xhtml("<p>text</p>")});
  const std::string epub = test::MakeEpub(book);
  std::vector<double> shares;
  // The second member is an empty stop token, which can never ask for a stop, so this read runs to
  // its end.
  ASSERT_TRUE(ReadDocumentBytes(epub, "b.epub", {[&](double share) { shares.push_back(share); }, {}}));
  EXPECT_EQ(shares.front(), 0.0);
  EXPECT_EQ(shares.back(), 1.0);
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_GE(shares.size(), 5u);  // the start and every chapter

  std::stop_source stop;
  int reports = 0;
  const DocumentResult stopped = ReadDocumentBytes(epub, "b.epub", {[&](double share) {
    // The opening report has share 0 and lets the read go on. The first share above 0 asks for the
    // stop from inside the callback, so the count of 2 below proves that no further chapter was
    // reported after the request.
    if (share > 0) stop.request_stop();
    ++reports;
  }, stop.get_token()});
  EXPECT_EQ(test::TextOf(stopped), ErrorText(DocumentFault::Cancelled));
  EXPECT_EQ(reports, 2);  // the start and the first chapter, then it stopped
}

TEST(EpubReader, BrokenAndHostileBooksAreRefused) {
  const EpubBook good{"B", {{"a.xhtml", Xhtml("<p>text</p>")}}};
  // Rebuilds the good book with one entry changed. With neither data nor claim the entry is
  // dropped, with data its content is replaced, and with claim its content stays while the archive
  // states another size. The other entries are copied as they are, so a fault can come from that
  // one change alone.
  auto spoilt = [&](const std::string& entry, std::optional<std::string> data, std::optional<std::uint64_t> claim = {}) {
    std::vector<test::ZipEntry> entries;
    for (test::ZipEntry e : test::EpubEntries(good)) {
      if (e.name == entry && !data && !claim) continue;
      if (e.name == entry && data) e.data = *data;
      if (e.name == entry && claim) e.claimedSize = claim;
      entries.push_back(e);
    }
    return test::ReadText(test::MakeZip(entries), "b.epub");
  };
  // 100,000 opening tags with no end tags: the depth is what has to be refused here.
  const std::string deep = test::Repeat("<div>", 100000);
  EXPECT_EQ(spoilt("META-INF/container.xml", std::nullopt), ErrorText(DocumentFault::DamagedArchive)) << "no container";
  EXPECT_EQ(spoilt("OEBPS/content.opf", std::nullopt), ErrorText(DocumentFault::DamagedArchive)) << "no package";
  EXPECT_EQ(spoilt("OEBPS/content.opf", "<package><spine>"), ErrorText(DocumentFault::DamagedArchive)) << "broken package";
  EXPECT_EQ(spoilt("OEBPS/content.opf", "<package><manifest/><spine/></package>"), ErrorText(DocumentFault::DamagedArchive))
      << "empty spine";
  // The archive and package are intact, so a chapter of white space is reported as having no text
  // and not as damage.
  EXPECT_EQ(spoilt("OEBPS/a.xhtml", Xhtml("<p> </p>")), ErrorText(DocumentFault::NoText)) << "no text";
  EXPECT_EQ(spoilt("OEBPS/a.xhtml", deep), ErrorText(DocumentFault::NestedTooDeeply)) << "deep chapter";
  // 10ull << 30 is 10,737,418,240 bytes. The entry still holds its few real bytes, so the refusal
  // has to come from the size that the archive claims.
  EXPECT_EQ(spoilt("OEBPS/a.xhtml", std::nullopt, 10ull << 30), ErrorText(DocumentFault::ContentTooLarge)) << "10 GB chapter";
}

TEST(EpubReader, HrefsResolveAgainstTheirFile) {
  struct Case { const char* from; const char* href; const char* path; };
  // An href is relative to the folder of the file that holds it. From OEBPS/text/nav.xhtml,
  // "../text/b.xhtml#x" goes up to OEBPS, down into text again and loses its fragment, which gives
  // OEBPS/text/b.xhtml. Percent codes are decoded, and a fragment alone gives an empty path
  // instead of the file itself.
  const Case cases[] = {
      {"OEBPS/content.opf", "text/a.xhtml", "OEBPS/text/a.xhtml"},
      {"OEBPS/text/nav.xhtml", "../text/b.xhtml#x", "OEBPS/text/b.xhtml"},
      {"content.opf", "Chapter%201.xhtml", "Chapter 1.xhtml"},
      {"OEBPS/content.opf", "#only-a-fragment", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveEpubHref(c.from, c.href).toStdString(), c.path) << c.href;
}

}  // namespace
}  // namespace tovrin
