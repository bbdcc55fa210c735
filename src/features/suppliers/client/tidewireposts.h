#pragma once

#include "data/columnname.h"
#include "features/suppliers/client/tidewirerecords.h"
#include "features/suppliers/client/tidewirerequests.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class DataSet;
class TKSCache;

/// One checked node of a selection tree as the post builders read it: its text and its value.
struct TidewireCheckedNode
{
    QString Text;
    /// A date for the trip dates, a reservation number for a booking line.
    QVariant Data;
};

/**
 * The two texts a supplier session starts with, the logon post and the profile
 * post, built for the chosen provider from the caller's values and the ticked
 * selection-tree nodes; and the post log. Logins and card numbers never go
 * into an address: a provider opened by its address gets them as a form post
 * to it (LP.Nav 2). The builders are virtual so the session wizards can add
 * their travelers, phones, cards and addresses after the base sections.
 *
 * What the agent must be told is collected in Messages(); the window shows it.
 */
class TidewirePostBuilder
{
public:
    /// The cache supplies the provider rows, the vendor codes, the profile look-up and the settings.
    explicit TidewirePostBuilder(TKSCache &cache);
    virtual ~TidewirePostBuilder();

    static constexpr qint64 CSAProviderNo = 4;
    static constexpr qint64 VaxProviderNo = 6;
    static constexpr qint64 TravelGuardProviderNo = 11;
    static constexpr qint64 EzforexProviderNo = 12;
    static constexpr qint64 QIXOProviderNo = 13;

    // What the calling form hands over.
    TWProviderRec LP;
    TidewireUserRec TWUser;
    qint64 VendorNo = 0;
    qint64 ProfileNo = 0;
    qint64 RescardNo = 0;
    /// The number identifying the agency's installation ({TSerialNo}).
    qint64 InstallationNo = 0;
    QString ConfirmationNo;
    QString TransactionType;
    QString GroupID;
    QString RateCode;
    QString SPName;
    QString Category;
    QString Deck;
    QString Cabin;
    QDateTime SailDate;
    int SailLength = 0;
    QString CurrCode;
    /// The caller's res card rows with their nested reservations ("cdsResvtn"); may be null.
    DataSet *RescardRows = nullptr;
    /// Whether the selection frame exists; without it no res card or reservation section is built.
    bool HasSelection = false;
    QList<TidewireCheckedNode> CheckedRescard;
    QList<TidewireCheckedNode> CheckedReservation;
    /// Whether "Save Post to File" is ticked.
    bool SavePostToFile = false;

    // Set by BuildPosts.
    bool SendSecureInfo = true;
    bool ShowNavButtons = false;
    QString VendorCode;
    QString Publish;

    /**
     * Run once the provider may receive logins and payment data, before its
     * builder runs: the session form fetches the full numbers of the ticked
     * cards here (and registers them with AddSecureValue).
     */
    std::function<void()> BeforeSecurePost;

    /// Full card numbers that may appear in a post; the post log shows them as asterisks.
    void AddSecureValue(const QString &value);

    /// The provider dispatch; false when nothing is to be posted (Messages() says why, if anything).
    bool BuildPosts(QString &LogonPost, QString &ProfilePost, const QString &ResNo);
    /// "URL: "/"Post: " lines to TidewirePostLog.txt (masked) and, for file-exchange providers, TidewirePost.txt.
    void LogPost(const QString &URL, const QString &Post);

    QString FillProfileTemplate(QString Template);
    QString FillRescardTemplate(QString Template) const;
    QString FillReservationTemplate(const QString &ReservationTemplate, const QString &ItineraryTemplate) const;
    QString FillDeeplinkTemplate(QString Template) const;
    /**
     * The payment card section from `Card` (its full number) and the bill-to
     * zip; empty while logins and payment data may not be sent. An expired
     * card is sent with its own date and the agent is told "Credit Card is
     * expired".
     */
    QString FillCardTemplate(QString Template, const TidewireRequests::CCInfo &Card, const QString &BillToZip,
                             const QDate &Today = QDate::currentDate());
    /// The retrieve request of an existing booking for the Amadeus cruise interface, into Publish.
    void BuildAmadeusCruiseRequest();

    /// Where the post log goes: the product's documents folder.
    QString DocumentsFolder;
    /// The generic XML folder of file-exchange providers: the workstation's setting.
    QString GenericXmlFolder;

    const QStringList &Messages() const { return m_messages; }

protected:
    virtual bool GetVaxPost(QString &LogonPost, QString &ProfilePost, const QString &ResNo);
    virtual bool GetCSAPost(QString &LogonPost, QString &ProfilePost);
    virtual bool GetTravelGuardPost(QString &LogonPost, QString &ProfilePost);
    virtual bool GetEzforexPost(QString &LogonPost, QString &ProfilePost);
    virtual bool GetQIXOPost(QString &LogonPost, QString &ProfilePost);
    virtual bool GetChubbInsurancePost(QString &LogonPost, QString &ProfilePost);
    virtual bool GetInsurancePost(QString &LogonPost, QString &ProfilePost);
    virtual bool GetTourPost(QString &LogonPost, QString &ProfilePost);
    virtual bool GetHotelPost(QString &LogonPost, QString &ProfilePost);
    virtual bool GetRBCInsurancePost(QString &LogonPost, QString &ProfilePost);
    virtual bool GetAirPost(QString &LogonPost, QString &ProfilePost);
    virtual bool GetCruisePost(QString &LogonPost, QString &ProfilePost);
    virtual bool GetAgentNetVaxPost(QString &LogonPost, QString &ProfilePost);
    /// The Amadeus cruise interface belongs to the session window; the base only empties the logon.
    virtual bool StartAmadeusCruise(QString &LogonPost);

    bool BuildGenericInsurancePost(QString &LogonPost, QString &ProfilePost);
    void tell(const QString &message) { m_messages << message; }
    /// A login value encoded for a form post, or an empty text while secure data may not be sent.
    QString secure(const QString &value) const;

    TKSCache &m_cache;

private:
    template<class Object>
    bool buildGenericPost(QString &LogonPost, QString &ProfilePost);
    QString genericLogon() const;
    QString withSerialNo(const QString &text) const;
    QString masked(const QString &text) const;
    QString profileText(ColumnName column);

    QStringList m_secureValues;
    QStringList m_messages;
};
