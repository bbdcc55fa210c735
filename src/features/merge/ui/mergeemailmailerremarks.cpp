/*
 * Fills the remarks box of a Mailer dialog from the message bodies, the form's attachment controls
 * and, when merging, the recipient on screen. The record is prepared first, because the remarks
 * are then built by the same form's body merge.
 */
#include "features/merge/ui/mergeemailmailerremarks.h"

#include "features/merge/client/mergeemailbodymerge.h"
#include "features/merge/ui/mergeemailbodypages.h"
#include "features/merge/ui/tfmbasecreatemailer.h"
#include "features/merge/ui/tfmmergeemail.h"
#include "features/settings/client/tdmksplookupitemsclient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

/// The lookup category of the mailer subjects.
constexpr qint64 MailerSubjects = 28;

MailerRemarksAttachments attachmentsOf(const MergeEmailBodyPages &pages)
{
    return {pages.Attachments().Names(), pages.edAttachment->text(), pages.chClientSurvey->isChecked()};
}

} // namespace

void FillMailerRemarks(TfmMergeEmail &form, TfmBaseCreateMailer &dialog, TdmKSPLookupItemsClient *lookups,
                       const PreparedEmailBodies &bodies, bool merge, const QStringList &earlierText)
{
    // Stays without a value when not merging, which the remarks builder can tell from a recipient
    // whose address is empty.
    std::optional<QString> address;
    if (merge) {
        form.ShowRecipient();
        form.PrepareMergeRecord(bodies.html.join(u'\n'), bodies.plain.join(u'\n'));
        address = form.edTo->text();
    } else {
        const bool freeText = lookups && lookups->GetKSPLookupCatIsFreeFlow(MailerSubjects);
        // Blanks are trimmed before the cut, so two leading spaces and 60 characters give the
        // first 50 of those 60. Without `lookups` the subject is emptied.
        dialog.cbSubject->setCurrentText(freeText ? form.edSubject->text().trimmed().left(50) : QString());
    }
    const QStringList remarks =
        form.BodyMerge().MailerRemarks(bodies, attachmentsOf(form.Bodies()), earlierText, address);
    dialog.mRemarks->setPlainText(remarks.join(u'\n'));
}
