#include "features/reports/ui/tinvoicerepviewer.h"

#include "features/reports/ui/documentprinting.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QHBoxLayout>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QVBoxLayout>

TInvoiceRepViewer::TInvoiceRepViewer(const QByteArray &pdf, QWidget *parent)
    : QDialog(parent)
    , m_pdf(pdf)
{
    setObjectName(QStringLiteral("InvoiceRepViewer"));
    setWindowTitle(tr("Report Preview"));
    m_buffer.setData(m_pdf);
    m_buffer.open(QIODevice::ReadOnly);
    m_document = new QPdfDocument(this);
    m_document->load(&m_buffer);
    pdfView = new QPdfView(this);
    pdfView->setObjectName(QStringLiteral("pdfView"));
    pdfView->setDocument(m_document);
    pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    btnPrint = new QPushButton(tr("Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        try {
            DocumentPrinting::PrintPdf(m_pdf, windowTitle());
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pdfView, 1);
    layout->addLayout(buttons);
    resize(850, 1000);
}

TInvoiceRepViewer::~TInvoiceRepViewer() = default;

int TInvoiceRepViewer::PageCount() const
{
    return m_document->pageCount();
}
