#pragma once
// PDFs for the reader tests, drawn with QPdfWriter (needs the
// QGuiApplication of the test main): text pages, or a page that is only a
// picture, as a scanner makes.

#include <string>
#include <utility>
#include <vector>

namespace tovrin::test {

struct PdfTextPage {
  PdfTextPage(std::vector<std::string> lines, std::string header = {}, std::string footer = {})
      : lines(std::move(lines)), header(std::move(header)), footer(std::move(footer)) {}

  std::vector<std::string> lines;  // body lines, 14 points apart; "" leaves a blank line
  std::string header;              // drawn at the top of the page; "" for none
  std::string footer;              // drawn at the bottom; "#" stands for the page number
};

std::string MakeTextPdf(const std::vector<PdfTextPage>& pages, const std::string& title = "");
std::string MakeScannedPdf();

}  // namespace tovrin::test
