/*
 * Runs pdftotext on a PDF file and turns its HTML output into pages of words with their places.
 * ReadPdf waits for the tool to end, cuts the output at the page ends and searches each piece with
 * two patterns, one for the page size and one for the words. FoldedText then joins the words in
 * the order they were read.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace quarnel::qt::testing {

QString PdfPage::FoldedText() const {
  QStringList texts;
  for (const PdfWord& word : words) texts << word.text;
  return texts.join(u' ');
}

std::vector<PdfPage> ReadPdf(const std::string& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral(QUARNEL_PDFTOTEXT),
                  {QStringLiteral("-bbox"), QString::fromStdString(path), QStringLiteral("-")});
  // A tool that does not start, takes over 60 seconds or returns an error code gives an empty
  // list.
  if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) return {};
  const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());

  static const QRegularExpression kPage(QString::fromLatin1(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
  static const QRegularExpression kWord(
      QString::fromLatin1(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
  std::vector<PdfPage> pages;
  for (const QString& chunk : html.split(QStringLiteral("</page>"))) {
    const QRegularExpressionMatch page = kPage.match(chunk);
    // The piece after the last page end has no page tag and is skipped.
    if (!page.hasMatch()) continue;
    PdfPage& current = pages.emplace_back();
    current.width = page.captured(1).toDouble();
    current.height = page.captured(2).toDouble();
    for (auto it = kWord.globalMatch(chunk); it.hasNext();) {
      const QRegularExpressionMatch word = it.next();
      // The words are HTML-escaped: &amp; and the like.
      current.words.push_back({QTextDocumentFragment::fromHtml(word.captured(5)).toPlainText(),
                               word.captured(1).toDouble(), word.captured(2).toDouble(), word.captured(3).toDouble(),
                               word.captured(4).toDouble()});
    }
  }
  return pages;
}

}  // namespace quarnel::qt::testing
