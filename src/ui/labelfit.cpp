#include "ui/labelfit.h"

#include "ui/hyperlabel.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QSize>
#include <QStyle>
#include <QTextDocument>

namespace {

/// What a plain caption's size hint depends on within one style.
struct CaptionKey
{
    QString text;
    QFont font;
    int dpi = 0;
    friend bool operator==(const CaptionKey &, const CaptionKey &) = default;
};

size_t qHash(const CaptionKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.dpi);
}

using CaptionSizes = QHash<CaptionKey, QSize>;

// The captions measured so far, by style; a style's measures go with it.
CaptionSizes &measuredIn(QStyle *style)
{
    static QHash<const QStyle *, CaptionSizes> measured;
    auto found = measured.find(style);
    if (found == measured.end()) {
        found = measured.insert(style, {});
        QObject::connect(style, &QObject::destroyed, [style] { measured.remove(style); });
    }
    return *found;
}

/// A caption whose size hint is its text's bounding box and nothing of its own.
bool isPlainCaption(const QLabel *label)
{
    if (label->metaObject() != &QLabel::staticMetaObject && label->metaObject() != &THyperLabel::staticMetaObject)
        return false;
    const bool plainText = label->textFormat() == Qt::PlainText
        || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
    return plainText && !label->wordWrap() && label->margin() == 0 && label->indent() == -1
        && label->frameShape() == QFrame::NoFrame && label->contentsMargins().isNull() && label->pixmap().isNull()
        && !label->layout() && !label->isWindow() && label->styleSheet().isEmpty()
        && !label->style()->inherits("QStyleSheetStyle");
}

/// A line of text that QLabel measures as its bounding box at any width: no tab stops or line breaks.
bool isOneLine(const QString &text)
{
    for (QChar c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return !text.isEmpty();
}

} // namespace

QSize LineLabel::sizeHint() const
{
    return measuredAsLine() ? lineSize() : QLabel::sizeHint();
}

QSize LineLabel::minimumSizeHint() const
{
    return measuredAsLine() ? lineSize() : QLabel::minimumSizeHint();
}

bool LineLabel::measuredAsLine() const
{
    ensurePolished();
    return !buddy() && isPlainCaption(this) && isOneLine(text());
}

QSize LineLabel::lineSize() const
{
    // As QLabel measures a plain text: its bounding box in a large rectangle, the alignment made visual and
    // without centring, which only moves the box.
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = int(QStyle::visualAlignment(direction, alignment())) & ~int(Qt::AlignVCenter | Qt::AlignHCenter);
    const int dpi = logicalDpiY();
    if (!m_lineSize.isValid() || m_measuredFlags != flags || m_measuredDpi != dpi || m_measuredText != text()
        || m_measuredFont != font()) {
        m_lineSize = fontMetrics().boundingRect(0, 0, 2000, 2000, flags, text()).size();
        m_measuredText = text();
        m_measuredFont = font();
        m_measuredFlags = flags;
        m_measuredDpi = dpi;
    }
    return m_lineSize.expandedTo(minimumSize());
}

void FitLabelToText(QLabel *label)
{
    label->ensurePolished();
    if (!isPlainCaption(label)) {
        label->adjustSize();
        return;
    }
    CaptionSizes &measured = measuredIn(label->style());
    const CaptionKey key {label->text(), label->font(), label->logicalDpiY()};
    const auto found = measured.constFind(key);
    if (found != measured.cend()) {
        label->resize(*found);
        return;
    }
    label->adjustSize();
    // Captions are a small fixed set; a bound keeps texts made at run time from growing it without end.
    if (measured.size() >= 4096)
        measured.clear();
    measured.insert(key, label->sizeHint());
}

ElidedLineLabel::ElidedLineLabel(const QString &text, QWidget *parent)
    : LineLabel(text, parent)
{
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

void ElidedLineLabel::paintEvent(QPaintEvent *event)
{
    const QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    const QString shown = plain ? fontMetrics().elidedText(text(), Qt::ElideRight, area.width()) : text();
    if (shown == text()) {
        LineLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}
