#pragma once

#include "features/query/ui/tfrbasefilter.h"

class QCheckBox;
class QLabel;
class THyperLabel;
class TTravelerTabBuffer2;

/**
 * The traveler/contact tab of the profile query: profiles chosen by the
 * travelers and contacts attached to them (names, relationship,
 * communication, passport and document data, birth date parts, gender,
 * citizenship and the traveler's own address). CONTROL ids 7001..7039.
 */
class TfrProfFilterTraveler : public TfrBaseFilter
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 7000;

    explicit TfrProfFilterTraveler(QWidget *parent = nullptr);

    void Translate() override;
    void DoOnCreateFrame() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void FiltersToStrings(QStringList &lines) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

    /// A criterion other than the traveler's address is set.
    bool CheckTravFilters() const;

    // The criteria's controls (their object names are the saved views' control names).
    QComboBox *cbRelationship = nullptr;
    QComboBox *cbTravelerTitle = nullptr;
    QLineEdit *edTravelerFirstName = nullptr;
    QLineEdit *edTravelerLastName = nullptr;
    QComboBox *cbTravelerType1 = nullptr;
    QLineEdit *edTravelerEntry1 = nullptr;
    QLineEdit *edTravelerDescription1 = nullptr;
    QLineEdit *edPassportNo = nullptr;
    TVlDateEdit *deTravelerExpireFrom = nullptr;
    TVlDateEdit *deTravelerExpireTo = nullptr;
    QComboBox *cbTravelerMonth1 = nullptr;
    QLineEdit *edTravelerDay1 = nullptr;
    QLineEdit *edTravelerYear1 = nullptr;
    QComboBox *cbTravelerMonth2 = nullptr;
    QLineEdit *edTravelerDay2 = nullptr;
    QLineEdit *edTravelerYear2 = nullptr;
    QComboBox *edIssuingCountry = nullptr;
    QComboBox *cbPrimary = nullptr;
    QLineEdit *edTravelerMI = nullptr;
    QComboBox *cbGender = nullptr;
    QComboBox *cbCitizenship = nullptr;
    QComboBox *cbIssuingCity = nullptr;
    TVlDateEdit *deTravelerIssueDateFrom = nullptr;
    TVlDateEdit *deTravelerIssueDateTo = nullptr;
    QLineEdit *edTravelerDept = nullptr;
    QLineEdit *edTravelerSalutation = nullptr;
    QLineEdit *edTravelerID = nullptr;
    QComboBox *cbPrimaryTraveler = nullptr;
    QCheckBox *chTravelerCommPrimary1 = nullptr;
    QLineEdit *edTravAddress1 = nullptr;
    QLineEdit *edTravAddress2 = nullptr;
    QLineEdit *edTravAptSuite = nullptr;
    QComboBox *edTravZip = nullptr;
    QComboBox *edTravCity = nullptr;
    QComboBox *edTravState = nullptr;
    QLineEdit *edTravCountry = nullptr;
    QComboBox *cbTravAddrMarkPermit = nullptr;
    QCheckBox *chTravAddrInvalid = nullptr;
    /// Hidden; the level-1 "Traveler/Contact Name" field fills it.
    QLineEdit *edTravelerName = nullptr;

    // The captions of the lists the user may edit: each opens the cache's list controller, and coming back
    // reloads its list.
    THyperLabel *hlRelPos = nullptr;
    THyperLabel *hlTitle = nullptr;
    THyperLabel *lbCountryOrigin = nullptr;
    THyperLabel *lbCitizenship = nullptr;
    THyperLabel *lbIssuingCity = nullptr;
    THyperLabel *hlZipCode = nullptr;
    THyperLabel *hlCity = nullptr;
    THyperLabel *hlState = nullptr;
    QLabel *lbTravelerID = nullptr;
    QLabel *lbTravMI = nullptr;
    QLabel *lbTravName = nullptr;

protected:
    void ClearFrame() override;

private:
    void wireHandlers();
    void loadLists();
    void reloadRelationships();
    void reloadTitles();
    void reloadCountries();
    void reloadIssueCities();
    void reloadPlaces();
    THyperLabel *listCaption(const QString &name, const QString &caption);
    void zipChanged(const QString &zip);
    /// The controls in the order their CONTROL rows are written.
    QList<QWidget *> savedControls() const;
    static QString birthText(const QComboBox &month, const QLineEdit &day, const QLineEdit &year);
    static TTravelerTabBuffer2 *tab(TManagerQueryBuffer &buffer);
};
