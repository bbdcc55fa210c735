#pragma once

#include "features/profiles/ui/tfmcommunentry.h"
#include "features/profiles/ui/tfrbaseprofquickentry.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class THyperLabel;
class TSmartCapEdit;

/// The defaults a new profile's communications start from (the user's, else the agency's).
struct QuickEntryCommDefaults
{
    QString countryCode;
    QString areaCode;
    QString phoneDesc;
    QString faxDesc;
    QString emailDesc;
    QString webDesc;
    /// The communication descriptions offered in all four description combos.
    QStringList descriptions;
    int descriptionMaxLength = 0;
    bool descriptionFreeText = true;
};

/// The text of a phone from its parts; empty when the number is empty and both codes are the defaults.
QString QuickEntryPhoneText(const QString &countryCode, const QString &areaCode, const QString &number,
                            const QString &defaultCountryCode, const QString &defaultAreaCode);

/// The communications section: the primary phone, FAX, e-mail and web site of the new profile.
class TfrProfQuickEntryComm : public TfrBaseProfQuickEntry
{
    Q_OBJECT

public:
    explicit TfrProfQuickEntryComm(QWidget *parent = nullptr);

    ProfileTabType GetQuickEntryTab() const override { return ProfileTabType::ptCommunications; }
    void PrepareFrame(const QString &manPrimPhoneNo, const QString &manPrimPhoneDesc, const QString &manPrimFAXNo,
                      const QString &manPrimFAXDesc, const QString &manPrimEmailAddr, const QString &manPrimWebAddr);
    void SetTopLeft(int x, int y);
    void SetLeftX(int x);
    void SetTopY(int y);
    int LeftX() const { return m_leftX; }
    int TopY() const { return m_topY; }
    void RealignComps();
    int CalcProperFrameHeight() const override;
    void UpdateRequiredSummary(SummaryEntries &required) override;
    void UpdateOptionalSummary(SummaryEntries &optional) override;

    void SetDefaults(const QuickEntryCommDefaults &defaults) { m_defaults = defaults; }
    const QuickEntryCommDefaults &Defaults() const { return m_defaults; }

    bool PhoneVisible() const { return m_phoneVisible; }
    bool FAXVisible() const { return m_faxVisible; }
    bool EmailVisible() const { return m_emailVisible; }
    bool WebSiteVisible() const { return m_webVisible; }
    bool IsPhoneEntryEmpty() const;
    bool IsPhoneDescEmpty() const;
    bool IsEmailEntryEmpty() const;
    bool IsFaxEntryEmpty() const;

    void SetFocusPhone();
    void SetFocusFAX();
    void SetFocusPhoneDesc();
    void SetFocusFAXDesc();
    void SetFocusEmail();
    void SetFocusWebsite();

    /// Asks about an e-mail in an invalid format when it was changed; what leaving the field does.
    void EmailExit();

    // The controls, for the form's field behaviour and saving.
    QLineEdit *edCCPhone = nullptr;
    QLineEdit *edACPhone = nullptr;
    QLineEdit *edNumberPhone = nullptr;
    QComboBox *cbDescPhone = nullptr;
    QLineEdit *edCCFax = nullptr;
    QLineEdit *edACFax = nullptr;
    QLineEdit *edNumberFax = nullptr;
    QComboBox *cbDescFax = nullptr;
    TSmartCapEdit *edEmail = nullptr;
    QComboBox *cbDescEmail = nullptr;
    TSmartCapEdit *edWeb = nullptr;
    QComboBox *cbDescWeb = nullptr;
    QCheckBox *cbMKPhone = nullptr;
    QCheckBox *cbMKFax = nullptr;
    QCheckBox *cbMKEmail = nullptr;
    QLabel *lbProfPhoneEntry = nullptr;
    QLabel *lbProfFAXEntry = nullptr;
    QLabel *lbProfEmailEntry = nullptr;
    QLabel *lbProfWebSiteEntry = nullptr;
    THyperLabel *lbProfPhoneDesc = nullptr;
    THyperLabel *lbProfFAXDesc = nullptr;
    THyperLabel *lbProfEmailDesc = nullptr;
    THyperLabel *lbProfWebSiteDesc = nullptr;
    QLabel *lbManPhoneEntry = nullptr;
    QLabel *lbManPhoneDesc = nullptr;
    QLabel *lbManFAXEntry = nullptr;
    QLabel *lbManFAXDesc = nullptr;
    QLabel *lbManEmailEntry = nullptr;
    QLabel *lbManWebEntry = nullptr;

protected:
    void ClearFrame() override;

private:
    struct PhoneRow
    {
        QLabel *title;
        QLabel *plus;
        QLabel *open;
        QLabel *close;
        THyperLabel *descTitle;
        QLineEdit *cc;
        QLineEdit *ac;
        QLineEdit *number;
        QComboBox *desc;
        QCheckBox *marketing;
        QLabel *manEntry;
        QLabel *manDesc;
    };
    void showPhoneRow(const PhoneRow &row, bool visible);
    /// Places a phone row at (x, y); answers the next free y.
    int placePhoneRow(const PhoneRow &row, int x, int y);
    int placeCheck(QCheckBox *check, int x, int y);
    int placeTextRow(QLabel *title, THyperLabel *descTitle, QWidget *edit, QComboBox *desc, QLabel *man, int x, int y);
    void loadDescriptions(QComboBox *combo);

    PhoneRow m_phone{};
    PhoneRow m_fax{};
    QString m_rules[6];
    bool m_phoneVisible = false;
    bool m_faxVisible = false;
    bool m_emailVisible = false;
    bool m_webVisible = false;
    bool m_emailChanged = false;
    int m_leftX = 0;
    int m_topY = 8;
    QuickEntryCommDefaults m_defaults;
};
