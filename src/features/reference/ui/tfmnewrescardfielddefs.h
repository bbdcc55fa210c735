#pragma once

#include "ui/tfmksbase.h"

#include <functional>

class NewRecordAgencySettings;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TdmHomeHostClient;
class TdmNewRescardDefaultClient;
class THyperControler;
class THyperLabel;
class TMoreFieldItemsList;
class TRescardMoreFieldsCats;
class TResMoreFieldsBox;

/**
 * "Field Defaults for Res Cards": the agency's one row of values new res
 * cards and reservations start with, the default value and print flag of
 * each res card more field the login may read, and the agency setting
 * "Prompt to Match Tide Wire/PNR Travelers with Res Card Travelers". A
 * category the login may not read keeps its stored default; a stored default
 * of a category no longer listed goes with the next save. Closing with
 * unsaved changes asks whether to save them. On a synchronised copy the
 * defaults are only shown.
 */
class TfmNewRescardFieldDefs : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmNewRescardDefaultClient *defaults = nullptr;
        /// Every res card more-field category, with the login's access to each.
        const TRescardMoreFieldsCats *moreFieldCategories = nullptr;
        /// The categories' pick lists; may be null.
        const TMoreFieldItemsList *moreFieldItems = nullptr;
        TdmHomeHostClient *homeHosts = nullptr;
        NewRecordAgencySettings *settings = nullptr;
        /// The application's list editor the captions open; may be null.
        THyperControler *lists = nullptr;
        /// The login may not edit the pick lists; unset: it may.
        std::function<bool()> listsLocked;
        bool syncCopy = false;
    };

    explicit TfmNewRescardFieldDefs(const Sources &sources, QWidget *parent = nullptr);
    ~TfmNewRescardFieldDefs() override;

    QTabWidget *Pages() const { return m_pages; }
    QComboBox *cbResCycle() const { return m_resCycle; }
    QComboBox *cbDefaultTab() const { return m_defaultTab; }
    QComboBox *cbBookingStatus() const { return m_bookingStatus; }
    QComboBox *cbTravelCat() const { return m_travelCat; }
    QComboBox *cbHostCode() const { return m_hostCode; }
    QComboBox *cbCruiseOption() const { return m_cruiseOption; }
    QComboBox *cbItemOption() const { return m_itemOption; }
    QComboBox *teReminderStartTime() const { return m_reminderStartTime; }
    /// The check box of one flag by its control name ("ckDefProfPass", "ckPromptMatchTravelers", ...).
    QCheckBox *Check(const QString &name) const;
    TResMoreFieldsBox *MoreFields() const { return m_moreFields; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }
    bool Changed() const { return m_changed; }

protected:
    bool Validate() override;
    bool FormCloseQuery() override;

private:
    QWidget *buildResCardPage();
    QWidget *buildReservationPage();
    QWidget *buildMoreFieldsPage();
    QWidget *buildPaymentRemindersPage();
    QCheckBox *addCheck(QLayout *layout, const char *name, const QString &caption, bool watched = true);
    QComboBox *addList(const char *name, const QStringList &items);
    void fillLists();
    void loadResCycles();
    void buildMoreFieldRows();
    void openMoreFieldList(THyperLabel *sender, QStringList &buffer, bool &valid);
    void reloadPickList(int catNo);
    void showDefaults();
    void showMoreFieldDefaults();
    void arrangeAlarmControls();
    void saveDefaults();
    void writeDefaultsRow();
    void writeMoreFieldRows();
    void setReadOnly();
    void changed();

    Sources m_sources;
    QTabWidget *m_pages = nullptr;
    QComboBox *m_resCycle = nullptr;
    QComboBox *m_defaultTab = nullptr;
    QComboBox *m_bookingStatus = nullptr;
    QComboBox *m_travelCat = nullptr;
    QComboBox *m_hostCode = nullptr;
    QComboBox *m_cruiseOption = nullptr;
    QComboBox *m_itemOption = nullptr;
    QGroupBox *m_alarms = nullptr;
    QComboBox *m_reminderStartTime = nullptr;
    TResMoreFieldsBox *m_moreFields = nullptr;
    THyperControler *m_moreFieldLists = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_changed = false;
    bool m_showing = false;
};
