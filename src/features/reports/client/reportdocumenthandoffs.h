#pragma once

#include "util/registeredservice.h"

#include <QByteArray>
#include <QString>

class QWidget;

/**
 * What the merge side does with a report document that a viewer shows: opens it in the word
 * processor, or keeps it as an attachment of its res card. The merge feature installs it; until
 * one is installed the viewers' View and Attach stay disabled.
 */
class ReportDocumentHandOffs : public RegisteredService<ReportDocumentHandOffs>
{
public:
    virtual ~ReportDocumentHandOffs() = default;
    virtual void ViewInWord(QWidget *window, const QByteArray &pdf, const QString &title) = 0;
    virtual void AttachToRescard(QWidget *window, qint64 rescardNo, const QByteArray &pdf, const QString &title) = 0;
};
