#pragma once

#include "features/query/model/managerquerybuffer.h"
#include "platform/exception.h"

#include <QString>
#include <QStringList>

/// What the profile filter tabs share: their tab buffer and their summary frame.
namespace ProfFilterFrames {

/// The query's tab buffer of class `className`; nullptr when the query has none of that kind.
template<typename Tab>
Tab *TabIn(TManagerQueryBuffer &buffer, const QString &className)
{
    return dynamic_cast<Tab *>(buffer.GetTabBufferByClass(className));
}

/// The query's tab buffer of class `className`; throws when the query has none of that kind.
template<typename Tab>
Tab &TabOf(TManagerQueryBuffer &buffer, const QString &className)
{
    Tab *tab = TabIn<Tab>(buffer, className);
    if (!tab)
        throw Exception(QStringLiteral("The query has no tab ") + className);
    return *tab;
}

/// When lines were added from `start` on: an empty line after them and the tab's header before them.
inline void FrameLines(QStringList &lines, qsizetype start, const QString &caption)
{
    if (lines.size() == start)
        return;
    lines << QString();
    lines.insert(start, QStringLiteral("***  ") + caption + QStringLiteral("  ______________________________________________"));
}

} // namespace ProfFilterFrames
