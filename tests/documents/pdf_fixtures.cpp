/*
 * Draws PDFs in memory with Qt and returns their bytes. Both makers set up a Writer, paint on its
 * pages and take Bytes at the end. The painter has to finish first, because QPdfWriter completes
 * the file when painting ends.
 */
#include "pdf_fixtures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace tovrin::test {
namespace {

// Points as the unit: 72 dots per inch.
struct Writer {
  // Declared before pdf, which holds its address: the buffer is built first and destroyed last.
  QBuffer buffer;
  QPdfWriter pdf{&buffer};
  Writer() {
    buffer.open(QIODevice::WriteOnly);
    pdf.setResolution(72);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  }
  std::string Bytes() const { return buffer.data().toStdString(); }
};

QString Footer(const std::string& footer, int page) {
  return QString::fromStdString(footer).replace(u'#', QString::number(page));
}

}  // namespace

std::string MakeTextPdf(const std::vector<PdfTextPage>& pages, const std::string& title) {
  Writer w;
  w.pdf.setTitle(QString::fromStdString(title));
  {
    QPainter painter(&w.pdf);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    for (size_t p = 0; p < pages.size(); ++p) {
      // The writer starts with a page of its own, so a new one is asked for from the second on.
      if (p > 0) w.pdf.newPage();
      const PdfTextPage& page = pages[p];
      if (!page.header.empty()) painter.drawText(QPointF(72, 40), QString::fromStdString(page.header));
      for (size_t i = 0; i < page.lines.size(); ++i)
        painter.drawText(QPointF(72, 100 + 14.0 * i), QString::fromStdString(page.lines[i]));
      if (!page.footer.empty()) painter.drawText(QPointF(280, 810), Footer(page.footer, int(p) + 1));
    }
  }
  return w.Bytes();
}

std::string MakeScannedPdf() {
  Writer w;
  QImage scan(600, 800, QImage::Format_RGB32);
  scan.fill(Qt::white);
  {
    QPainter ink(&scan);
    ink.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    ink.drawText(QPointF(40, 60), QStringLiteral("Words in a picture are not a text layer."));
  }
  QPainter painter(&w.pdf);
  painter.drawImage(QRectF(0, 0, 595, 842), scan);
  // Ended by hand, since Bytes is called while the painter is still in scope.
  painter.end();
  return w.Bytes();
}

}  // namespace tovrin::test
