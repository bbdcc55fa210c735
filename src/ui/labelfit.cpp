#include "ui/labelfit.h"

#include "ui/hyperlabel.h"

#include <QFont>
#include <QHash>
#include <QLabel>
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

} // namespace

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
