#pragma once

#include "util/registeredservice.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <functional>

/**
 * A designed page section shown read-only as it prints, as the screens of other features see it:
 * the design loaded from its saved form and its texts merged through the screen's field values
 * (without them, a field shows as designed). The templates feature supplies it (SectionViewerPanes).
 */
class SectionViewerPane : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// Replaces the design by `bytes` (empty: nothing shown), then merges; false when they do not read
    /// whole, the elements read before the damage shown.
    virtual bool LoadDesign(const QByteArray &bytes) = 0;
    /// Merges the texts again from their design.
    virtual void Merge() = 0;
    /// How many elements the design holds.
    virtual int ElementCount() const = 0;
    /// The texts and rich texts as shown (merged), in element order.
    virtual QStringList ShownTexts() const = 0;
    /// The value of a merge field; unset, fields show as designed.
    std::function<QString(const QString &field)> FieldValue;
};

/// Makes section viewer panes; the templates feature installs it. Without one, screens show no design.
class SectionViewerPanes : public RegisteredService<SectionViewerPanes>
{
public:
    virtual ~SectionViewerPanes() = default;
    /// A new pane, owned by `parent`.
    virtual SectionViewerPane *Create(QWidget *parent) = 0;
};
