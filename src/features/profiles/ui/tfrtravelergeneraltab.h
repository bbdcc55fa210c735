#pragma once

#include "features/profiles/ui/travelerformparts.h"
#include "features/settings/client/tfieldformatsettings.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TAutoCaseConvert;
class TSmartCapEdit;

/**
 * The General tab of the traveler window: names, relationship or position,
 * IDs, gender, Teskar PCC, citizenship, birth date and remarks, read from and
 * written to the traveler row and its profile link.
 */
class TfrTravelerGeneralTab : public QWidget
{
    Q_OBJECT

public:
    explicit TfrTravelerGeneralTab(const TravelerForm::ListCaptions &lists);

    /// The agency's format of the traveler ID: typed keys that break it are dropped.
    void SetTravelerIDFormat(const TFieldFormatSettings &format);
    /// While this answers true (a read-only window) typed relationships and titles are not completed.
    void SetReadOnlyQuery(std::function<bool()> readOnly) { m_readOnly = std::move(readOnly); }
    void FillLists(const QStringList &titles, const QStringList &countries);
    /// The smart capitals of the names and department follow the agency's switches.
    void SetSmartCaps(const TAutoCaseConvert *autoCase);
    /// Each text edit holds as much as its column of the traveler row.
    void FitToFields(const DataSet &row);

    void Load(const DataSet &row);
    /// The PCC list: a stored traveler's PCC alone and fixed, else the synchronised PCCs.
    void LoadPCC(const QString &pcc, bool isNew, const QStringList &teskarPccs, bool readOnly);
    /// Writes the traveler's columns of this tab (between the row's edit and post).
    void WritePassenger(DataSet &rows) const;
    /// Department, relationship and the primary flag of the profile link.
    void WriteProfileLink(DataSet &rows) const;

    /// Captions after the profile type: `travelers` for leisure and corporate profiles.
    void SetTypeCaptions(const QString &type, bool travelers);
    /// The traveler ID, the PCC and the relationship list after the profile type code.
    void ArrangeFor(bool travelers, bool displayAssociateId, bool syncingPccs, bool relationshipList,
                    const QStringList &items);
    void SetRelationshipItems(const QStringList &items);
    void SetCourtesyTitles(const QStringList &titles);
    void SetCountries(const QStringList &countries);
    /// The age from the birth date typed, "Invalid" for an impossible date.
    void UpdateAge();
    /// Salutation, relationship, department, primary and age as the header shows them.
    std::array<QString, 5> Details() const;
    /// Whether the PCC is the stored traveler's own and stays disabled.
    bool PCCFixed(bool isNew) const;
    /// The birth date is a date, or the parts allowed alone; else false after saying so.
    bool BirthDatePasses(QWidget *messageParent) const;
    /// A traveler ID breaking the agency's format is cleared, its rule shown beside the edit.
    void EnforceTravelerIDFormat();
    /// The typed traveler ID meets the agency's format, else the rule it breaks.
    QString TravelerIDRule() const;
    /// The checks of the controls up to the salutation, in the tab's order.
    std::vector<TravelerForm::FieldCheck> Checks() const;
    TravelerForm::FieldCheck TravelerIDCheck() const;

    QLabel *hlRelPos = nullptr;
    QComboBox *cbRelationship = nullptr;
    QLabel *hlTitle = nullptr;
    QComboBox *cbTitle = nullptr;
    TSmartCapEdit *edFirstName = nullptr;
    TSmartCapEdit *edMiddleInit = nullptr;
    TSmartCapEdit *edLastName = nullptr;
    QLabel *lbDepartment = nullptr;
    TSmartCapEdit *edDepartment = nullptr;
    QLabel *lbTravelerID = nullptr;
    QLineEdit *edTravelerID = nullptr;
    QLineEdit *edSalutation = nullptr;
    QCheckBox *chkPrimary = nullptr;
    QComboBox *cbGender = nullptr;
    QLabel *lblPCC = nullptr;
    QComboBox *cmbPCC = nullptr;
    QLabel *lbTeskarProfileID = nullptr;
    QLineEdit *edtTeskarProfileID = nullptr;
    QLabel *lbCitizenship = nullptr;
    QComboBox *cbCitizenship = nullptr;
    QLabel *lbBDate = nullptr;
    QComboBox *cbMonth = nullptr;
    QLineEdit *edDay = nullptr;
    QLineEdit *edYear = nullptr;
    QLabel *lbAge = nullptr;
    QPlainTextEdit *mmRemarks = nullptr;

signals:
    /// Salutation, relationship, department or the primary flag changed.
    void DetailsEdited();
    void BirthEdited();
    void NamesEdited();
    void TravelerIDEdited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildNames(const TravelerForm::ListCaptions &lists);
    void buildBirthDate();
    void connectEdits();

    TFieldFormatSettings m_travelerIDFormat;
    std::function<bool()> m_readOnly;
};
