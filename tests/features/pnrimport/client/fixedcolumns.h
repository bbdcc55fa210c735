#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

/// A fixed-column line: each text placed at its 1-based column of a blank line.
inline QString FixedColumns(std::initializer_list<std::pair<int, QString>> parts)
{
    QString line;
    for (const auto &[col, text] : parts) {
        if (line.size() < col - 1 + text.size())
            line = line.leftJustified(col - 1 + text.size(), u' ');
        line.replace(col - 1, text.size(), text);
    }
    return line;
}
