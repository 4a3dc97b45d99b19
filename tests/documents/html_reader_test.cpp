// HTML pages and Markdown through the whole reader: what comes out is the
// main text, in paragraphs.
#include <gtest/gtest.h>

#include "documents/open_document.h"
#include "read_helpers.h"

namespace tovrin {
namespace {

using test::ReadText;
using test::Repeat;


TEST(HtmlReader, KeepsTheMainTextOnly) {
  struct Case { const char* name; std::string html; std::string text; };
  // Two rules decide most of these cases: which region holds the main text, and what is dropped
  // inside it. A main element, role="main" or a single article is the region, so text beside it
  // goes; with two articles neither stands out and the body is kept. A header or footer of the
  // page is dropped, but one inside the article belongs to the story. The last case has 2,001
  // unclosed paragraphs: a new <p> ends the one before, so they must not count as 2,001 levels of
  // nesting.
  const Case cases[] = {
      {"scripts and styles",
       "<html><head><title>T</title><style>p{color:red}</style><script>var a = \"<p>x</p>\";</script></head>"
       "<body><p>Read me.</p><script>document.write('no')</script><noscript>Enable</noscript></body></html>",
       "Read me."},
      {"navigation, asides and forms",
       "<body><nav><a href=/>Home</a></nav><p>Text.</p><aside>Advert</aside>"
       "<form><label>Name</label><input value=v><button>Go</button></form><select><option>One</select></body>",
       "Text."},
      {"the page's header and footer",
       "<body><header><h1>Site</h1></header><p>Body.</p><footer>(c) 2024</footer></body>", "Body."},
      {"an article keeps its own header and footer",
       "<body><header>Site</header><article><header><h1>Title</h1></header><p>Story.</p>"
       "<footer>By Ann</footer></article><footer>Site footer</footer></body>",
       "Title\n\nStory.\n\nBy Ann"},
      {"main is the region", "<body><div>Menu</div><main><p>Main text.</p></main><div>Related</div></body>",
       "Main text."},
      {"role main is the region", "<div>Menu</div><div role=\"main\"><p>Main.</p></div><div>More</div>", "Main."},
      {"the only article is the region", "<div>Sidebar</div><article><p>Only.</p></article><div>Tail</div>",
       "Only."},
      {"several articles keep the body", "<article><p>One.</p></article><article><p>Two.</p></article>",
       "One.\n\nTwo."},
      {"hidden elements",
       "<p>Seen.</p><p hidden>Hidden.</p><div aria-hidden=\"true\">Aria.</div>"
       "<span style=\"display: none\">None</span><div role=\"navigation\">Nav</div><div role=banner>Ban</div>",
       "Seen."},
      {"headings, list items and cells are paragraphs",
       "<h2>Head</h2><ul><li>one<li>two</ul><table><tr><td>a<td>b</table>", "Head\n\none\n\ntwo\n\na\n\nb"},
      {"a line break inside a paragraph", "<p>Roses are red,<br>violets are blue.</p>",
       "Roses are red,\nviolets are blue."},
      {"entities", "<p>Tom &amp; Jerry&nbsp;&mdash; &#8220;hi&#8221; &lt;tag&gt;</p>", "Tom & Jerry — “hi” <tag>"},
      {"comments and a declaration's subset",
       "<!DOCTYPE html [ <!ENTITY x \"<p>boom</p>\"> ]><!-- <p>commented</p> --><p>Real</p>", "Real"},
      {"a > inside a quoted attribute", "<p title=\"a > b\">Kept</p>", "Kept"},
      {"a script ends only at its own end tag", "<script>var s = \"</scripts>\";</script><p>After</p>", "After"},
      {"white space collapses", "<p>  many\n   spaces\tand tabs </p>", "many spaces and tabs"},
      {"pictures leave nothing", "<p>A <img src=\"x.png\" alt=\"pic\"> B</p>", "A B"},
      {"unclosed paragraphs do not nest", Repeat("<p>para", 2000) + "<p>end", Repeat("para\n\n", 2000) + "end"},
  };
  // The name is the same for the whole table, so a difference in the result can come from the
  // markup alone.
  for (const Case& c : cases) EXPECT_EQ(ReadText(c.html, "page.html"), c.text) << c.name;
}

TEST(HtmlReader, RefusesDeepNestingAtOnce) {
  // Qt's importer would take minutes over this (its time grows with the
  // square of the depth).
  const std::string deep = Repeat("<div>", 100000) + "x";
  // The "x" at the bottom gives the page some text, so the expected fault is the depth and not a
  // lack of text.
  EXPECT_EQ(ReadText(deep, "deep.html"), test::ErrorText(DocumentFault::NestedTooDeeply));
  // The counterpart: 500 levels must still be read. The limit may therefore lie anywhere from 500
  // up to, but not including, 100,000, and a change to it has to stay in that range.
  EXPECT_EQ(ReadText(Repeat("<div>", 500) + "fine", "ok.html"), "fine");
}

// The sources of a title are tried in order: the title element, the first heading that has text,
// then the file's name without its extension. The empty <h2> in the second case checks that a
// blank heading is passed over and does not end the search.
TEST(HtmlReader, TitleFromTheTitleElementThenTheFirstHeading) {
  struct Case { const char* name; std::string html; std::string title; };
  const Case cases[] = {
      {"title element", "<title>Tom &amp; Jerry</title><h1>Heading</h1><p>x</p>", "Tom & Jerry"},
      {"first heading", "<h2></h2><h2>Second level</h2><p>x</p>", "Second level"},
      {"the file's name", "<p>x</p>", "My page"},
  };
  for (const Case& c : cases) {
    const DocumentResult result = ReadDocumentBytes(c.html, "My page.html");
    // The next line dereferences the document, which a failed read does not have. ASSERT leaves
    // the whole test here, so the cases after a failed one are not run.
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result.document->title, c.title) << c.name;
  }
}

TEST(MarkdownReader, MarkupLeavesParagraphs) {
  struct Case { const char* name; std::string markdown; std::string text; };
  // A single line end becomes a space and a blank line separates paragraphs, as Markdown has it.
  // List items and table cells become paragraphs of their own, without their bullets, numbers or
  // the table's |---| row. A link keeps its words and loses its address, and front matter is left
  // out of the text.
  const Case cases[] = {
      {"inline markup", "Some *em*, **strong**, `code` and [a link](http://x).", "Some em, strong, code and a link."},
      {"hard-wrapped lines are one paragraph", "one line\nwrapped here\n\nnext", "one line wrapped here\n\nnext"},
      {"headings and lists", "# Title\n\n- one\n- two\n\n1. first\n", "Title\n\none\n\ntwo\n\nfirst"},
      {"quotes and tables", "> quoted\n\n| a | b |\n|---|---|\n| c | d |\n", "quoted\n\na\n\nb\n\nc\n\nd"},
      {"front matter", "---\ntitle: \"My Notes\"\nauthor: me\n---\nBody text.\n", "Body text."},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadText(c.markdown, "notes.md"), c.text) << c.name;
}

TEST(MarkdownReader, TitleFromFrontMatterThenTheFirstHeading) {
  // The title in the front matter wins over the heading below it, and its quotation marks are not
  // part of it.
  EXPECT_EQ(ReadDocumentBytes("---\ntitle: \"My Notes\"\n---\n# Heading\n", "n.md").document->title, "My Notes");
  // The heading may come after other text and be of the second level; it still gives the title
  // before the file's name "n" is considered.
  EXPECT_EQ(ReadDocumentBytes("Intro\n\n## Heading\n", "n.md").document->title, "Heading");
}

}  // namespace
}  // namespace tovrin
