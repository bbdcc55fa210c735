#pragma once

#include "features/query/model/fieldoperation.h"
#include "features/query/ui/tfrbasefilter.h"
#include "util/lookuplist.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class TFieldOpBox;
class THyperControler;
class THyperLabel;
class TManagerQueryBuffer;
class TOpComboCheckList;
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
    /// The destination names and the inventory group names the general tab offers.
    QStringList destinations;
    QStringList groupNames;
    /// Each destination with its region's number: the Region criterion narrows the destinations offered.
    LookupList destinationsByRegion = LookupList();
    /// The aircraft types and meal services the flight-information tab offers.
    QStringList aircraftTypes;
    QStringList mealServices;
    /// The cities, states and zip codes typed in addresses before, as the address tab offers them.
    QStringList addressCities;
    QStringList addressStates;
    QStringList addressZips;
    /// The controller the look-up links join, and the lists read again after the user maintained one through them.
    THyperControler *listController = nullptr;
    std::function<InvFilterLists()> reload = nullptr;
    /// The city codes and city names the itinerary tab offers.
    QStringList cityCodes;
    QStringList cityNames;
};

/// The five inventory filter tabs, in the window's tab order.
enum class InvFilterTab { General, Itinerary, FlightInfo, Address, Details };

/**
 * One tab of the inventory filter, on level 2 or level 3. The rows are
 * declared per tab as a table: caption (by travel category, empty for a
 * hidden row), controls, the tab buffer's operator and values.
 *
 * Level 2: the user only types values; each criterion has its fixed operator
 * and takes part only when its value is given (an empty criterion goes to
 * the buffer with no operator).
 *
 * Level 3: every criterion has its operator box in front of its values; the
 * values are read-only while the operator takes none (none, "Is BLANK",
 * "Is NOT BLANK"), a value list takes several values under the two "Any"
 * operators, and operators and values are stored as they stand.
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
        TimeRange,      ///< two times of day in half hours, stored as fractions of a day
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

    enum class Level { Two, Three };

    TfrL2InvFilter(InvFilterTab tab, const InvFilterLists &lists, QWidget *parent = nullptr,
                   Level level = Level::Two);

    InvFilterTab Tab() const { return m_tab; }
    Level FilterLevel() const { return m_level; }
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
    /// The level-3 operator box of a buffer operator name ("fbAddress1"), nullptr on level 2.
    TFieldOpBox *OpBox(const QString &opName) const;
    /// Level 3: each value control read-only while its operator takes no value.
    void UpdateValueControls();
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
    /// The Destination criterion offers the destinations of the regions the Region criterion names (all without one).
    void FilterDestinationsByRegion();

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
        TFieldOpBox *op = nullptr;
    };

    void addRow(const Row &row);
    void opChanged(const Line &line);
    bool saveLevel3Value(const Line &line, qsizetype i, TManagerQueryBuffer &buffer) const;
    bool loadLevel3Value(const Line &line, qsizetype i, TManagerQueryBuffer &buffer);
    QWidget *makeControl(const Row &row, const QString &name);
    void offerList(QLineEdit *edit, const QString &name) const;
    /// The row's caption: a link to the program's list editor for the rows whose values come from a list.
    QLabel *makeCaption(const QString &controlName);
    /// Back from the list editor: every list of the tab again, and the row's first control focused.
    void listsMaintained(QWidget *focus);
    bool given(const Line &line) const;
    void saveLine(const Line &line, TManagerQueryBuffer &buffer) const;
    void loadLine(const Line &line, TManagerQueryBuffer &buffer);
    void clearLine(const Line &line);
    void anyAvailableChanged(int index);
    void availableEdited(const QString &text);
    const Line *lineOf(const QString &valueName) const;
    QString durationText(const QLineEdit &edit) const;

    InvFilterTab m_tab;
    Level m_level = Level::Two;
    InvFilterLists m_lists;
    QFormLayout *m_form = nullptr;
    std::vector<Line> m_lines;
    int m_category = 0;
    bool m_fromInvPull = false;
};
