#pragma once

#include "ui/tfmksbase.h"

#include <QPrinter>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

/**
 * "Print": printer, range and copies. The dialog prints nothing itself: OK hands it to
 * OnPrinting, which reads the range, the copies and BinChanged; the dialog closes once that
 * is done and stays open when it fails. Mode 0 prints through the report's own printer
 * (whose paper source the Printer button may change), mode 1 through the program's printer.
 */
class TfmPrintSetup : public TfmKSBase
{
    Q_OBJECT

public:
    using OnPrintingEvent = std::function<void(QObject *sender)>;

    /// `printer` is the printer the dialog sets up; not owned.
    explicit TfmPrintSetup(QPrinter *printer, QWidget *parent = nullptr);

    QLabel *lPrinterName = nullptr;
    QRadioButton *rbAll = nullptr;
    QRadioButton *rbPages = nullptr;
    QRadioButton *rbSelection = nullptr;
    QLabel *lFrom = nullptr;
    QLabel *lTo = nullptr;
    QSpinBox *eFrom = nullptr;
    QSpinBox *eTo = nullptr;
    QSpinBox *eCopies = nullptr;
    QCheckBox *chCollate = nullptr;
    QCheckBox *chDuplex = nullptr;
    QPushButton *bSetUp = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

    int Mode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    /// True once the user picked another paper source in mode 0.
    bool BinChanged() const { return m_binChanged; }
    void SetOnPrinting(OnPrintingEvent event) { m_onPrinting = std::move(event); }
    QPrinter *Printer() const { return m_printer; }
    /// Whether OnPrinting is running.
    bool Printing() const { return m_printing; }

    /// How the Printer button sets the printer up; the system's printer dialogs unless replaced.
    std::function<bool(QPrinter &printer, int mode, QWidget *parent)> PrinterSetup;

    void UpdateRangeControls();
    void bSetUpClick();
    void bOKClick();

    /// Refused while OnPrinting runs.
    bool FormCloseQuery() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPrinterName();

    QPrinter *m_printer;
    int m_mode = 1;
    bool m_printing = false;
    bool m_binChanged = false;
    OnPrintingEvent m_onPrinting;
};
