#pragma once

// The texts of a recorded report with their page and place, and the printed lines they make.

#include "render/recordedreport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace RecordedTexts {

constexpr double CellNear = 0.01;

struct PlacedText
{
    int page;
    double x, y;
    QString text;
};

inline QList<PlacedText> placedTexts(const RecordedReport &report)
{
    QList<PlacedText> texts;
    for (int page = 0; page < report.PageCount(); ++page)
        for (const RecordedStep &step : report.Pages.at(page))
            if (step.kind == RecordedStep::Kind::Text && !step.text.trimmed().isEmpty())
                texts << PlacedText{page + 1, step.box.left(), step.box.top(), step.text};
    return texts;
}

/// The index of the first `text` from `from` on; -1 when there is none.
inline int placedIndex(const QList<PlacedText> &texts, const QString &text, int from = 0)
{
    for (int at = std::max(from, 0); at < texts.size(); ++at)
        if (texts.at(at).text == text)
            return at;
    return -1;
}

inline const PlacedText *findPlaced(const QList<PlacedText> &texts, const QString &text, int from = 0)
{
    const int at = placedIndex(texts, text, from);
    return at < 0 ? nullptr : &texts.at(at);
}

/// The texts of the printed line holding the first `text` from `from` on, left to right.
inline QStringList printedLine(const QList<PlacedText> &texts, const QString &text, int from = 0)
{
    const PlacedText *found = findPlaced(texts, text, from);
    if (!found)
        return {};
    QList<PlacedText> line;
    for (const PlacedText &other : texts)
        if (other.page == found->page && std::abs(other.y - found->y) < CellNear)
            line << other;
    std::sort(line.begin(), line.end(), [](const PlacedText &a, const PlacedText &b) { return a.x < b.x; });
    QStringList words;
    for (const PlacedText &word : line)
        words << word.text;
    return words;
}

inline int placedCount(const QList<PlacedText> &texts, const QString &text)
{
    return int(std::count_if(texts.begin(), texts.end(), [&](const PlacedText &t) { return t.text == text; }));
}

} // namespace RecordedTexts
