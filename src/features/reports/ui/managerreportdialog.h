#pragma once

#include "ui/tfmbaserepdialog.h"

class QLabel;

/**
 * The report option dialogs over a manager's result grid: they refuse to
 * close with OK while the grid holds no open query, saying so with the
 * manager's name ("Profile Manager has no active query. Go to manager or run
 * re-query.").
 */
class ManagerReportDialog : public TfmBaseRepDialog
{
    Q_OBJECT

public:
    explicit ManagerReportDialog(QWidget *parent = nullptr);

    /// True when the grid's dataset exists and is open.
    bool QueryActive() const;
    /// The refusal with `manager`'s name in front.
    static QString RefusalText(const QString &manager);

protected:
    /// The bold label of the report's title above the choices ("lRepName").
    QLabel *NewReportNameLabel();
    /// Shows the refusal with the current manager's name.
    void Refuse();
    /// Shows the refusal and selects "Re-query" (with Run enabled).
    void RefuseAndOfferReQuery();
    /// Closes with OK when the query is active, else refuses and stays open.
    void AcceptWhenQueryActive();
};
