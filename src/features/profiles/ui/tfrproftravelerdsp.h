#pragma once

#include "features/profiles/ui/tfrprofilelistview.h"

#include <QString>

#include <functional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;

/**
 * What the Travelers tab asks of screens other parts of the program supply;
 * an empty hook leaves its command disabled (the traveler editor and search)
 * or answers "no" (nothing open, no profile synchronisation).
 */
struct TravelerTabHooks
{
    /// Opens the traveler editor of the profile form: traveler `passNo` (-1 a new one) at section and child.
    std::function<void(qint64 passNo, int gotoSection, qint64 childNo)> openTravelerEditor;
    /// The traveler search; true with the chosen traveler (or -1 for a new one) in `passNo`.
    std::function<bool(qint64 &passNo)> searchTraveler;
    /// The traveler whose editor of this profile is open; -1 when none.
    std::function<qint64()> openTravelerNo;
    /// The main window has traveler `passNo` open.
    std::function<bool(qint64 passNo)> haveTravelerOpen;
    /// The main window's Export command is enabled.
    std::function<bool()> exportCommandEnabled;
    /// The pseudo-city codes of the profile synchronisation with the GDS (agency setting 2070).
    std::function<QString()> profileSyncPCCs;
    /// The JSON text of a traveler; by default the profile client module's export on the form's connection.
    std::function<QString(qint64 profileNo, qint64 travelerNo)> travelerToJSON;
    /// The export's privacy notice; true to go on. By default TfmExportProfileDetails.
    std::function<bool(bool traveler)> confirmExport;
    /// The file to write; empty when the user chose none. By default a save dialog.
    std::function<QString(const QString &title)> chooseExportFile;
};

/**
 * The Travelers tab of a profile: travelers under leisure and corporate
 * profiles, contacts under all others, with their primary communications,
 * their order, unlinking under the profile rights, and the export of one of
 * them as a JSON file.
 */
class TfrProfTravelerDSP : public TfrProfileListView
{
    Q_OBJECT

public:
    enum GotoSection { gsNone = 0, gsCommunications = 1, gsCards = 2 };

    explicit TfrProfTravelerDSP(QWidget *parent = nullptr);

    TravelerTabHooks Hooks;
    /// Fills the hooks of every tab made from now on (the traveler editor installs one); empty: none.
    static void SetHooksInstaller(std::function<void(TfrProfTravelerDSP &)> installer);

    void DoOnCreateFrame(QWidget *sender) override;
    using TfrProfileListView::DoOnCreateFrame;

    void LinkPassenger(qint64 PassNo);
    void ModifyPassengerAndOpenComm(qint64 CommNo);
    void ModifyPassengerAndOpenCard(qint64 CardNo);
    void SearchClick();
    void ResetSortClick();
    void ExportTravelerClick();
    /// The export file's name with ".json" added when it was typed without an extension.
    static QString WithExportExtension(const QString &fileName);
    /// Enables the export item for the selected traveler and the login's authorization.
    void UpdateExportEnabled();

    /// "Traveler" under leisure and corporate profiles, else "Contact"; the plural adds "s".
    QString SingularWord() const;
    QString PluralWord() const;

    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void SetupColumns() override;
    void AdjustColumns() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void ItemSelected(int row, bool selected) override;
    bool CanAdd() override;
    bool CanModify() override;
    bool CanDelete() override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;
    bool DoMoveRecord(bool up) override;

    QPushButton *btnSearch = nullptr;
    QPushButton *btnResetSort = nullptr;
    QLabel *lbRemarks = nullptr;
    QPlainTextEdit *mmRemarks = nullptr;
    QAction *miSearch = nullptr;
    QAction *miResetSort = nullptr;
    QAction *ExportTraveler1 = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;

private:
    QString chooseExportFile(const QString &title);
    QString profileType() const;
    bool editorOpenRefuses(const QString &action, qint64 allowedPassNo = -2);
    bool hasProfileRight(int right) const;
    qint64 selectedPassengerNo() const;
    QString primaryCommValue(int commType) const;

    int m_gotoSection = gsNone;
    qint64 m_openChildNo = 0;
};
