/*
 * Adds a web address row to the form the base constructor has already built; without a form layout
 * to find, the label and edit still exist but belong to no row.
 */
#include "features/dashboard/ui/tfmsaveinternet.h"

#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

TfmSaveInternet::TfmSaveInternet(QWidget *parent) : TfmSaveView(parent)
{
    setObjectName(QStringLiteral("fmSaveInternet"));
    setWindowTitle(tr("Save Web Site As"));
    Label3 = new QLabel(tr("Web Site Address"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    edURL = new QLineEdit(this);
    edURL->setObjectName(QStringLiteral("edURL"));
    edURL->setMaxLength(255);
    edURL->setMinimumWidth(360);
    if (auto *fields = findChild<QFormLayout *>())
        fields->addRow(Label3, edURL);
}
