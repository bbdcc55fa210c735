#pragma once

#include "util/registeredservice.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

/// A list view of the shown design as the screen fills it.
struct SectionPaneList
{
    struct Column
    {
        QString field;
        QString caption;
        int width = 0;
    };
    /// The list's source table and the fields its design shows, in column order.
    QString tableName;
    QList<Column> selected;
    /// 0: every row.
    int maxRows = 0;

    // Filled by the screen:
    QStringList captions;
    QList<QStringList> rows;
    /// The last column holds each row's key and is not shown.
    bool lastColumnIsKey = false;
    /// The sorted column (1-based), negative descending; 0 unsorted.
    int sortColumn = 0;
};

/// An element of the shown design as the screen reads and changes it.
struct SectionPaneElement
{
    enum class Kind { Text, RichText, Shape, List, Other };
    Kind kind = Kind::Other;
    int tag = 0;
    /// The text as designed (fields unmerged); a list's source table.
    QString designText;
    /// The text as shown.
    QString text;
    /// A text's linked part of the record, a list's name.
    QString link;
    bool visible = true;
    QColor fontColor;
    bool bold = false;
    int left = 0;
    int top = 0;
    int height = 0;
};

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
    /// Whether the next design loaded is stretched from its design screen to this screen.
    virtual void SetStretched(bool on) = 0;
    /// How many elements the design holds.
    virtual int ElementCount() const = 0;
    /// The texts and rich texts as shown (merged), in element order.
    virtual QStringList ShownTexts() const = 0;
    /// The elements as shown, in element order.
    virtual QList<SectionPaneElement> Elements() const = 0;
    /**
     * Changes how element `index` shows: its visibility, colour, weight and text. A text without merge
     * fields keeps the new text as its design, so that later merges show it too.
     */
    virtual void SetElement(int index, const SectionPaneElement &element) = 0;
    /// The list view of element `index`; none for another kind.
    virtual QWidget *ListWidget(int index) const = 0;

    /// The value of a merge field; unset, fields show as designed.
    std::function<QString(const QString &field)> FieldValue;
    /// Fills a list view on every merge; unset, list views stay empty.
    std::function<void(SectionPaneList &list)> FillList;
    /// A click on element `index`.
    std::function<void(int index)> ElementClicked;
    /// A double-click on row `row` (its texts) of the list view of element `index`.
    std::function<void(int index, const QStringList &row)> ListRowDoubleClicked;
};

/// Makes section viewer panes; the templates feature installs it. Without one, screens show no design.
class SectionViewerPanes : public RegisteredService<SectionViewerPanes>
{
public:
    virtual ~SectionViewerPanes() = default;
    /// A new pane, owned by `parent`.
    virtual SectionViewerPane *Create(QWidget *parent) = 0;
};
