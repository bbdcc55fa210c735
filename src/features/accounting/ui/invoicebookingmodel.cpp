/*
 * Serves the invoice window's booking lines to Qt's views as a read-only text table. SetLines
 * takes over a whole set of lines inside a model reset, and data and headerData then answer the
 * view by row and column. The same vector is also handed out by reference through Line and Lines,
 * so code can edit a line without the views knowing. Such an edit has to be followed by
 * LineChanged, which makes the views read the row again.
 */
#include "features/accounting/ui/invoicebookingmodel.h"

#include <QLocale>

namespace {

QString shortDate(const QDate &date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

} // namespace

int InvoiceBookingModel::ColumnWidth(int column)
{
    // One width per Column value in enum order; a new column needs an entry here and in the
    // captions of headerData.
    static const int widths[] = {35, 35, 61, 121, 109, 84, 63, 58, 64, 60, 61, 61};
    return column >= 0 && column < ColumnCount ? widths[column] : 0;
}

void InvoiceBookingModel::SetLines(std::vector<InvoiceBookingLine> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void InvoiceBookingModel::LineChanged(int row)
{
    // The whole row is announced because the caller doesn't say which fields it changed.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int InvoiceBookingModel::rowCount(const QModelIndex &parent) const
{
    // Table cells have no children, so a valid parent gets 0 rows.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int InvoiceBookingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InvoiceBookingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    const InvoiceBookingLine &line = m_lines.at(std::size_t(index.row()));
    switch (index.column()) {
    case RowLabel: return line.RowLabel;
    case Select: return line.Selected ? QStringLiteral("X") : QString();
    case Category: return line.CategoryCaption;
    case Vendor: return line.VendorName;
    case Traveler: return line.Travelers;
    case ConfirmationNo: return line.ConfirmationNo;
    case DepartDate: return shortDate(line.DepartDate);
    case ReturnDate: return shortDate(line.ReturnDate);
    case Agent: return line.AgentName;
    case TicketTraveler: return line.TicketTraveler;
    case StartTicketNo: return line.StartTicketNo;
    case EndTicketNo: return line.EndTicketNo;
    default: return {};
    }
}

QVariant InvoiceBookingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const captions[] = {"",      "Select",          "Category",    "Vendor",
                                           "Traveler", "Confirmation No.", "Depart Date", "Return Date",
                                           "Agent", "Traveler Name",   "Start Ticket No", "End Ticket No"};
    return section >= 0 && section < ColumnCount ? tr(captions[section]) : QVariant();
}
