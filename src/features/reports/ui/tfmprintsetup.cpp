/*
 * Collects the print range and copies, lets the user set up the caller's printer, and runs the
 * installed print handler from OK. The printer is changed in place by the PrinterSetup function,
 * so the window rereads its name afterwards. While the handler runs, m_printing blocks a second OK
 * and keeps the close query at false. A handler that returns normally leads to accept(); one that
 * throws a std::exception leaves the window open with the error shown.
 */
#include "features/reports/ui/tfmprintsetup.h"

#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Starts at 1 and can't go below it, so neither a page number nor the copies can be read back as
// 0.
QSpinBox *countEdit(QWidget *parent, const char *name)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(1, 9999);
    edit->setValue(1);
    return edit;
}

/// The system's printer dialog for the printer, its paper source and its file; the range is the dialog's own.
bool systemPrinterSetup(QPrinter &printer, int, QWidget *parent)
{
    // Works on the caller's printer itself, so accepted choices are already in it when this
    // returns.
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrinterSetup"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

// Installs the system dialog as PrinterSetup; a caller may replace it at any time before the
// Printer button is clicked.
TfmPrintSetup::TfmPrintSetup(QPrinter *printer, QWidget *parent)
    : TfmKSBase(parent, true), PrinterSetup(systemPrinterSetup), m_printer(printer)
{
    setObjectName(QStringLiteral("fmPrintSetup"));
    setWindowTitle(tr("Print"));
    auto *selected = new QGroupBox(tr("Selected Printer"), this);
    lPrinterName = new QLabel(selected);
    lPrinterName->setObjectName(QStringLiteral("lPrinterName"));
    (new QVBoxLayout(selected))->addWidget(lPrinterName);

    auto *range = new QGroupBox(tr("Print Range"), this);
    rbAll = new QRadioButton(tr("All"), range);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    rbPages = new QRadioButton(tr("Pages"), range);
    rbPages->setObjectName(QStringLiteral("rbPages"));
    rbSelection = new QRadioButton(tr("Selection"), range);
    rbSelection->setObjectName(QStringLiteral("rbSelection"));
    rbAll->setChecked(true);
    lFrom = new QLabel(tr("From"), range);
    lTo = new QLabel(tr("To"), range);
    eFrom = countEdit(range, "eFrom");
    eTo = countEdit(range, "eTo");
    auto *rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(rbAll, 0, 0);
    rangeLayout->addWidget(rbPages, 1, 0);
    rangeLayout->addWidget(lFrom, 1, 1);
    rangeLayout->addWidget(eFrom, 1, 2);
    rangeLayout->addWidget(lTo, 1, 3);
    rangeLayout->addWidget(eTo, 1, 4);
    rangeLayout->addWidget(rbSelection, 2, 0);

    auto *options = new QGroupBox(tr("Options"), this);
    eCopies = countEdit(options, "eCopies");
    chCollate = new QCheckBox(tr("Collate"), options);
    chCollate->setObjectName(QStringLiteral("chCollate"));
    chCollate->setEnabled(false);
    chDuplex = new QCheckBox(tr("Duplex"), options);
    chDuplex->setObjectName(QStringLiteral("chDuplex"));
    chDuplex->setEnabled(false);
    auto *optionsLayout = new QGridLayout(options);
    optionsLayout->addWidget(new QLabel(tr("Copies"), options), 0, 0);
    optionsLayout->addWidget(eCopies, 0, 1);
    optionsLayout->addWidget(chCollate, 1, 0);
    optionsLayout->addWidget(chDuplex, 1, 1);

    bSetUp = new QPushButton(tr("Printer"), this);
    bSetUp->setObjectName(QStringLiteral("bSetUp"));
    bOK = new QPushButton(tr("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bCancel = new QPushButton(tr("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bSetUp);
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(selected);
    layout->addWidget(range);
    layout->addWidget(options);
    layout->addLayout(buttons);

    // The clicked signal comes from the user, not from setChecked(), so code that checks a button
    // itself has to call UpdateRangeControls() too, as the constructor and showEvent() do.
    for (QRadioButton *choice : {rbAll, rbPages, rbSelection})
        connect(choice, &QRadioButton::clicked, this, &TfmPrintSetup::UpdateRangeControls);
    connect(bSetUp, &QPushButton::clicked, this, &TfmPrintSetup::bSetUpClick);
    connect(bOK, &QPushButton::clicked, this, &TfmPrintSetup::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateRangeControls();
}

// When printing goes to a file, the file name stands in place of the printer name; without a
// printer the label is empty.
void TfmPrintSetup::showPrinterName()
{
    if (!m_printer) {
        lPrinterName->clear();
        return;
    }
    const QString name = m_printer->outputFileName().isEmpty() ? m_printer->printerName() : m_printer->outputFileName();
    lPrinterName->setText(name);
}

// Each showing goes back to All and rereads the printer name, while the page numbers and copies
// keep their last values.
void TfmPrintSetup::showEvent(QShowEvent *event)
{
    showPrinterName();
    rbAll->setChecked(true);
    UpdateRangeControls();
    TfmKSBase::showEvent(event);
}

void TfmPrintSetup::UpdateRangeControls()
{
    const bool pages = rbPages->isChecked();
    for (QWidget *control : {static_cast<QWidget *>(lFrom), static_cast<QWidget *>(lTo),
                             static_cast<QWidget *>(eFrom), static_cast<QWidget *>(eTo)})
        control->setEnabled(pages);
}

void TfmPrintSetup::bSetUpClick()
{
    if (!m_printer || !PrinterSetup)
        return;
    // Read before the set-up runs, since that changes this same printer and the old source would
    // be lost.
    const QPrinter::PaperSource before = m_printer->paperSource();
    // PrinterSetup has to stay first in the condition: placed after the mode test, it would not
    // open in mode 1. In mode 0, going from one source to another sets the flag; a cancelled
    // set-up or the same source leaves it as it was. Nothing in this class clears it again.
    if (PrinterSetup(*m_printer, m_mode, this) && m_mode == 0 && m_printer->paperSource() != before)
        m_binChanged = true;
    showPrinterName();
}

void TfmPrintSetup::bOKClick()
{
    // The handler may let events through, so a second click can arrive while the first is still
    // printing.
    if (m_printing)
        return;
    if (m_onPrinting) {
        m_printing = true;
        try {
            m_onPrinting(this);
        } catch (const std::exception &error) {
            // Cleared before the message appears, so that the window can be closed or OK tried
            // again after a failure.
            m_printing = false;
            MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
            return;
        }
        // Must come before accept(), because FormCloseQuery() answers false as long as the flag is
        // set.
        m_printing = false;
    }
    accept();
}

bool TfmPrintSetup::FormCloseQuery()
{
    return !m_printing && TfmKSBase::FormCloseQuery();
}
