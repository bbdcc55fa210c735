#pragma once

#include <QString>
#include <QStringList>

class DataSet;

/**
 * The statements on REPORTHEADERFOOTER rows that the header/footer set-up and the document templates share.
 * Columns are named in capitals, as the database reports them; every statement is limited to the session's
 * agency (:AGENCY_LINKNO).
 */
namespace ReportHeaderFooterStatements {

/// The sixteen columns clients read and insert, in the order they see them.
const QStringList &Columns();
/// Inserts one row from the same-named parameters.
QString Insert();
/// Updates the row of :HEADERFOOTERNO: the designs `delta` changed and every other column, so a design the
/// row left alone is not written again.
QString Update(const DataSet &delta);
/// Deletes the row of :HEADERFOOTERNO.
QString Delete();

} // namespace ReportHeaderFooterStatements
