#pragma once

#include "util/registeredservice.h"

#include <QString>

#include <functional>

class DataSet;
class LookupList;
class QWidget;

/// Asks where to save a copy: (parent, suggested file name) -> the chosen path, empty when cancelled.
using AttachmentSaveChooser = std::function<QString(QWidget *parent, const QString &suggested)>;

/**
 * The attachment entry dialog for the attachment lists of other features (a
 * res card's Attachments tab): adds or edits the current row of an attachment
 * dataset. The profile windows install it; while none is installed nothing is
 * added or changed.
 */
class AttachmentEntryEditor : public RegisteredService<AttachmentEntryEditor>
{
public:
    struct Request
    {
        QWidget *parent = nullptr;
        DataSet *attachments = nullptr;
        bool isNew = false;
        /// The temporary copies the dialog's files join (deleted with the record's window).
        LookupList *tempFileNames = nullptr;
        /// The read-only mode an existing row is shown in.
        bool readOnly = false;
    };

    virtual ~AttachmentEntryEditor() = default;
    /// Shows the dialog modally; true when the row was stored.
    virtual bool EditAttachment(const Request &request) = 0;
};
