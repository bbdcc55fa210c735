#pragma once

#include "features/profiles/ui/tfrprofpnrsdsp.h"
#include "ui/tfmksbase.h"

#include <QList>
#include <QString>

#include <functional>

class DataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TKSCache;

/// What the PNR entry dialog reads from the settings.
struct PNREntrySources
{
    /// The Vivaru edition offers that GDS alone.
    bool vivaruEdition = false;
    /// The user's GDS ("CRS NAME"), as stored.
    QString userCrs = QStringLiteral("Amadeus");
    /// The GDS entry settings: CRS, SPECIALKEYS, FONTNAME, FONTSIZE per GDS (not owned); null: no special keys.
    DataSet *gdsSettings = nullptr;

    static PNREntrySources fromCache(TKSCache &cache);
};

/// The GDS name as stored: "Vivaru" is stored as "Vivaru Whiz", every other name as shown.
QString CrsToStoredName(const QString &shown);

/**
 * The dialog that edits one stored GDS entry of a profile, an agent or a
 * traveler: the GDS, a description, the entry text (upper case, one line, at
 * most a little over 60 characters typed) with the GDS's special characters
 * as buttons, and the switches that steer the PNR builder.
 */
class TfmPNREntry : public TfmKSBase
{
    Q_OBJECT

public:
    static constexpr int SpecialKeyCount = 10;

    explicit TfmPNREntry(QWidget *parent = nullptr);

    /// Where every new dialog reads its settings from (installed once the cache is up).
    static void SetSourcesProvider(std::function<PNREntrySources()> provider);
    void SetSources(const PNREntrySources &sources);

    void SetGroupLevel(TPNREntryLevelType level) { m_groupLevel = level; }
    TPNREntryLevelType GroupLevel() const { return m_groupLevel; }
    void SetRecordNo(qint64 recordNo) { m_recordNo = recordNo; }
    bool IsNew() const { return m_isNew; }

    /// Shows the dialog for a new row of `rows`; on Ok appends, writes and posts it. True on Ok.
    bool ShowNewRecord(DataSet &rows);
    /// Shows the current row of `rows`; on Ok writes and posts it. Raises "Record does not exist" on no rows.
    bool LoadFromDataSet(DataSet &rows);

    /// Sets up the special-key buttons and the entry font for the GDS selected.
    void SetupSpecialKeys();

    QComboBox *cbCRS = nullptr;
    QLineEdit *edDescription = nullptr;
    QCheckBox *chAlwaysMove = nullptr;
    QCheckBox *chDispOnSelScreen = nullptr;
    QCheckBox *chAssignPosition = nullptr;
    QPlainTextEdit *mEntry = nullptr;
    QList<QPushButton *> FBtnList;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void SetControlsEnabled(bool enabled) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void fillCrsList();
    void readRow(const DataSet &rows);
    void writeRow(DataSet &rows);
    bool run(DataSet &rows);

    PNREntrySources m_sources;
    TPNREntryLevelType m_groupLevel = TPNREntryLevelType::pnrProfile;
    qint64 m_recordNo = -1;
    bool m_isNew = true;
};

/// The dialog's routines as the PNR entry lists call them.
namespace PNREntryForm {
bool AddPNREntry(DataSet &rows, qint64 recordNo, TPNREntryLevelType level, bool readOnly, QWidget *owner = nullptr);
/// False at once when `rows` are empty.
bool ModifyPNREntry(DataSet &rows, qint64 recordNo, TPNREntryLevelType level, bool readOnly, QWidget *owner = nullptr);
/// Asks "Delete PNR Entry?" and deletes the current row on Yes; false on closed or empty rows.
bool DeletePNREntry(DataSet &rows, QWidget *owner = nullptr);
} // namespace PNREntryForm

/// The profile window's PNR tab opens its entries in TfmPNREntry, with settings from the cache.
void RegisterPNREntryDialog(TKSCache &cache);
