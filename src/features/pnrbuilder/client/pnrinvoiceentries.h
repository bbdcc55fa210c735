#pragma once

#include "features/pnrbuilder/client/pnrbuilderengine.h"
#include "features/pnrbuilder/client/pnrcardentries.h"
#include "features/pnrbuilder/client/pnrentrytree.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

/// A booking agent of an invoice booking.
struct PnrInvoiceAgent
{
    /// "I" inside, "O" outside.
    QString status;
    QString firstName;
    QString lastName;
    QString rate;
};

/// One booking of a res card invoice with what its merge fields read; amounts in hundredths.
struct PnrInvoiceBooking
{
    QString invoiceNumber;
    QDate issueDate;
    QString invoiceGroup;
    /// The pay method's name and number (3 "Credit Card", 5 "CC Merchant").
    QString method;
    int payMethod = 0;
    QString ckccNo;
    /// The paying card of a card payment: its payment row, short mask and identity (never the number).
    qint64 paymentNo = 0;
    QString maskedCardNo;
    QString cardNumberKey;
    /// The profile card whose number equals CKCCNO: its code and expiry.
    QString profileCardCode;
    QDate cardExpDate;
    QString itinInvRemarks;
    std::vector<PnrInvoiceAgent> agents;
    /// The total fare less the four taxes and the client GST.
    qint64 calcBaseFare = 0;
    /// The four taxes and the client GST: base and tax add up to the total fare.
    qint64 calcTotalTax = 0;
    qint64 commAmt = 0;
    qint64 clientGst = 0;
    qint64 gstAmt = 0;
    QString travelType;
    QString remarks;
    int travelCategory = 0;
    QString interfaceId;
    QString vendorId;
    QString vendorName;
    QString confirmationNo;
    QDate startDate;
    QDate endDate;
    QDate resDate;
    QDate departDate;
    QDate returnDate;
    int noOfPax = 0;
    int duration = 0;
    int noOfUnits = 0;
    int chargedAs = 0;
    qint64 totalBase = 0;
    qint64 totalTax = 0;
    qint64 totalCommission = 0;
    QString itinerary;
    QString recordLocator;
    QString sourceOfBooking;
    QString status;

    bool IsCardPayment() const { return payMethod == 3 || payMethod == 5; }
};

namespace PnrInvoiceFields {

/// The date formats a date merge field may carry after its name.
const QStringList &DateFormats();
/// `date` in one of DateFormats(); empty for a missing date.
QString FormatInvoiceDate(const QDate &date, const QString &format);
/// Hundredths as "0.00", without grouping.
QString CentsText(qint64 cents);
/// The date after ":Balance due on" in the invoice's itinerary remarks ("Mar 5, 2027"); none when absent or unreadable.
std::optional<QDate> BalanceDueDate(const QString &itinInvRemarks);
/// The card code of a card payment: the profile card's, else the first two characters of a masked CKCCNO.
QString InvoiceCardCode(const QString &profileCardCode, const QString &ckccNo);
/// Every invoice merge field of `line` filled from `booking`.
QString Fill(const QString &line, const PnrInvoiceBooking &booking);

} // namespace PnrInvoiceFields

/**
 * The entries of a res card invoice's bookings from the system's "Rescard Invoice" rules: two check trees
 * (shown and additional) with a "Reservation n" root per booking, and the checked entries with their
 * segment numbers when the builder assembles its preview.
 */
class PnrInvoiceEntries
{
public:
    struct Entry
    {
        QString text;
        int reservation = 0;
        std::shared_ptr<CreditCardInfo> card;
    };
    /// Turns a stored rule into the text the fill reads (the builder's conversion).
    using RuleConverter = std::function<QString(const QString &storedRule)>;

    PnrInvoiceEntries();

    PnrEntryTree &Visible() { return m_visible; }
    PnrEntryTree &Hidden() { return m_hidden; }
    const std::vector<Entry> &Entries() const { return m_entries; }

    void Clear();
    /// Rebuilds both trees; `endChar` is the system's end-of-item character.
    void Build(const std::vector<PnrInvoiceBooking> &bookings, const std::vector<const PnrRule *> &rules,
               const RuleConverter &convert, const QString &endChar);
    /// A root of the shown tree checked or unchecked: the additional tree's root of that text follows,
    /// through `checkHandling` (the builder's rules for its entries) first when given.
    void TopNodeChanged(const QString &text, bool checked, const PnrEntryTree::BeforeChange &checkHandling = {});
    /// The entries of the checked nodes with "(SEGMENT NUMBER)" replaced, in entry order.
    std::vector<PnrBuilderEngine::GroupLine> CheckedLines() const;

private:
    void addEntry(PnrEntryTree &tree, PnrEntryNode &ruleNode, const PnrRule &rule, const PnrInvoiceBooking &booking,
                  int reservation, const RuleConverter &convert, const QString &endChar);
    void tagCard(Entry &entry, const QString &endChar);

    PnrEntryTree m_visible;
    PnrEntryTree m_hidden;
    std::vector<Entry> m_entries;
};
