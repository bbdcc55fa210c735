#pragma once

#include "features/accounting/client/invoicebookingline.h"

#include <QAbstractTableModel>

#include <vector>

/**
 * The invoice window's booking grid: one row per booking line, the twelve
 * visible fields as columns (row label, Select, category, vendor, traveler,
 * confirmation, depart and return dates, agent, ticket traveler, start and
 * end ticket). The Select cell's text is "X" for a selected line.
 */
class InvoiceBookingModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { RowLabel, Select, Category, Vendor, Traveler, ConfirmationNo, DepartDate, ReturnDate, Agent,
                  TicketTraveler, StartTicketNo, EndTicketNo, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    /// The widths the grid starts with, by column.
    static int ColumnWidth(int column);

    void SetLines(std::vector<InvoiceBookingLine> lines);
    std::vector<InvoiceBookingLine> &Lines() { return m_lines; }
    const std::vector<InvoiceBookingLine> &Lines() const { return m_lines; }
    InvoiceBookingLine &Line(int row) { return m_lines.at(std::size_t(row)); }
    /// Tells the views that line `row` changed.
    void LineChanged(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<InvoiceBookingLine> m_lines;
};
