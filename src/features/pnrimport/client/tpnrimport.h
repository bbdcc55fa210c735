#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class DataSet;
class PnrImportPickers;
class TKSEnvironment;
class TKSGlobalSettings;
class TKSSettings;
class TNewRescardDefaults;
class TdmCityClient;
class TdmRescardClient;
class TdmSelectProfileAirlineClient;
class TdmSelectProfileClient;
struct TPnrProvider;
struct TPnrRescard;
struct TPnrReservation;
struct TVendorInfo;

/**
 * What an import looks up outside the booking: city and airline names and the
 * vendor profile of a reservation. The import normally asks the program's
 * own look-ups (the dmCity, dmSelectProfileAirline and dmSelectProfile
 * services); a run over a booking held in memory alone hands in its own.
 */
class PnrImportLookups
{
public:
    virtual ~PnrImportLookups() = default;
    virtual QString CityName(const QString &cityCode) const = 0;
    virtual QString AirlineName(const QString &interfaceID) const = 0;
    /// Fills `info` from the vendor; false when the agent cancelled the choice.
    virtual bool FindVendor(TVendorInfo &info, bool byInterfaceID, bool tryPhone) = 0;
};

/**
 * The base of every PNR importer: the services an importer works with (set
 * by the import dialog before the import starts; none is owned), the import
 * log, and the finishing pass after a booking was read into the PNR model:
 * res card travelers, city names, phones, each reservation's vendor and its
 * default commission.
 */
class TPNRImport
{
public:
    TPNRImport() = default;
    virtual ~TPNRImport() = default;
    TPNRImport(const TPNRImport &) = delete;
    TPNRImport &operator=(const TPNRImport &) = delete;

    TdmCityClient *dmCity = nullptr;
    const TNewRescardDefaults *NewRescardDefaults = nullptr;
    TdmSelectProfileAirlineClient *dmSelectProfileAirline = nullptr;
    const TKSEnvironment *KSPEnviron = nullptr;
    const TKSGlobalSettings *GlobalSettings = nullptr;
    TdmSelectProfileClient *dmSelectProfile = nullptr;
    /// The res card imported into; its travelers are cdsResPass.
    TdmRescardClient *dmRes = nullptr;
    /// The model the importer fills; owned by the caller.
    TPnrRescard *Rescard = nullptr;
    bool EnableLog = false;
    QStringList *ImportFormLogLines = nullptr;
    const TKSSettings *KSSettings = nullptr;
    /**
     * The saved answer the run reads instead of asking the system's desktop: a
     * file's path. Empty: the desktop, or with the workstation's local-import
     * switch the documents folder's file of the record locator.
     */
    QString SavedAnswer;
    /// The look-ups of a run over a booking in memory; nullptr: the services above.
    PnrImportLookups *Lookups = nullptr;
    /// The vendor questions; nullptr: the registered pickers.
    PnrImportPickers *Pickers = nullptr;
    /// The error box of the import dialog; unset, errors reach only the log.
    std::function<void(const QString &)> ErrorBox;
    /// The information box of the import dialog.
    std::function<void(const QString &)> InformationBox;

    /// Shows `text` in the error box (when the dialog gave one).
    void ShowErrorBox(const QString &text) const;
    void ShowInformationBox(const QString &text) const;

    /// The agency's default commission rate (hundredths of a percent); 0 when the agency has none.
    int GetGlobalCommRate() const;
    /// The agency's tax code lists 1 to 4 and GST code list, each ending in a comma.
    void GetGlobalTaxCodes(QString &tax1, QString &tax2, QString &tax3, QString &tax4, QString &gst) const;
    /// The city of a code of any code type; empty when unknown.
    QString LookUpCityNameByCityCode(const QString &cityCode) const;
    QString LookUpCityCodeByCityName(const QString &startCity) const;
    /// The res card traveler of a PNR passenger; -1 when none.
    qint64 FindResPassengerNo(const QString &firstName, const QString &lastName) const;
    /// The airline (or airline profile) name of an interface ID; empty when unknown.
    QString LookUpAirlineName(const QString &interfaceID) const;
    /// The vendor of `info` (its VendorID, name and chain code); false when the agent cancelled.
    bool FindPNRVendor(TVendorInfo &info, bool byInterfaceID, bool tryPhone);
    /// The agent cancelled a vendor choice of the run.
    bool AgentCancelled = false;
    /// The name of the first vendor carrying the interface ID; empty when none.
    QString LookUpVendorNameByInterfaceID(const QString &interfaceID) const;
    /// A log line, while EnableLog is set.
    void AddToLog(const QString &text) const;
    /// Whether AddToLog keeps its lines: a loop builds the texts of its lines only then.
    bool Logging() const { return EnableLog && ImportFormLogLines; }
    /// The finishing pass over the whole model; false when the agent cancelled a vendor choice.
    bool AssignLookupVariables();
    /// The vendor and default commission of one reservation; false when the agent cancelled.
    bool ProcessFindVendor(TPnrReservation &r, TPnrProvider &p);

    /**
     * Whether the system's bookings name each reservation's own travelers; a
     * booking of any other system puts every res card traveler on each of its
     * reservations.
     */
    virtual bool NamesReservationTravelers() const { return false; }

    /// The description part of the last phone number normalised.
    QString PhoneDesc() const { return m_phoneDesc; }

private:
    DataSet &resPass() const;

    QString m_phoneDesc;
};
