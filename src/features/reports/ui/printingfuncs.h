#pragma once

#include <QObject>

class QPrinter;
class QWidget;
class RecordedReport;

/**
 * Puts recorded pages on a printer: all of them, or FirstPage to LastPage (1-based, 0 for
 * "from the first" / "to the last"). An output file name, when set, sends them to that PDF
 * file instead of the printer.
 */
class ReportPrinterRenderer : public QObject
{
    Q_OBJECT

public:
    explicit ReportPrinterRenderer(QPrinter &printer, QObject *parent = nullptr)
        : QObject(parent), m_printer(printer)
    {
    }

    int FirstPage = 0;
    int LastPage = 0;
    QString OutputFileName;

    QPrinter &Printer() const { return m_printer; }
    /// Prints the pages of `report` in the range; answers the pages printed.
    int Render(const RecordedReport &report);

private:
    QPrinter &m_printer;
};

namespace PrintingFuncs {

/**
 * Prints a control with its own printing: a rich-text editor its document. Nothing for no
 * control; any other control raises its class name followed by " is not supported.".
 */
void PrintControl(QWidget *control, QPrinter &printer);
/**
 * Renders recorded pages through `renderer`; nothing for no renderer, and anything but a
 * ReportPrinterRenderer raises its class name followed by " is not supported.". Answers the
 * pages printed.
 */
int RenderStreamToPrinter(QObject *renderer, const RecordedReport &report);

} // namespace PrintingFuncs
