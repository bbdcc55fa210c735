#pragma once

#include "features/templates/ui/doceditor/headerfooterpainter.h"

#include <QObject>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;
class DocumentMergePage;
class TfmDocTempEdt;
class WordHandOffRtf;

/**
 * The output of the template window: the current letter, all letters or the template printed
 * with their headers and footers, the preview, the word-processor file of all letters and the
 * mailers of the records. Long runs show a progress dialog that keeps the window painted and is
 * asked for Cancel between letters.
 */
class DocumentPrintRun : public QObject
{
    Q_OBJECT

public:
    DocumentPrintRun(TfmDocTempEdt &window, DocumentMergePage &page);
    /// Connects the window's menu items and the Document page's buttons to the merge and the output.
    void ConnectCommands();

    /// "Print" on the Document page: the mailer question, then the print dialog (All or Selection).
    void PrintDocuments();
    /// File > Print on the Template page.
    void PrintTemplate();
    /// Paints the letter shown, `copies` times.
    void PrintCurrentDocument(QPagedPaintDevice &device, int copies);
    /// Paints every letter in turn, the whole set `copies` times; false when cancelled.
    bool PrintAllDocuments(QPagedPaintDevice &device, int copies);
    void ShowPreview();
    /// "View in Word": every letter in one RTF file opened with the desktop's word processor.
    void ViewInWord();
    /// Writes the word-processor file of every letter to `path`; false with `error` when it fails.
    bool WriteWordFile(const QString &path, QString &error);
    /// One mailer per record with its own remarks; `ask` puts "Do you want to track by creating a mailer?" first.
    void CreateMailers(bool ask);

    HeaderFooterPainter::Choices Choices() const;

private:
    /// Paints `document` laid out on `layout` with the headers and footers, moved by the printer's edge when printing.
    void paintPages(QPainter &painter, QPagedPaintDevice &device, const QTextDocument &document,
                    const RtfCodec::PageLayout &layout, bool &fresh) const;
    void paintLetter(QPainter &painter, QPagedPaintDevice &device, const QTextDocument &letter, bool &fresh);
    void printThroughDialog(bool documents);
    /// Appends every letter to `file`, the records moving along; false with `error` when cancelled or failed.
    bool appendLetters(WordHandOffRtf &file, QString &error);
    QString templateTitle() const;

    TfmDocTempEdt &m_w;
    DocumentMergePage &m_page;
    HeaderFooterPainter m_painter;
    bool m_toPrinter = false;
};
