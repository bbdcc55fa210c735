#pragma once

#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/profiles/ui/tfrprofilelistview.h"
#include "ui/tfmrecordbase.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSmartCapFilter;
class TVlComboBox;

/**
 * Edits one address of a profile with the roles it plays (primary, bill-to,
 * ship-to, a seasonal second address with its months, alternate). Each role
 * belongs to one address of the profile: ticking it here takes it from the
 * address that had it. The dialog writes the address rows and their role
 * rows (AddressInstances) itself when the user presses Ok.
 */
class TfmAddress : public TfmRecordBase
{
    Q_OBJECT

public:
    /// The role numbers (ADDRTYPE_LINKNO).
    enum Role { Primary = 1, BillTo = 2, ShipTo = 3, Secondary = 4, Alternate = 5 };

    explicit TfmAddress(QWidget *parent = nullptr);

    /// The place lists, the zip look-up and the edition (state width) of the General tab.
    void SetSources(const GeneralTabSources &sources);
    /// The role rows nested under the address rows (not owned); they follow the address dataset's row.
    void SetAddressInstances(DataSet *instances) { m_instances = instances; }
    /// Whether a new address starts with Marketing Permission ticked (the agency's default).
    void SetDefaultMarketingPermission(bool on) { m_defaultMarketing = on; }

    /// The season of month flags 1..12 as (from, through); (0, 0) without a flagged month.
    static std::pair<int, int> SeasonOfMonths(const std::array<bool, 12> &flagged);
    /// Whether month `month` lies in the season from `from` through `through` (0: open end).
    static bool MonthInSeason(int month, int from, int through);

    QLineEdit *edAddress1 = nullptr;
    QLineEdit *edAddress2 = nullptr;
    QLineEdit *edAptSuite = nullptr;
    TVlComboBox *cbCity = nullptr;
    TVlComboBox *cbState = nullptr;
    TVlComboBox *cbZip = nullptr;
    QLineEdit *edCountry = nullptr;
    QLineEdit *edDescription = nullptr;
    QCheckBox *chAllowMarket = nullptr;
    QCheckBox *chInvalid = nullptr;
    QCheckBox *chPrimary = nullptr;
    QCheckBox *chBillTo = nullptr;
    QCheckBox *chShipTo = nullptr;
    QCheckBox *chSecondAddr = nullptr;
    QComboBox *cbFromMonth = nullptr;
    QComboBox *cbToMonth = nullptr;
    QCheckBox *chAlternateAddr = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void SetColors(const QColor &color) override;
    void SetControlsEnabled(bool enabled) override;
    void ReadDataSetToForm() override;
    void WriteFormToDataSet() override;
    void AppendRecord() override {}
    void EditRecord() override {}
    void PostRecord() override {}
    void PrepareNewRecord() override;

private:
    QCheckBox *roleBox(int role) const;
    void zipChanged(const QString &zip);
    void secondChanged();
    /// Moves the address dataset to `addressNo`; raises "Address record not found" when it is not there.
    void locateAddress(qint64 addressNo);

    GeneralTabSources m_sources;
    /// Address line 1, line 2, apt/suite, city and country, each under the agency's capitalisation switch.
    std::vector<TSmartCapFilter *> m_capFilters;
    DataSet *m_instances = nullptr;
    bool m_defaultMarketing = false;
};

/// The addresses of a profile, in the profile window's list dialog: adds, opens and deletes them.
class TfrProfileAddress : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProfileAddress(QWidget *parent = nullptr);

    void SetSources(const GeneralTabSources &sources) { m_sources = sources; }

    DataSet *GetDataSet() override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;

private:
    void prepare(TfmAddress &dialog);

    GeneralTabSources m_sources;
};
