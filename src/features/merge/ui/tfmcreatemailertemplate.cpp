/*
 * Gives the mailer dialog its own title and a bold caption in the top panel, leaving values, lists
 * and saving to the base class.
 */
#include "features/merge/ui/tfmcreatemailertemplate.h"

#include "ui/formbuilder.h"

#include <QHBoxLayout>
#include <QLabel>

TfmCreateMailerTemplate::TfmCreateMailerTemplate(CreateMailerSources sources, QWidget *parent)
    : TfmBaseCreateMailer(std::move(sources), parent)
{
    setObjectName(QStringLiteral("fmCreateMailerTemplate"));
    setWindowTitle(tr("Mailer Template"));
    auto *caption = Named(new QLabel(tr("Mailer Template"), pnlTop), "lMailerTemplate");
    // Copied from the label so that only the weight changes.
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    topRow()->addWidget(caption);
    topRow()->addStretch(1);
}
