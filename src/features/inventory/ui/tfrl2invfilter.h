#pragma once

#include "features/query/model/fieldoperation.h"
#include "features/query/ui/tfrbasefilter.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class TManagerQueryBuffer;
class TVlDateEdit;

/// The inventory travel categories by their numbers (0: none).
namespace InvCategory {
enum : int { None = 0, Air, Hotel, Car, Cruise, Tour, Rail, Transportation, Insurance, ServiceFee, Miscellaneous };
}

/// The lists the inventory filter tabs offer (the program fills them from the cache).
struct InvFilterLists
{
    /// Vendor profiles with their numbers.
    QList<QPair<QString, qint64>> vendors;
    QStringList airCodes;
    /// Region names with their numbers.
    QList<QPair<QString, qint64>> regions;
    /// This database's number among the synchronised ones (0: not synchronised) and their titles.
    qint64 syncGuidNo = 0;
    QList<QPair<QString, qint64>> syncDatabases;
};

/// The five inventory filter tabs, in the window's tab order.
enum class InvFilterTab { General, Itinerary, FlightInfo, Address, Details };

/**
 * One level-2 tab of the inventory filter. The user only types values; each
 * criterion has its fixed operator and takes part only when its value is
 * given (an empty criterion goes to the buffer with no operator). The rows
 * are declared per tab as a table: caption (by travel category, empty for a
 * hidden row), controls, the tab buffer's operator and values.
 */
class TfrL2InvFilter : public TfrBaseFilter
{
    Q_OBJECT

public:
    enum class Kind {
        Text,           ///< one edit, a text value
        List,           ///< one edit, comma-separated entries
        Whole,          ///< a record number, blank for 0
        NumberRange,    ///< two number edits
        DurationRange,  ///< two "hh:mm" masks
        DateRange,      ///< two date edits
        Check,          ///< a check box, always written
        AnyAvailable,   ///< blank / "Yes" / "No", always written
        TravelCategory, ///< the category list, always written (-1 for none)
        Vendor,         ///< a vendor profile, always written
        AllocatedTo,    ///< a synchronised database
    };

    struct Row
    {
        /// The caption for a travel category (0 none); empty hides the row.
        std::function<QString(int category)> caption;
        Kind kind = Kind::Text;
        /// The tab buffer's operator (empty for the rows without one) and its fixed operator.
        QString opName;
        TFieldOperation op = foNoOp;
        /// The tab buffer's value names (two for a range); the first control's objectName is the first.
        QStringList valueNames;
        /// The controls' objectNames where they differ from the value names.
        QStringList controlNames = {};
    };

    TfrL2InvFilter(InvFilterTab tab, const InvFilterLists &lists, QWidget *parent = nullptr);

    InvFilterTab Tab() const { return m_tab; }
    QString TabBufferClass() const;

    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

    /// Shows the rows and captions of a travel category (0: none).
    void PrepareCategory(int category);
    int Category() const { return m_category; }

    /// The control of a buffer value name ("edAvailFrom"), nullptr when the tab has none.
    QWidget *Control(const QString &valueName) const;
    QLineEdit *Edit(const QString &valueName) const;
    QComboBox *Combo(const QString &valueName) const;
    /// Whether the row of that value is shown for the current category.
    bool RowShown(const QString &valueName) const;
    QString RowCaption(const QString &valueName) const;

    // General tab
    /// The chosen travel category: -1 when none is chosen, 0 for the blank item.
    int ChosenTravelCategory() const;
    void ChooseTravelCategory(int category);
    /// The vendor typed names no vendor profile.
    bool VendorUnknown() const;
    void SetVendorNo(qint64 vendorNo);
    /// Pull mode: expiration from today, its row and "Include Expired Inventory" hidden.
    void SetFromInvPull(bool fromPull);
    bool FromInvPull() const { return m_fromInvPull; }

    // Details tab
    /// Every operator whose criterion is empty becomes none (before the window accepts the query).
    void RefreshFieldOps(TManagerQueryBuffer &buffer);
    void SetAllocatedTo(qint64 databaseNo, bool enabled);

signals:
    void TravelCategoryChanged();

protected:
    void ClearFrame() override;

private:
    struct Line
    {
        Row row;
        QLabel *label = nullptr;
        QList<QWidget *> controls;
    };

    void addRow(const Row &row);
    QWidget *makeControl(const Row &row, const QString &name);
    bool given(const Line &line) const;
    void saveLine(const Line &line, TManagerQueryBuffer &buffer) const;
    void loadLine(const Line &line, TManagerQueryBuffer &buffer);
    void clearLine(const Line &line);
    void anyAvailableChanged(int index);
    void availableEdited(const QString &text);
    const Line *lineOf(const QString &valueName) const;
    QString durationText(const QLineEdit &edit) const;

    InvFilterTab m_tab;
    InvFilterLists m_lists;
    QFormLayout *m_form = nullptr;
    std::vector<Line> m_lines;
    int m_category = 0;
    bool m_fromInvPull = false;
};
