#pragma once

#include <QString>

/// One or more e-mail addresses separated by ";" (blanks around the separators and empty parts allowed).
bool IsValidEmailList(const QString &text);
