/*
 * Keeps a report option dialog open until there is an open query to report on. The base class's
 * closing on OK is switched off, so a close goes through AcceptWhenQueryActive, which tests the
 * current grid's dataset and either accepts or shows the refusal.
 */
#include "features/reports/ui/managerreportdialog.h"

#include "data/dataset/dataset.h"
#include "ui/datasettablemodel.h"
#include "ui/messagepresenter.h"
#include "ui/ttranslationmanager.h"

#include <QLabel>
#include <QRadioButton>
#include <QTableView>

ManagerReportDialog::ManagerReportDialog(QWidget *parent) : TfmBaseRepDialog(parent)
{
    // OK closes only once the check below allows it.
    SetOkClosesDialog(false);
}

QLabel *ManagerReportDialog::NewReportNameLabel()
{
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("lRepName"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// A missing grid, a model of another type and a missing dataset all count as no active query.
bool ManagerReportDialog::QueryActive() const
{
    const auto *rows = CurrentGrid() ? qobject_cast<const DataSetTableModel *>(CurrentGrid()->model()) : nullptr;
    return rows && rows->dataSet() && rows->dataSet()->isActive();
}

QString ManagerReportDialog::RefusalText(const QString &manager)
{
    return manager + u' '
        + TranslationManager().LookupString(QStringLiteral("NOOPENQRYMESG"),
                                            QStringLiteral("has no active query. Go to manager or run re-query."));
}

void ManagerReportDialog::Refuse()
{
    MessagePresenter::instance().showInformation(this, RefusalText(CurrentManager()));
}

void ManagerReportDialog::RefuseAndOfferReQuery()
{
    Refuse();
    rbReQuery->setChecked(true);
    // setChecked does not emit clicked, so the click handler has to be called by hand.
    rbReQueryClick();
}

void ManagerReportDialog::AcceptWhenQueryActive()
{
    if (QueryActive())
        accept();
    else
        Refuse();
}
