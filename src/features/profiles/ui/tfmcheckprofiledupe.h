#pragma once

#include "ui/tfmksbase.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QDataStream;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TDupeCheckParams;
class TLoginSecurity;
class TNumEdit;

/**
 * "Profile Dupe Checker": where a duplicate profile search looks, which
 * profile types it takes, which fields must match (over how many characters,
 * from which end) and its limits. The choices go into the caller's
 * parameters; the controls can be kept in a stream and restored from it.
 */
class TfmCheckProfileDupe final : public TfmKSBase
{
    Q_OBJECT

public:
    /// `login` may be nullptr (no restrictions apply).
    explicit TfmCheckProfileDupe(const TLoginSecurity *login, QWidget *parent = nullptr);

    /// Keeps `params` (not owned), limits the maximum to its hard limit and writes the controls into it.
    void SetDupeParams(TDupeCheckParams *params);
    /// The scope: 0 the entire database, 1-3 the current results of that query level.
    int DefCheckDupeIn() const;
    /// A level scope also disables the filters.
    void SetDefCheckDupeIn(int scope);

    /// The controls into `params`; throws when the maximum exceeds the hard limit.
    void WriteDupeParams(TDupeCheckParams &params);
    /// The summary of the options, one line each.
    QStringList GenComments() const;
    /// The controls in a fixed order, from the stream's start; LoadFromStream reads that order back. A stream
    /// that is cut short or holds options no search takes (a length that is no number, a maximum above the
    /// limit) is passed over: the controls stay as they were.
    void SaveToStream(QDataStream &stream) const;
    void LoadFromStream(QDataStream &stream);

    /// OK: refuses a search without a profile type, otherwise writes the parameters and closes.
    void btnOkClick();

    QGroupBox *GroupBox1 = nullptr;
    QLabel *lbFilterData = nullptr;
    QComboBox *cbFilterData = nullptr;
    QCheckBox *chDoNotFilter = nullptr;
    QFrame *pnFilters = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lbIncProfTypes = nullptr;
    QCheckBox *chInd = nullptr;
    QCheckBox *chComm = nullptr;
    QCheckBox *chVendor = nullptr;
    QCheckBox *chOther = nullptr;

    QCheckBox *chFullName = nullptr;
    TNumEdit *neFullName = nullptr;
    QComboBox *cbFullName = nullptr;
    QCheckBox *chLastName = nullptr;
    TNumEdit *neLastName = nullptr;
    QComboBox *cbLastName = nullptr;
    QCheckBox *chFirstName = nullptr;
    TNumEdit *neFirstName = nullptr;
    QComboBox *cbFirstName = nullptr;
    QCheckBox *chInterfaceID = nullptr;
    TNumEdit *neInterfaceID = nullptr;
    QComboBox *cbInterfaceID = nullptr;
    QCheckBox *chAddrLine1 = nullptr;
    TNumEdit *neAddrLine1 = nullptr;
    QComboBox *cbAddrLine1 = nullptr;
    QCheckBox *chCity = nullptr;
    TNumEdit *neCity = nullptr;
    QComboBox *cbCity = nullptr;
    QCheckBox *chZip = nullptr;
    TNumEdit *neZip = nullptr;
    QComboBox *cbZip = nullptr;
    QCheckBox *chPhone = nullptr;
    TNumEdit *nePhone = nullptr;
    QComboBox *cbPhone = nullptr;
    QCheckBox *chEmail = nullptr;
    TNumEdit *neEmail = nullptr;
    QComboBox *cbEmail = nullptr;

    QCheckBox *chActiveProfOnly = nullptr;
    QCheckBox *chGroupICTypes = nullptr;
    QCheckBox *chIgnoreBlanks = nullptr;
    QLabel *lblMaxSearch = nullptr;
    TNumEdit *neMaxSearch = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    /// A login without the profile manager can choose no type and cannot confirm.
    void ProcessMyLogin() override;

private:
    struct FieldRow
    {
        QCheckBox *box;
        TNumEdit *length;
        QComboBox *direction;
    };

    void buildForm();
    /// Sets the controls from `stream` in SaveToStream's order, as far as it reads.
    void readControls(QDataStream &stream);
    /// The nine field rows in their fixed order (full name .. e-mail).
    QList<FieldRow> fieldRows() const;
    QList<QCheckBox *> typeBoxes() const;
    void EnableFieldRow(const FieldRow &row);
    void UpdateFilterPanel();
    void cbFilterDataChange();

    const TLoginSecurity *m_login = nullptr;
    TDupeCheckParams *m_dupeParams = nullptr;
};
