#pragma once

#include <QChar>

/// A blank becomes "_" and a-z become upper case: how login names are typed everywhere.
QChar LoginNameKeyFilter(QChar key);
