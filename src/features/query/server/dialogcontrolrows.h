#pragma once

#include <QString>

class DataSet;

/// The write statements of the saved templates (DIALOG) and their values (CONTROL) kept under a record
/// of the agency's (a saved view, a reminder batch): every statement keeps to the owners of the
/// session's agency, so a row of another agency is never written.
struct DialogControlStatements
{
    /// `ownerTable`, `ownerKey` and `dialogLink` (the DIALOG column that names the owner) come from the
    /// code, never from a request.
    DialogControlStatements(const QString &ownerTable, const QString &ownerKey, const QString &dialogLink);

    QString dialogInsert;
    QString dialogUpdate;
    QString dialogDelete;
    QString controlInsert;
    QString controlUpdate;
    /// The update that keeps the stored blob, for a row that did not change it.
    QString controlUpdateNoBlob;
    QString controlDelete;
    /// Counts the owner :PARENTNO of the session's agency.
    QString ownerOfAgency;
    /// Counts the template :PARENTNO whose owner is the session's agency's.
    QString dialogOfAgency;
};

/// Refuses a control row whose name or text is longer than its column: nothing is cut to fit.
void RequireControlFits(const DataSet &delta);
