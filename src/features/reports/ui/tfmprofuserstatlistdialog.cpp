/*
 * Adds one checkbox, ticked from the start, to the options of the base dialog and reports its
 * state; acting on the answer is left to the caller.
 */
#include "features/reports/ui/tfmprofuserstatlistdialog.h"

#include <QCheckBox>
#include <QVBoxLayout>

TfmProfUserStatListDialog::TfmProfUserStatListDialog(QWidget *parent)
    : TfmProfListDialog(parent), chkIncludeOnlyStats(new QCheckBox(tr("Include Only Users That Have Stats"), this))
{
    setObjectName(QStringLiteral("fmProfUserStatListDialog"));
    chkIncludeOnlyStats->setObjectName(QStringLiteral("chkIncludeOnlyStats"));
    chkIncludeOnlyStats->setChecked(true);
    OptionsLayout()->addWidget(chkIncludeOnlyStats);
}

bool TfmProfUserStatListDialog::GetIncludeUsersOnlyWithStats() const
{
    return chkIncludeOnlyStats->isChecked();
}
