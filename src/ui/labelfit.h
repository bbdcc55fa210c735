#pragma once

#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>

/**
 * Resizes `label` to its text, as QWidget::adjustSize() does, measuring each
 * plain one-line caption once per text, font and style: the windows of the
 * process that show the same captions share the measure instead of laying
 * the text out again. Labels with rich text, word wrap, margins, a frame or
 * a pixmap are measured by Qt each time. User-interface thread.
 */
void FitLabelToText(QLabel *label);

/**
 * A label of one line that measures each new text once. QLabel lays a new
 * text out three times for its size hints (the hint, and the least size's
 * width and height); a plain line that does not wrap has the hint for its
 * least size too. Labels that are not plain one-line captions (rich text,
 * word wrap, margins, a frame, a pixmap, a buddy, tabs or line breaks) are
 * measured by QLabel. For labels whose texts change often, as a record's
 * values do.
 */
class LineLabel : public QLabel
{
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool measuredAsLine() const;
    QSize lineSize() const;

    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable int m_measuredFlags = 0;
    mutable int m_measuredDpi = 0;
    mutable QSize m_lineSize;
};

/**
 * A LineLabel that shows what its width holds of its text, ending in "…",
 * where its owner gives it less room than the text needs (the columns of a
 * header sharing a narrow window). Its hints stay those of the whole text;
 * it gives up its width to the layout that places it.
 */
class ElidedLineLabel : public LineLabel
{
public:
    explicit ElidedLineLabel(const QString &text = {}, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
