#pragma once

#include "ui/tfmksbase.h"
#include "util/lookuplist.h"

#include <functional>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

/**
 * "Res Card More Fields Category": the name, profile category link, UDID
 * number, format type, maximum length and inactive flag of one res card
 * more-field category. A linked category takes the linked profile
 * category's format, and its length may not go below the profile
 * category's; an existing category keeps its format, and its length may only
 * grow (a length typed below the least is set back to it, with the reason). A UDID number that another res card category has is refused.
 * Making a category inactive asks about its res card rule (agreed,
 * RuleRemovalAgreed() is set: the caller drops the rule when it saves) and is
 * refused while the category has a UDID number or a link. OK waits for a
 * change.
 */
class TfmRescardCategoryName : public TfmKSBase
{
    Q_OBJECT

public:
    /// A profile category's format type and maximum length (0 meaning 80).
    struct ProfileCategory
    {
        int formatType = 0;
        int maxLength = 0;
    };

    /// What the dialog asks of its caller; an empty member answers "none".
    struct Hooks
    {
        /// Whether the res card rules hold a Required or Optional rule on the category.
        std::function<bool(int catNo)> hasResCardRule;
        /// The profile category numbered `profCatNo`; false when there is none.
        std::function<bool(int profCatNo, ProfileCategory &category)> profileCategory;
    };

    explicit TfmRescardCategoryName(QWidget *parent = nullptr, Hooks hooks = {});
    ~TfmRescardCategoryName() override;

    /**
     * Fills the dialog. `pMoreFieldCatList` holds the profile categories (a blank
     * entry with 0 first), `pUdidList` the UDID numbers (the same), `pResMFCatUdidNoList`
     * each res card category's number as text with its UDID number; a number
     * below 1 stands for none.
     */
    void Prepare(bool pIsNew, bool pInactive, const LookupList &pMoreFieldCatList, const LookupList &pUdidList,
                 const LookupList &pResMFCatUdidNoList, int pResMFCatNo, int pProfMFCatNo, int pUDIDNo,
                 int pFormatType, int pMaxLen, const QString &pCatName);
    /// Writes the dialog into the current row of `rows` (in edit or insert state); the caller posts.
    void AssignFieldValues(DataSet &rows) const;
    void SetChanged(bool Changed);

    /// The number in "Category No:"; -1 for "???".
    int CatNo() const;
    int ProfileLink() const;
    int UdidNo() const;
    int FormatType() const;
    /// The least length the category may have now: its own, or the linked profile category's.
    int MinimumLength() const { return m_minLength; }
    bool RuleRemovalAgreed() const { return m_ruleRemovalAgreed; }

    QLabel *lbCatNo = nullptr;
    QLineEdit *edCatName = nullptr;
    QLabel *lblProfLink = nullptr;
    QComboBox *cbProfLink = nullptr;
    QLabel *lblUdid = nullptr;
    QComboBox *cbUdid = nullptr;
    QLabel *lblFormatType = nullptr;
    QComboBox *cmbFormatType = nullptr;
    QLabel *lblMaxLength = nullptr;
    QSpinBox *edtMaxLength = nullptr;
    QCheckBox *chInactive = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    bool Validate() override;
    void showEvent(QShowEvent *event) override;

private:
    bool IsNew() const { return CatNo() < 0; }
    /// Selects the linked category's format and answers its length (80 for 0 or an unknown category).
    int LinkedProfileMaxLen(int profCatNo);
    /// The linked profile category's length (80 for 0 or an unknown category), the format left as it is.
    int LinkedProfileLength(int profCatNo) const;
    void cbProfLinkChange();
    /// A length below the minimum is refused with its reason and set back to the minimum.
    void edtMaxLengthChange(int length);
    bool inactivationAllowed();

    Hooks m_hooks;
    LookupList FUdidList;
    bool FChanged = false;
    int FOldMaxLen = 0;
    int FOldFormat = -1;
    int m_minLength = 1;
    bool m_ruleRemovalAgreed = false;
};
