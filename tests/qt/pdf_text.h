// The words of a PDF file with their places, as pdftotext reads them.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace quarnel::qt::testing {

struct PdfWord {
  QString text;
  double xMin = 0;
  double yMin = 0;
  double xMax = 0;
  double yMax = 0;  // the word's bottom edge, in points from the top of the page
};

struct PdfPage {
  double width = 0;
  double height = 0;
  std::vector<PdfWord> words;
  // The page's text in reading order, every run of blanks and line breaks
  // folded into one blank (pdftotext re-spaces the words).
  QString FoldedText() const;
};

// Every page of the file; empty when pdftotext cannot read it.
std::vector<PdfPage> ReadPdf(const std::string& path);

}  // namespace quarnel::qt::testing
