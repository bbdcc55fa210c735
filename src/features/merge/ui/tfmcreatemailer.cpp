/*
 * Adds a record count to the top panel of the mailer dialog and a question before it is cancelled.
 * The count is only displayed; it does not limit how many records the caller makes.
 */
#include "features/merge/ui/tfmcreatemailer.h"

#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

TfmCreateMailer::TfmCreateMailer(CreateMailerSources sources, QWidget *parent)
    : TfmBaseCreateMailer(std::move(sources), parent)
{
    setObjectName(QStringLiteral("fmCreateMailer"));
    lNumRec = Named(new QLabel(tr("Number of Mailer Records that will be created:"), pnlTop), "lNumRec");
    eNumRec = Named(new QLineEdit(pnlTop), "eNumRec");
    eNumRec->setReadOnly(true);
    eNumRec->setFocusPolicy(Qt::NoFocus);
    eNumRec->setMaximumWidth(80);
    // The read-only field takes the button colour as its background, so it does not look like
    // something to fill in.
    QPalette buttonColoured = eNumRec->palette();
    buttonColoured.setColor(QPalette::Base, buttonColoured.color(QPalette::Button));
    eNumRec->setPalette(buttonColoured);
    topRow()->addWidget(lNumRec);
    topRow()->addWidget(eNumRec);
    topRow()->addStretch(1);
    // Both stay hidden until ShowRecordCount, so a caller without a count shows an empty top row.
    lNumRec->hide();
    eNumRec->hide();
}

void TfmCreateMailer::ShowRecordCount(int count)
{
    eNumRec->setText(QString::number(count));
    lNumRec->show();
    eNumRec->show();
}

bool TfmCreateMailer::FormCloseQuery()
{
    return MessagePresenter::instance().askYesNo(this, tr("Cancel Create Mailers?"));
}
