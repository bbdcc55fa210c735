#pragma once

#include "features/query/ui/tfrbasel3filter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TFieldOpBox;
class THyperLabel;
class TOpComboCheckList;

/**
 * The Communication tab of the level-3 profile filter: profiles that do (or
 * do not) have a phone, FAX, e-mail, web site or social-media record
 * matching the criteria. The chosen type decides which controls show: a
 * number in three parts for phones and faxes, an entry (a user ID for
 * social media) for the others, the marketing permission where the agency
 * asks for it and the invalid flag for e-mail. Under "Does NOT Have" only
 * the positive operators are offered and the "No" permission is withdrawn.
 * The criteria go to the communications tab buffer of the query.
 */
class TfrL3ProfFilterCommunications2 : public TfrBaseL3Filter
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 21000;

    explicit TfrL3ProfFilterCommunications2(QWidget *parent = nullptr);

    QLabel *lblMainFilterType = nullptr;
    QComboBox *cbMainFilterType = nullptr;
    QGroupBox *grCommunications = nullptr;
    QComboBox *cbCommType = nullptr;
    QCheckBox *chCommPrimary = nullptr;
    QLabel *lbProfComEntry = nullptr;
    TFieldOpBox *fbCommEntry = nullptr;
    QLineEdit *edComm1 = nullptr;
    QLabel *lbPlus = nullptr;
    QLineEdit *edCC = nullptr;
    QLabel *lbOpenParen = nullptr;
    QLineEdit *edAC = nullptr;
    QLabel *lbCloseParen = nullptr;
    QLineEdit *edPS = nullptr;
    THyperLabel *hlDescription = nullptr;
    TFieldOpBox *fbCommDesc1 = nullptr;
    TOpComboCheckList *edCommDesc1 = nullptr;
    QLabel *lbMarkPermit = nullptr;
    QComboBox *cbMarkPermit = nullptr;
    QCheckBox *chCommInvalid = nullptr;

    void DoOnCreateFrame() override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;
    void Translate() override;
    void UpdateControlStates() override;
    void UpdateValueBoxes() override;

    /// Offers the operators and permissions of the chosen filter type and shows the criteria for a chosen one.
    void ApplyFilterType();
    /// Shows the controls of the chosen communication type.
    void ApplyTypeLayout();
    /// Reloads the description list from the agency's list (after the list was edited).
    void ReloadDescriptions();

protected:
    void ClearFrame() override;

private:
    void buildControls();
    bool isPhoneOrFax() const;
    bool isSocialMedia() const;
    void fillMarkPermit(bool withNo);

    // Whether the agency asks for marketing permissions of phones, faxes and e-mail addresses.
    bool m_phonePermission = true;
    bool m_faxPermission = true;
    bool m_emailPermission = true;
};
