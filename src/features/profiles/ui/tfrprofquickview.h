#pragma once

#include "ui/sectionviewerpane.h"
#include "ui/tfrbase.h"

#include "util/lookuplist.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DataSet;
class LookupList;
class QTextEdit;
class TravelHistoryQuery;
class TKSEnvironment;
class TMarkCatList;
class TMarketingList;
class TfmBaseProfile;

/// One element of the quick view document as the section viewer holds it.
struct QuickViewElement
{
    enum class Kind { Text, Shape, List };
    Kind kind = Kind::Text;
    /// 0 ordinary, 100 the credit box and its texts, 101 the marketing box.
    int tag = 0;
    /// The text the template holds (tokens unresolved); the viewer shows `text`.
    QString templateText;
    QString text;
    bool visible = true;
    QColor fontColor;
    bool bold = false;
    int top = 0;
    int height = 0;
};

/// A list element of the document: what the viewer asks to be filled, and what it gets.
struct QuickViewList
{
    /// A field with its caption and width, as the viewer's list views name them.
    using Column = SectionPaneList::Column;

    QString tableName;
    /// The element's selected fields with their widths, in column order.
    QList<Column> selected;
    /// 0: no limit.
    int rowLimit = 0;

    // Filled by the quick view:
    QList<Column> columns;
    QList<QStringList> rows;
    bool gridLines = false;
    /// The restored sort: the tag of the sorted column (1-based position), negative descending; 0 unsorted.
    int sortColumn = 0;
};

/// The section viewer's side: it holds the document's elements; the quick view reads and changes them.
class QuickViewDocument
{
public:
    virtual ~QuickViewDocument() = default;
    virtual QList<QuickViewElement *> Elements() = 0;
};

/**
 * The Quick View of a profile as a model: the values of the document's
 * «Token» fields, the rows and columns of its list elements, caption fixes
 * after loading and the credit box after the merge. A section viewer draws
 * the document and calls these; the profile window that owns the frame
 * (a TfmBaseProfile) supplies the profile's data.
 */
class TfrProfQuickView : public TfrBase
{
    Q_OBJECT

public:
    explicit TfrProfQuickView(QWidget *parent = nullptr);
    ~TfrProfQuickView() override;

    // Set by the profile window before a merge; not owned.
    DataSet *FcdsActivities = nullptr;
    DataSet *FcdsRescards = nullptr;
    /// The cache's look-ups; not owned, may be null.
    TMarketingList *MarketingCodes = nullptr;
    TMarkCatList *MarketingCategories = nullptr;
    const LookupList *SpecialDateTypes = nullptr;
    TKSEnvironment *Environment = nullptr;
    /// The name of a profile by number (the primary agent).
    std::function<QString(qint64 profileNo)> ProfileName;

    int FTravHistMaxRows = 15;
    int FLastXMailersMaxRows = 10;
    int FLastXRemindersMaxRows = 0;
    int FOpenRemindersMaxRows = 0;
    int FActiveResCardsMaxRows = 0;
    int FCancelledResCardsMaxRows = 0;

    /// The profile type's tab set intersected with the owner's profile tabs.
    quint32 SectionMask() const;
    /// The value of token `FieldName`; `FieldValue` is left as handed in for an unknown token.
    void svQuickViewProcessField(const QString &FieldName, QString &FieldValue);
    void svQuickViewProcessListView(QuickViewList &list);
    void svQuickViewAfterLoad(QuickViewDocument &document);
    void svQuickViewAfterProcess(QuickViewDocument &document);
    void SetProfileColor(QuickViewDocument &document, const QColor &color);
    /// Closes the travel history; the next merge queries it again.
    void ResetDatasets();
    /// The caption of a list column from the list fields catalogue; the field itself when none.
    static QString CatalogueCaption(const QString &table, const QString &field);
    /// The text a list column shows for row `row` of `rows` (display rules by table and field).
    QString DisplayText(const QString &table, const QString &field, const DataSet &rows, int row) const;

private:
    TfmBaseProfile &owner() const;
    QString tokenValue(const QString &token, bool &known);
    QString mailingLabelAddress();
    QString primaryComm(int commType, bool description);
    qint64 openBalance();
    bool profileOpen() const;
    void restoreLayout(QuickViewList &list);
    /// The profile's bookings, read once; null while no travel history is installed.
    DataSet *travelHistory();

    QTextEdit *m_richText = nullptr;
    std::unique_ptr<TravelHistoryQuery> m_travelHistory;
    // The active res cards' destinations by res card number, made as their list fills.
    LookupList m_activeRescardDestinations;
};
