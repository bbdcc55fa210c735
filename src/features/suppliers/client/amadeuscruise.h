#pragma once

#include <QString>

#include <functional>

class IConfirm;
struct TPnrRescard;

/**
 * What the Amadeus Cruise desktop program offers a component that shares
 * booking data with it: its product list, version and folder, the
 * data-sharing manager's set-up, registration, publishing, data areas and
 * the notifications it raises. ProgramCruiseExchange() is what this
 * workstation has; tests script their own.
 */
class ICruiseExchange
{
public:
    /// A notification of the cruise program: the component, the data area and its messages (a new booking's XML).
    using NotifyHandler = std::function<void(qint64 componentId, const QString &workArea, const QString &messages)>;

    virtual ~ICruiseExchange() = default;

    virtual QString GetProductList() = 0;
    virtual QString GetProductVersion(const QString &product) = 0;
    virtual QString GetProductPath(const QString &product) = 0;
    /// The running-object-table access; false when it is not installed.
    virtual bool CreateRotAccess() = 0;
    /// The data-sharing manager and its notifier; false when they are not installed.
    virtual bool CreateManager() = 0;
    virtual void SetConfigData(const QString &setUpXml) = 0;
    /// The manager's last error; empty when none.
    virtual QString XchangeError() = 0;
    /// A registration cookie; 0 on failure.
    virtual qint64 RegisterInRot(const QString &rotName) = 0;
    virtual void RevokeFromRot(qint64 cookie) = 0;
    /// A component id; 0 on failure.
    virtual qint64 RegisterComponent(const QString &componentName) = 0;
    virtual void ChangeState(qint64 componentId, int state) = 0;
    /// True when the manager took the data.
    virtual bool Publish(qint64 componentId, const QString &dataArea, const QString &xml) = 0;
    virtual QString GetData(qint64 componentId, const QString &dataArea) = 0;
    virtual void SetNotifyHandler(NotifyHandler handler) = 0;
};

/// The exchange of this workstation: the cruise program's components are not part of it, so it finds no product.
ICruiseExchange &ProgramCruiseExchange();

/**
 * The exchange with the Amadeus Cruise program: finds the program and its
 * set-up file, registers as a component, publishes booking requests and
 * reads the booking the agent made there into a PNR res card. Every failure
 * is shown through `Confirm` and answered false or empty.
 */
class TAmadeusCruiseInt
{
public:
    /// The address the not-installed message names.
    static QString CruiseProductAddress();
    /// The set-up file below the cruise product's folder.
    static QString SetUpFileSuffix();

    explicit TAmadeusCruiseInt(ICruiseExchange &Exchange = ProgramCruiseExchange(), IConfirm *Confirm = nullptr);
    ~TAmadeusCruiseInt();
    TAmadeusCruiseInt(const TAmadeusCruiseInt &) = delete;
    TAmadeusCruiseInt &operator=(const TAmadeusCruiseInt &) = delete;

    bool IsInitalized() const { return FIsInitalized; }
    bool Initialize();
    bool Publish(const QString &ReqXML);
    /// Publishes the request; with KeepDebugCopies also keeps it (masked) as "AmadeusCruisePub.xml".
    void PublishAmadeusCruiseRequest(const QString &sPublish);
    /// The cruise program's booking XML; empty (and the error shown) when it has none.
    QString GetData();
    void ClearData();
    /// The session's handler of the cruise program's notifications (a new booking's XML arrives in their messages).
    void SetNotifyHandler(ICruiseExchange::NotifyHandler Handler);
    /**
     * Reads the cruise program's booking (its AMATOX element) into `PR`:
     * travelers, one cruise reservation with its totals, the ship's provider
     * with its port-to-port segments and an insurance provider when
     * insurance was priced. False with "Error parsing cruise XML." shown for
     * a text that is not well-formed or has no AMATOX (nothing added), and
     * when FromRescard asks for a vendor and the search was cancelled.
     */
    bool ParseCruiseDetail(const QString &CruiseXML, TPnrRescard &PR);

    QString Path;
    QString ROTName;
    QString CompName;
    qint64 iXManager = 0;
    qint64 KSPlusID = 0;
    qint64 TidewireNo = 0;
    bool FromRescard = false;
    /// Debugging copies of what was published and received ("AmadeusCruisePub.xml", "AmadeusCruiseRes.xml").
    bool KeepDebugCopies = false;

private:
    void showError(const QString &text) const;

    ICruiseExchange &m_exchange;
    IConfirm *m_confirm;
    bool FIsInitalized = false;
    bool m_rotAccess = false;
};

/// Removes the empty element pairs a filled-in cruise request may hold, pair after pair in a fixed order.
void RemoveEmptyCruiseElements(QString &Text);
