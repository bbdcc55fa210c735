#pragma once

#include "features/profiles/client/mailinglabelfuncs.h"
#include "features/profiles/ui/travelerformparts.h"

#include <QWidget>

#include <functional>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

/// The Address tab of the traveler window: the traveler's own address, read from and written to the traveler row.
class TfrTravelerAddressTab : public QWidget
{
    Q_OBJECT

public:
    using ZipLookup = std::function<void(const QString &zip, QString &city, QString &state, QString &country)>;

    explicit TfrTravelerAddressTab(const TravelerForm::ListCaptions &lists);

    void SetZipLookup(ZipLookup lookup) { m_zipLookup = std::move(lookup); }
    void FillLists(const QStringList &cities, const QStringList &states, const QStringList &zips);
    /// While this answers true (a read-only window) the typed city, state and zip stay as they are.
    void SetReadOnlyQuery(std::function<bool()> readOnly) { m_readOnly = std::move(readOnly); }

    void Load(const DataSet &row);
    /// Writes the address columns; a first address takes its key from `nextKey`.
    void Write(DataSet &rows, const std::function<qint64()> &nextKey);
    /// The zip's city, state and country, when the look-up knows them.
    void LookUpZip();
    /// Whether any address line, city, state, zip or country is typed.
    bool HasAddress() const;
    MailingLabelFuncs::TAddressItem Address() const;

    QLineEdit *edAddress1 = nullptr;
    QLineEdit *edAddress2 = nullptr;
    QLabel *hlCity = nullptr;
    QComboBox *cbCity = nullptr;
    QLabel *hlState = nullptr;
    QComboBox *cbState = nullptr;
    QLabel *hlZipCode = nullptr;
    QComboBox *cbZip = nullptr;
    QLineEdit *edCountry = nullptr;
    QLineEdit *edAptSuite = nullptr;
    QLineEdit *edDescription = nullptr;
    QCheckBox *chAllowMarket = nullptr;
    QCheckBox *chInvalid = nullptr;

signals:
    /// A line of the address label changed.
    void AddressEdited();
    void ZipEdited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZipLookup m_zipLookup;
    std::function<bool()> m_readOnly;
};
