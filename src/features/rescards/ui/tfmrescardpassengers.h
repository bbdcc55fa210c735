#pragma once

#include "features/profiles/client/newtravelerinfo.h"
#include "ui/tfmbasetransactionrecord.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class TLoginSecurity;
class TdmRescardClient;
class TfmRescard;

/// One entry of the res card travelers list: a res card traveler, a traveler of the profile, or both.
class TRescardPassRec
{
public:
    bool IsPrimary = false;
    /// "Adult", "Child" or "Infant".
    QString PassengerType = QStringLiteral("Adult");
    /// RESCARDPASSENGERNO; -1 while the entry is not on the res card.
    qint64 RescardPassengerNo = -1;
    /// The res card's own names, for an entry not linked to a traveler.
    QString OwnFirstName;
    QString OwnMiddleName;
    QString OwnLastName;
    /// The linked traveler's names.
    QString PassFirstName;
    QString PassMiddleName;
    QString PassLastName;
    /// PASSENGERNO of the linked traveler; -1 when not linked.
    qint64 PassengerNo = -1;

    bool IsLinkedToPassenger() const { return PassengerNo != -1; }
    bool PassengerIsLinkedToRescardProfile() const { return m_linkedToProfile; }
    /// Stores false for an entry that is not linked.
    void SetPassengerIsLinkedToRescardProfile(bool linked) { m_linkedToProfile = linked && IsLinkedToPassenger(); }
    /// The traveler's names when linked, the own names otherwise.
    QString FirstName() const { return IsLinkedToPassenger() ? PassFirstName : OwnFirstName; }
    QString MiddleName() const { return IsLinkedToPassenger() ? PassMiddleName : OwnMiddleName; }
    QString LastName() const { return IsLinkedToPassenger() ? PassLastName : OwnLastName; }
    /// LastName/FirstName, trimmed.
    QString FullName() const { return (LastName() + u'/' + FirstName()).trimmed(); }
    /// FullName and the middle name, trimmed and cut to 150 characters: the entry's text.
    QString DisplayFullName() const { return (FullName() + u' ' + MiddleName()).trimmed().left(150); }

private:
    bool m_linkedToProfile = false;
};

/**
 * "Travelers" of one res card: the res card's travelers merged with its
 * profile's travelers in one check list; ticked entries travel. Entries can
 * be added through the profile window, found by the traveler search (linked
 * to the profile or only to the res card) and opened in their traveler
 * window. The window writes only into the res card window's module; the res
 * card window saves it. One per res card, non-modal, in the Windows menu.
 *
 * An entry already on the res card whose traveler holds tickets or amounts
 * on a reservation cannot be unticked, in the list and again at saving.
 */
class TfmResCardPassengers : public TfmBaseTransactionRecord
{
    Q_OBJECT

public:
    TfmResCardPassengers(QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent = nullptr);
    ~TfmResCardPassengers() override;

    /// Opens (or brings forward) the travelers window of `rescardForm`; errors release the window.
    static TfmResCardPassengers *ShowResCardTravelers(TfmRescard &rescardForm);
    /// The open travelers window of res card `rescardNo`; nullptr when none.
    static TfmResCardPassengers *HaveResCardPassengersOpen(qint64 rescardNo);
    /// Brings the res card window and then its travelers window forward.
    static void BringToFrontResCardPassengers(qint64 rescardNo);
    /// Makes the res card windows open this window and the traveler window return to it; its searches are
    /// the profile windows' (TravelerWindows).
    static void Install();
    static void Uninstall();

    /// Binds the window to the res card window (nullptr unbinds it and makes it read-only).
    void SetRescardForm(TfmRescard *form);
    TfmRescard *RescardForm() const { return m_rescardForm; }
    /// Merges newly added profile travelers into the list and ticks them.
    void RefreshTravelers();
    void ReadDataSetToForm();
    bool SaveAndClose();
    bool FormCloseQuery() override;

    /// Whether the login may change travelers of profile type `type` (the Travelers tab and write access).
    static bool CanEditTravelersOfProfileType(const TLoginSecurity *login, const QString &type);
    bool CanAddTravelers() const { return m_canAddTravelers; }

    /// Opens the profile window on traveler `passengerNo` (-1: a new one, starting with `newTraveler`).
    void AddTravelerThroughProfile(qint64 passengerNo, std::optional<NewTravelerInfo> newTraveler = std::nullopt);
    void SearchAndAddTraveler(bool linkToProfile);
    void EditTraveler();

    int EntryCount() const { return int(m_entries.size()); }
    const TRescardPassRec &Entry(int index) const { return *m_entries.at(index); }
    /// The selected entry's index; -1 when none.
    int SelectedIndex() const;
    void SelectEntry(int index);
    bool IsTicked(int index) const;
    void SetTicked(int index, bool ticked);

    QListWidget *cblTravelers = nullptr;
    QWidget *pnlPassDetails = nullptr;
    QLineEdit *edtLastName = nullptr;
    QLineEdit *edtFirstName = nullptr;
    QLineEdit *edtMiddleName = nullptr;
    QComboBox *cbType = nullptr;
    QCheckBox *chkPrimary = nullptr;
    QToolButton *btnInsert = nullptr;
    QAction *miAddToResCardAndProfile = nullptr;
    QAction *miAddToResCard = nullptr;
    QPushButton *btnLink = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void FormCreate() override;
    void FormClose() override;
    void SetControlsEnabled(bool enabled) override;
    void RecordChangedColors(bool changed) override;
    bool GetIsNewRecord() const override { return false; }
    void SetIsNewRecord(bool) override {}
    qint64 GetRecordNo() const override;
    void SetRecordNo(qint64) override {}
    void DoAssignControlValues() override;
    QString GetDefaultMenuItemText() override { return {}; }
    int GetDefaultMenuItemIconIndex() override { return -1; }
    bool DoSaveRecord() override { return SaveAndClose(); }
    void DoAssignFieldValues() override;

private:
    void loadProfileTravelers();
    void showTravelerDetails();
    void refreshText(int index);
    void itemChanged(QListWidgetItem *item);
    /// The first ticked-off entry already on the res card whose traveler has tickets or amounts; -1 when none.
    int untickedWithDetails() const;
    TRescardPassRec *selected() const;
    void appendEntry(std::unique_ptr<TRescardPassRec> entry, bool ticked);
    void writeRow(const TRescardPassRec &entry);
    /// The profile of traveler `passengerNo` whose travelers the login may edit, other than the res card's; -1.
    qint64 profileOfTraveler(qint64 passengerNo);
    /// False, with the message, when the profile has a traveler window open or unsaved changes.
    bool profileIsFree(qint64 profileNo, qint64 passengerNo);
    void openThroughProfile(qint64 profileNo, qint64 passengerNo, std::optional<NewTravelerInfo> newTraveler = std::nullopt);
    QString profileType() const;

    QPointer<TfmRescard> m_rescardForm;
    TdmRescardClient *m_rescardData = nullptr;
    qint64 m_profileNo = -1;
    bool m_canAddTravelers = false;
    int m_startSavingPoint = 0;
    std::vector<std::unique_ptr<TRescardPassRec>> m_entries;
    bool m_filling = false;
    bool m_closing = false;
};
