#pragma once

#include "features/merge/client/mergeemailbodies.h"

#include <QStringList>

class TdmKSPLookupItemsClient;
class TfmBaseCreateMailer;
class TfmMergeEmail;

/**
 * Writes the remarks of a Mailer dialog for the message of a merge-to-e-mail
 * window: `earlierText` when given, else the address, the attachments and
 * the plain body. With `merge` the recipient on screen is prepared and his
 * address and fields are merged into the text; without it the dialog's
 * subject becomes the message's (its first 50 characters) when the subject
 * list `lookups` reads takes free text, else it is emptied. Throws
 * MergeEmailFieldError for a broken field.
 */
void FillMailerRemarks(TfmMergeEmail &form, TfmBaseCreateMailer &dialog, TdmKSPLookupItemsClient *lookups,
                       const PreparedEmailBodies &bodies, bool merge, const QStringList &earlierText = {});
