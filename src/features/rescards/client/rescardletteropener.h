#pragma once

#include "util/registeredservice.h"

#include <QList>
#include <QtGlobal>

class QWidget;

/**
 * The res card window's Letter: a document template merged with the res card's client and
 * travelers. The document merge installs it; the res card's merge service hands letters on to it.
 */
class RescardLetterOpener : public RegisteredService<RescardLetterOpener>
{
public:
    virtual ~RescardLetterOpener() = default;
    virtual void OpenLetter(QWidget *window, qint64 profileNo, const QList<qint64> &travelerNos) = 0;
};
