/*
 * Declares a query tab that pairs value controls with operator boxes and moves both to and from a
 * TManagerQueryBuffer. Criterion ties one operator box to the controls it governs, and
 * operatorChanged receives a whole criterion rather than a named field. The controls are public
 * pointers that start out null. The overrides hook the tab into the creation, translation, load,
 * save and clear steps of TfrBaseL3Filter, while the edition flag is separate state that bears on
 * the zip code range.
 */
#pragma once

#include "features/query/ui/tfrbasel3filter.h"

#include <vector>

// Forward declarations suffice because the header holds only pointers to these types; code that
// calls into a control has to include that control's own header.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class THyperLabel;
class TFieldOpBox;
class TOpComboCheckList;
class TTravelerTabBuffer2;
class TVlDateEdit;

/**
 * The "Traveler/Contact" tab of the level-3 profile query: profiles that do
 * (or do NOT) have a traveler or contact matching names, relationship,
 * identity, gender, citizenship, department, one communication, passport,
 * birth date and address, each with a free operator. CONTROL ids 17000 + the
 * tab buffer's tags.
 */
class TfrL3ProfFilterTraveler : public TfrBaseL3Filter
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 17000;
    // Being inline, this constant has one instance across the sources that include the header. It
    // is built during static initialisation, so static objects in other sources must not rely on
    // it in their constructors.
    static inline const QString ResetFiltersMessage =
        QStringLiteral("This option has reset some of your filters. Please review your filters.");

    explicit TfrL3ProfFilterTraveler(QWidget *parent = nullptr);

    void Translate() override;
    void DoOnCreateFrame() override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;
    void UpdateControlStates() override;
    void UpdateValueBoxes() override;

    /// The edition decides whether zip codes take a from/to range; the frame reads it from the cache at creation.
    bool UsEdition() const { return m_usEdition; }
    void SetUsEdition(bool us);

    // The control pointers are null until the controls are built, so nothing may be reached
    // through them before that.
    QComboBox *cbMainFilterType = nullptr;
    QGroupBox *grPassenger = nullptr;

    TFieldOpBox *fbRelationship = nullptr;
    TOpComboCheckList *cbRelationship = nullptr;
    TFieldOpBox *fbTravelerTitle = nullptr;
    TOpComboCheckList *cbTravelerTitle = nullptr;
    TFieldOpBox *fbTravelerFirstName = nullptr;
    QLineEdit *edTravelerFirstName = nullptr;
    TFieldOpBox *fbTravelerMI = nullptr;
    QLineEdit *edTravelerMI = nullptr;
    TFieldOpBox *fbTravelerLastName = nullptr;
    QLineEdit *edTravelerLastName = nullptr;
    TFieldOpBox *fbTravelerSalutation = nullptr;
    QLineEdit *edTravelerSalutation = nullptr;
    TFieldOpBox *fbTravelerID = nullptr;
    QLineEdit *edTravelerID = nullptr;
    TFieldOpBox *fbTravelerGender = nullptr;
    QComboBox *cbTravelerGender = nullptr;
    TFieldOpBox *fbTravelerCitizenship = nullptr;
    TOpComboCheckList *cbTravelerCitizenship = nullptr;
    TFieldOpBox *fbTravelerDept = nullptr;
    QLineEdit *edTravelerDept = nullptr;
    QComboBox *cbPrimaryTraveler = nullptr;

    TFieldOpBox *fbTravelerType1 = nullptr;
    QComboBox *cbTravelerType1 = nullptr;
    TFieldOpBox *fbTravelerEntry1 = nullptr;
    QLineEdit *edTravelerEntry1 = nullptr;
    TFieldOpBox *fbTravelerDescription1 = nullptr;
    QLineEdit *edTravelerDescription1 = nullptr;
    QCheckBox *chTravelerCommPrimary1 = nullptr;

    TFieldOpBox *fbPassportNo = nullptr;
    QLineEdit *edPassportNo = nullptr;
    TFieldOpBox *fbTravelerExpire = nullptr;
    TVlDateEdit *deTravelerExpireFrom = nullptr;
    TVlDateEdit *deTravelerExpireTo = nullptr;
    TFieldOpBox *fbPassportCountry = nullptr;
    TOpComboCheckList *edPassportCountry = nullptr;
    QComboBox *cbPassportPrimary = nullptr;
    TFieldOpBox *fbDocIssueDate = nullptr;
    TVlDateEdit *deDocIssueDateFrom = nullptr;
    TVlDateEdit *deDocIssueDateTo = nullptr;
    TFieldOpBox *fbDocIssuingCity = nullptr;
    TOpComboCheckList *cbDocIssuingCity = nullptr;

    // Two sets of month, day and year parts, each part in its own control; no TFieldOpBox is
    // declared for them.
    QComboBox *cbTravelerMonth1 = nullptr;
    QLineEdit *edTravelerDay1 = nullptr;
    QLineEdit *edTravelerYear1 = nullptr;
    QComboBox *cbTravelerMonth2 = nullptr;
    QLineEdit *edTravelerDay2 = nullptr;
    QLineEdit *edTravelerYear2 = nullptr;

    TFieldOpBox *fbAddress1 = nullptr;
    QLineEdit *edAddress1 = nullptr;
    TFieldOpBox *fbAddress2 = nullptr;
    QLineEdit *edAddress2 = nullptr;
    TFieldOpBox *fbAptSuite = nullptr;
    QLineEdit *edAptSuite = nullptr;
    TFieldOpBox *fbZip = nullptr;
    TOpComboCheckList *edZip = nullptr;
    TOpComboCheckList *edZipTo = nullptr;
    TFieldOpBox *fbCity = nullptr;
    TOpComboCheckList *edCity = nullptr;
    TFieldOpBox *fbState = nullptr;
    TOpComboCheckList *edState = nullptr;
    TFieldOpBox *fbCountry = nullptr;
    QLineEdit *edCountry = nullptr;
    QComboBox *cbAddrMarkPermit = nullptr;
    QCheckBox *chAddrInvalid = nullptr;

    THyperLabel *hlRelPos = nullptr;
    THyperLabel *hlTitle = nullptr;
    THyperLabel *Label12 = nullptr;
    THyperLabel *lbCountryOrigin = nullptr;
    THyperLabel *lbIssueCity = nullptr;
    THyperLabel *hlZipCode = nullptr;
    THyperLabel *hlCity = nullptr;
    THyperLabel *hlState = nullptr;
    QLabel *lbTravelerMI = nullptr;
    QLabel *lbTravelerID = nullptr;

protected:
    void ClearFrame() override;

private:
    /// An operator box, the kinds it offers for a blank or Does Have filter type and for Does NOT Have,
    /// and the value controls it governs.
    struct Criterion
    {
        // Criterion is a plain aggregate, so a braced initialiser depends on this member order.
        // The pointer and the two kinds have no defaults and need explicit values.
        TFieldOpBox *box;
        TDataKind haveKind;
        TDataKind notHaveKind;
        std::vector<QWidget *> values;
        // Kept apart from values because a QWidget pointer gives no access to the check list's own
        // methods.
        std::vector<TOpComboCheckList *> lists;
    };

    void buildControls();
    void wireHandlers();
    // The criterion comes by reference. Growing m_criteria can move its elements, so a reference
    // kept by a handler stays valid only if the vector is no longer changed.
    void operatorChanged(const Criterion &criterion);
    void applyFilterType();
    void fillPassportPrimary(bool withNotPrimary);
    void updateZipTo();
    void reloadRelationships();
    void reloadCountries();
    void reloadPlaces();
    void loadLists();

    std::vector<Criterion> m_criteria;
    // Starts as true, so the from/to zip form applies until the edition is set otherwise.
    bool m_usEdition = true;
};
