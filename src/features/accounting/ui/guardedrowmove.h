#pragma once

#include "data/dataset/dataset.h"

#include <QString>

class QWidget;

/**
 * The list of a record dialog moved away from the entry shown (`shown`). When
 * the entry holds changes the user is asked `question` ("… record has been
 * changed. Abandon changes?"); any answer but Yes moves the list back to
 * `shown` with `guard` raised, so that the move back is not taken for another
 * move. True when the row now current is to be shown.
 */
bool AcceptRowMove(QWidget *parent, DataSet &rows, const Bookmark &shown, bool &guard, bool changed,
                   const QString &question);
