/*
 * Shows a read-only notice with an export and a cancel button and hands the user's answer back as
 * a bool. The constructor builds the controls and ties the buttons to accept and reject; the three
 * public show methods differ just in the title they pass to showWithCaption, which runs the
 * dialog. Nothing is written to a file here, so the caller does the export itself after a true
 * result.
 */
#include "features/profiles/ui/tfmexportprofiledetails.h"

#include "util/lookupstring.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmExportProfileDetails::TfmExportProfileDetails(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmExportProfileDetails"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(LookupString(
        QStringLiteral("EXPORTPROFILENOTICE"),
        QStringLiteral("The file format provided allows this agency to provide a portable electronic record should a "
                       "client request their record details for themselves or for transfer to another entity.  Once "
                       "the record is exported, follow delete and retention processes.")));
    btnExport = new QPushButton(LookupString(QStringLiteral("EXPORTFILE"), QStringLiteral("Export File")), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setDefault(true);
    btnCancel = new QPushButton(LookupString(QStringLiteral("CANCEL"), QStringLiteral("Cancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Both buttons end the exec() in showWithCaption; accept makes it return Accepted, reject
    // makes it return Rejected.
    connect(btnExport, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnExport);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
}

// Blocks until the dialog closes and gives false for any end but acceptance. The title is set anew
// on each call, so one instance can serve several exports in turn.
bool TfmExportProfileDetails::showWithCaption(const QString &caption)
{
    setWindowTitle(caption);
    setModal(true);
    return exec() == QDialog::Accepted;
}

bool TfmExportProfileDetails::ShowModalProfileExport()
{
    return showWithCaption(LookupString(QStringLiteral("EXPORTPROFILEDETAILS"), QStringLiteral("Export Profile Details")));
}

bool TfmExportProfileDetails::ShowModalTravelerExport()
{
    return showWithCaption(
        LookupString(QStringLiteral("EXPORTTRAVELERDETAILS"), QStringLiteral("Export Traveler Details")));
}

bool TfmExportProfileDetails::ShowModalContactExport()
{
    return showWithCaption(LookupString(QStringLiteral("EXPORTCONTACTDETAILS"), QStringLiteral("Export Contact Details")));
}
