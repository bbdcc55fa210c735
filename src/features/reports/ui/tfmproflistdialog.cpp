/*
 * Adapts the shared report dialog to the profile manager or the duplicate check. The tab level set
 * beforehand is evaluated in showEvent, which settles the mode that bOKClick later relies on.
 */
#include "features/reports/ui/tfmproflistdialog.h"

#include "ui/ttranslationmanager.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString profileManagerName()
{
    return TranslationManager().LookupString(QStringLiteral("TEXT_PROFILEMAN"), QStringLiteral("Profile Manager"));
}

} // namespace

TfmProfListDialog::TfmProfListDialog(QWidget *parent) : ManagerReportDialog(parent), lRepName(NewReportNameLabel())
{
    setObjectName(QStringLiteral("fmProfListDialog"));
    setWindowTitle(tr("Profile Report"));
    OptionsLayout()->addWidget(lRepName);
}

void TfmProfListDialog::SetReportName(const QString &name)
{
    lRepName->setText(name);
}

void TfmProfListDialog::showEvent(QShowEvent *event)
{
    ManagerReportDialog::showEvent(event);
    // IsDupeChecker stays false until the dialog has been shown, since the mode is derived here
    // and not in SetTabLevel.
    m_isDupeChecker = m_tabLevel == ptDupeCheck;
    rbReQuery->setEnabled(!m_isDupeChecker);
    // The choices name the manager once, however often the dialog shows.
    if (CurrentManager().isEmpty())
        SetCurrentManager(m_isDupeChecker ? tr("Dupe Checker") : profileManagerName());
    // Without an active query the duplicate check can only refuse, while the profile manager also
    // offers to query again.
    if (QueryActive())
        return;
    if (m_isDupeChecker)
        Refuse();
    else
        RefuseAndOfferReQuery();
}

void TfmProfListDialog::bOKClick()
{
    ManagerReportDialog::bOKClick();
    if (m_isDupeChecker)
        accept();
    else
        AcceptWhenQueryActive();
}
