#pragma once

#include "features/inventory/ui/tfrl2invfilter.h"
#include "features/query/ui/tfrbasefilter.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDMBaseLocalDatasnap;
class TVLProfileEdit;
class TVlDateEdit;

/**
 * The inventory manager's quick filter: two criteria lines, each a filter
 * kind and only the value controls of that kind, and "Include Expired
 * Inventory" for both. A run writes both lines into the general tab of the
 * inventory filter (the level-2 window's), which builds the query; line 2
 * is left out when it repeats line 1's kind. Saved views keep the kinds and
 * the values of the shown controls as CONTROL rows 10001 to 10999.
 */
class TfrInvenFilterLevel1 : public TfrBaseFilterLevel1
{
    Q_OBJECT

public:
    /// The filter kinds in list order.
    enum Kind {
        kTravelCategory, kDateReserved, kVendor, kServiceProvider, kInventoryID, kDescription, kDuration,
        kStartDate, kEndDate, kUtilizationDate, kExpirationDate, kRegion, kDestination, kGroupName, kGroupID
    };
    static constexpr int GroupNo = 10000;

    /// `profileLookup`: the vendor pickers' profile look-up (not owned; none: they find nothing).
    TfrInvenFilterLevel1(const InvFilterLists &lists, TDMBaseLocalDatasnap *profileLookup,
                         QWidget *parent = nullptr);

    static QString KindCaption(Kind kind);

    /// The controls of one line, in the order a saved view writes them.
    struct Line
    {
        QComboBox *cbFilter = nullptr;
        QComboBox *cbGroupName = nullptr;
        QComboBox *cbNewRegion = nullptr;
        QComboBox *cbRegion = nullptr;
        TVlDateEdit *dpEndDateFrom = nullptr;
        TVlDateEdit *dpEndDateTo = nullptr;
        TVlDateEdit *dpStartDateFrom = nullptr;
        TVlDateEdit *dpStartDateTo = nullptr;
        QLineEdit *edDurationFrom = nullptr;
        QLineEdit *edDurationTo = nullptr;
        QLineEdit *edDescription = nullptr;
        QLineEdit *edInventoryID = nullptr;
        QComboBox *cbVenTypes = nullptr;
        QComboBox *cbServProvName = nullptr;
        TVLProfileEdit *vlVendor = nullptr;
        TVlDateEdit *dpResDateFrom = nullptr;
        TVlDateEdit *dpResDateTo = nullptr;
        QLineEdit *edGroupID = nullptr;
        TVlDateEdit *dpUtilDateFrom = nullptr;
        TVlDateEdit *dpUtilDateTo = nullptr;
        TVlDateEdit *dpExpireFrom = nullptr;
        TVlDateEdit *dpExpireTo = nullptr;
        QLabel *lbResDateTo = nullptr;
        QLabel *lbDurTo = nullptr;
        QLabel *lbStartDateTo = nullptr;
        QLabel *lbEndDtTo = nullptr;

        /// Every value control and "to" label of the line.
        QList<QWidget *> valueControls() const;
        /// The value controls a saved view writes, in its order (the shown ones are written).
        QList<QWidget *> savedControls() const;
        /// The controls shown for `kind`.
        QList<QWidget *> controlsOf(int kind) const;
    };

    Line line1;
    Line line2;
    QCheckBox *chIncExpiredInv = nullptr;
    QPushButton *btnFind = nullptr;
    QPushButton *btnResetFilters = nullptr;

    /// The kind a line's combo names; -1 when its text names none.
    static int KindOf(const Line &line);
    void ChooseKind(Line &line, Kind kind);

    void DoOnCreateFrame() override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    bool IsComponentValid(QObject *sender) override;
    void UpdateFilter(QObject *sender) override;
    void SetControlsReadOnly(bool readOnly) override;
    /// Either line shows its vendor picker holding a name that matches no single vendor profile once searched.
    bool VendorUnresolved();
    /// A vendor picker's list of matches is down, waiting for the user's choice.
    bool VendorChoosing() const;

    void ShowFilter1Controls() { showLineControls(line1); }
    void ShowFilter2Controls() { showLineControls(line2); }

protected:
    void ClearFrame() override;
    void Translate() override;
    QString GetFieldName1() const override { return {}; }
    QString GetFieldName2() const override { return {}; }
    QString GetFieldValue1() const override { return {}; }
    QString GetFieldValue2() const override { return {}; }

private:
    void buildLine(Line &line, int number, QWidget *parent);
    void showLineControls(Line &line);
    void clearLine(Line &line);
    void saveLineToBuffer(const Line &line, TManagerQueryBuffer &buffer) const;
    void saveLineToView(const Line &line, DataSet &controls, qint64 dialogLinkNo) const;
    QWidget *controlOfTag(int tag) const;

    InvFilterLists m_lists;
    TDMBaseLocalDatasnap *m_profileLookup = nullptr;
};
