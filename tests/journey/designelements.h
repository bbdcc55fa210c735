#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace journey {

/// The element views the section designer `designer` shows.
QList<QWidget *> designedElements(const QWidget *designer);

/// Right-clicks `element` and chooses `caption` from the designer's pop-up menu; false when it is not offered.
bool chooseFromElementMenu(QWidget *element, const QString &caption);

} // namespace journey
