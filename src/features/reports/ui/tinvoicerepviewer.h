#pragma once

#include <QByteArray>
#include <QBuffer>
#include <QDialog>

class QPdfDocument;
class QPdfView;
class QPushButton;

/**
 * "Report Preview": the pages of a generated document, with Print (at once, to the default
 * printer) and Close.
 */
class TInvoiceRepViewer final : public QDialog
{
    Q_OBJECT

public:
    TInvoiceRepViewer(const QByteArray &pdf, QWidget *parent = nullptr);
    ~TInvoiceRepViewer() override;

    /// The pages shown.
    int PageCount() const;

    QPdfView *pdfView = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnClose = nullptr;

private:
    QByteArray m_pdf;
    QBuffer m_buffer;
    QPdfDocument *m_document = nullptr;
};
