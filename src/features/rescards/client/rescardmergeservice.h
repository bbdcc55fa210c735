#pragma once

#include "util/registeredservice.h"

#include <QList>
#include <QtGlobal>

class QWidget;

/**
 * Hands a res card to the merge features: a document template, an e-mail
 * and the mailing label. `window` is the res card window that asked (what
 * opens goes over it). Without one installed the Letter, E-mail and Label
 * buttons stay disabled.
 */
class RescardMergeService : public RegisteredService<RescardMergeService>
{
public:
    virtual ~RescardMergeService() = default;
    /// Picks a document template and previews it for the profile and travelers.
    virtual void MergeToDocument(QWidget *window, qint64 profileNo, const QList<qint64> &travelerNos) = 0;
    /// Opens the merge-to-e-mail window for the res card's client and travelers.
    virtual void MergeToEmail(QWidget *window, qint64 profileNo, qint64 rescardNo) = 0;
    /// Whether a default label layout is set up.
    virtual bool HasDefaultLabel() = 0;
    /// Previews the default label for the profile, the res card and the travelers.
    virtual void PrintLabel(QWidget *window, qint64 profileNo, qint64 rescardNo, const QList<qint64> &travelerNos) = 0;
    /// Which of the three the installed service offers; the buttons of the others stay disabled.
    virtual bool MergesToDocuments() const { return true; }
    virtual bool MergesToEmail() const { return true; }
    virtual bool PrintsLabels() const { return true; }
};
