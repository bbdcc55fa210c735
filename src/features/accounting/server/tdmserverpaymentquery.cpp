#include "features/accounting/server/tdmserverpaymentquery.h"

#include "data/cardnumbers.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/accounting/model/accountingcolumns.h"
#include "server/parameterbinder.h"
#include "server/serverquery.h"

#include <QCoreApplication>

namespace InvoiceCols = AccountingTables::InvoiceCols;
namespace PaymentCols = AccountingTables::PaymentCols;

namespace {

// A back-office user whose payment permission has this value is refused in PrepareQuery; with
// another value the query goes on.
constexpr int NoPaymentView = 3;
const QString CardKeyStem = QStringLiteral("CardKey");
// Items are turned to upper case before they are looked up here, so the entries must be upper case
// themselves.
const QStringList ProfileTypeCodes{QStringLiteral("I"), QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("A"),
                                   QStringLiteral("O")};
// Card-type payments keep a masked number beside the cipher.
const QString CardMethods = QStringLiteral("P.PayMethod_LinkNo in (3, 5, 7)");

// Being noreturn, it lets callers go on after the check without a return of their own; an item
// that fails a check is never bound.
[[noreturn]] void refuseListItem(const QString &item)
{
    throw Exception(QCoreApplication::translate("TdmServerPaymentQuery", "Invalid list value: %1").arg(item));
}

/// The items of a comma list, blanks around them dropped; an empty item is refused.
QStringList listItems(const QString &text)
{
    QStringList items;
    // "1, 2" gives "1" and "2", while "1,,2" and "1,2," are refused. Splitting an empty text
    // yields one empty item and is refused too, so callers test for empty text first.
    for (const QString &raw : text.split(u',')) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            refuseListItem(raw);
        items << item;
    }
    return items;
}

} // namespace

void TdmServerPaymentQuery::CreateVelorFieldDefs(TVelorFieldDefs &defs)
{
    TdmServerBaseQuery::CreateVelorFieldDefs(defs);
    defs.SetName(QStringLiteral("paymentQuery"));
    defs.SetTableName(QStringLiteral("Payment"));
    defs.SetTableAlias(QStringLiteral("P"));
    // A size above 0 makes a string field and the type argument is then not used; otherwise the
    // field gets the type given. The optional SQL is for fields that are no column of Payment.
    const auto add = [&defs](const QString &name, FieldType type, int size = 0,
                             const QString &sql = {}) -> TVelorFieldDef & {
        return size > 0 ? defs.AddString(name, size, QString(), sql) : defs.Add(name, type, QString(), sql);
    };
    TVelorFieldDef &key = add(QStringLiteral("paymentNo"), ftLargeint);
    // The key flag is added to the flags already there, not put in their place.
    key.SetFlags(key.Flags() | tffPKField);
    add(QStringLiteral("paymentDate"), ftDateTime);
    add(QStringLiteral("ckCCNo"), ftString, 35);
    add(QStringLiteral("amount"), ftLargeint);
    add(QStringLiteral("bank_LinkNo"), ftLargeint);
    add(QStringLiteral("payType_LinkNo"), ftLargeint);
    add(QStringLiteral("payMethod_LinkNo"), ftLargeint);
    add(QStringLiteral("profile_LinkNo"), ftLargeint);
    add(QStringLiteral("JERecord_LinkNo"), ftLargeint);
    add(QStringLiteral("submitTo_LinkCode"), ftString, 1);
    // PR is the alias of the Profile join that PrepareQuery puts into both forms of its FROM
    // clause. Unquoted names ignore case, so PR and Pr are the same alias.
    add(QStringLiteral("name"), ftString, 150, QStringLiteral("PR.Name"));
    add(QStringLiteral("profileType_LinkCode"), ftString, 1, QStringLiteral("PR.ProfileType_LinkCode"));
    add(QStringLiteral("remarks"), ftString, 512);
    add(QStringLiteral("paymentGroup"), ftString, 128);
    add(QStringLiteral("dateCleared"), ftDateTime);
    add(QStringLiteral("currencyCode"), ftString, 3);
    add(QStringLiteral("code"), ftString, 10);
    add(QStringLiteral("payeeName"), ftString, 128);
    add(QStringLiteral("branch_LinkNo"), ftLargeint);
    // A scalar subselect: null for a payment that is in no deposit, and an error from the database
    // if a receipt were listed in more than one.
    add(QStringLiteral("deposit_LinkNo"), ftLargeint, 0,
        QStringLiteral("(select Deposit_LinkNo from DepositDtl where Receipt_LinkNo=p.PaymentNo and "
                       "Agency_LinkNo=p.Agency_LinkNo)"));
    add(QStringLiteral("invoiceRef"), ftString, 30);
    // A count gives 0, not null, for a payment without attachments.
    add(QStringLiteral("attachmentCount"), ftInteger, 0,
        QStringLiteral("(select count(*) from attachmentpayment where payment_linkno=p.paymentno and "
                       "agency_linkno=p.agency_linkno)"));
}

void TdmServerPaymentQuery::AddParamDefs(TVelorParamDefs &params, bool noChildDefs)
{
    TdmServerBaseQuery::AddParamDefs(params, noChildDefs);
    params.AddLargeInt(QStringLiteral("invoiceNo"));
    params.AddInteger(QStringLiteral("invoiceNumber"));
    params.AddDate(QStringLiteral("paymentDateFrom"));
    params.AddDate(QStringLiteral("paymentDateTo"));
    // The range 1 to 4 is stated again where addPaymentConditions checks each item of the list,
    // and so is the 1 to 7 of payMethod. A new type or method has to be let in at both places.
    params.AddInteger(QStringLiteral("payType"), QStringLiteral("1"), QStringLiteral("4"), true);
    params.AddBoolean(QStringLiteral("cleared"));
    params.AddDate(QStringLiteral("dateClearedFrom"));
    params.AddDate(QStringLiteral("dateClearedTo"));
    params.AddString(QStringLiteral("paymentGroup"));
    // The "Combo" parameters hold the way of comparing, for example equal or starting with, and
    // the parameter of the same stem holds the text.
    params.AddStringCompare(QStringLiteral("remarksCombo"));
    params.AddString(QStringLiteral("remarks"));
    params.AddLargeInt(QStringLiteral("amountFrom"));
    params.AddLargeInt(QStringLiteral("amountTo"));
    params.AddInteger(QStringLiteral("payMethod"), QStringLiteral("1"), QStringLiteral("7"), true);
    params.AddBoolean(QStringLiteral("onlyUnapplied"));
    params.AddLargeInt(QStringLiteral("checkNoFrom"));
    params.AddLargeInt(QStringLiteral("checkNoTo"));
    params.AddLargeInt(QStringLiteral("bankGroup"));
    params.AddLargeInt(QStringLiteral("bankNo"));
    params.AddString(QStringLiteral("paymentCode"));
    params.AddStringCompare(QStringLiteral("creditCardCombo"));
    params.AddString(QStringLiteral("creditCardNo"));
    params.AddLargeInt(QStringLiteral("profileNo"));
    params.AddString(QStringLiteral("profileType"), true);
    params.AddStringCompare(QStringLiteral("payeeNameCombo"));
    params.AddString(QStringLiteral("payeeName"));
    params.AddBoolean(QStringLiteral("voidedOnly"));
    params.AddLargeInt(QStringLiteral("branchGroup"));
    params.AddLargeInt(QStringLiteral("branchNo"));
    params.AddString(QStringLiteral("invoiceRef"));
    params.AddLargeInt(QStringLiteral("bookingNo"));
    params.AddBoolean(QStringLiteral("hasAttachments"));
    params.AddLargeInt(QStringLiteral("invoiceClientNo"));
}

// ---------------------------------------------------------------------------
// Condition helpers

bool TdmServerPaymentQuery::given(const QString &name)
{
    // An empty text counts as not given, so a cleared input field adds no condition.
    return !ParamIsNull(name) && !GetParamAsString(name).isEmpty();
}

bool TdmServerPaymentQuery::isSet(const QString &name)
{
    // Looks at null alone, which is what yes/no filters need: `cleared` set to false is a filter
    // of its own and differs from `cleared` left null.
    return !ParamIsNull(name);
}

qint64 TdmServerPaymentQuery::number(const QString &name)
{
    // A missing value and a given 0 both answer 0, so callers treat 0 as "no filter".
    return given(name) ? GetParamAsLargeInt(name) : 0;
}

QString TdmServerPaymentQuery::boundKeyList(const QString &text, const QString &stem)
{
    QStringList names;
    // The list "4, 9" becomes two placeholders in brackets, with 4 and 9 already bound in
    // Where().values(). The text returned therefore belongs in this same Where() and in no other
    // statement. An item that is no whole number raises, so a damaged list cannot quietly widen or
    // narrow what the user sees.
    for (const QString &item : listItems(text)) {
        bool ok = false;
        const qint64 key = item.toLongLong(&ok);
        if (!ok)
            refuseListItem(item);
        names << u':' + Where().values().add(stem, key);
    }
    return u'(' + names.join(u',') + u')';
}

bool TdmServerPaymentQuery::addNumberList(const QString &column, const QString &paramName, qint64 min, qint64 max)
{
    // For payType, "2" gives column=:name, "1,3" gives column in (:name,:name) with a name of its
    // own for each item, and "5" is refused because the range ends at 4. The answer is false when
    // the parameter is not given and no condition was added.
    if (!given(paramName))
        return false;
    QStringList names;
    for (const QString &item : listItems(GetParamAsString(paramName))) {
        bool ok = false;
        const qint64 value = item.toLongLong(&ok);
        if (!ok || value < min || value > max)
            refuseListItem(item);
        names << u':' + Where().values().add(paramName, value);
    }
    return Where().add(names.size() == 1 ? column + u'=' + names.first()
                                         : column + QStringLiteral(" in (") + names.join(u',') + u')');
}

// ---------------------------------------------------------------------------
// Statement

QString TdmServerPaymentQuery::PrepareQuery()
{
    TdmServerBaseQuery::PrepareQuery();
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // The view right and the lists of allowed branches and banks are applied to back-office
    // logins. For other programs the agency condition is the limit set here.
    const bool backOffice = session.AppType() == LoginProgram::BackOffice;
    if (backOffice && session.VQZUserPermissions().PaymentPermissions() == NoPaymentView)
        throw Exception(QCoreApplication::translate("TdmServerPaymentQuery",
                                                    "You Do Not Have Permission To View Payments"));

    Where().add(QStringLiteral("P.Agency_LinkNo=:Agency_LinkNo"));
    if (backOffice) {
        // "*" sets no limit. An empty list leaves just the payments without a branch, and a list
        // such as "4,9" leaves those of branches 4 and 9 together with those without a branch.
        const QString branches = session.VQZUserPermissions().AllowBranchList().trimmed();
        if (branches != QLatin1String("*"))
            Where().add(branches.isEmpty()
                            ? QStringLiteral("P.Branch_LinkNo Is Null")
                            : QStringLiteral("(P.Branch_LinkNo Is Null Or P.Branch_LinkNo In ")
                                    + boundKeyList(branches, QStringLiteral("AllowedBranch")) + u')');
        // Stricter than the branch list: an empty list finds nothing at all, through 1=0, and with
        // a list a payment without a bank is left out, because a null is never "in" it.
        const QString banks = session.VQZUserPermissions().AllowBankList().trimmed();
        if (banks != QLatin1String("*"))
            Where().add(banks.isEmpty() ? QStringLiteral("1=0")
                                        : QStringLiteral("(P.Bank_LinkNo In ")
                                    + boundKeyList(banks, QStringLiteral("AllowedBank")) + u')');
    }

    bool distinct = false;
    // A record number stands in for the filter conditions, but the agency, branch and bank limits
    // above still hold, so naming a payment does not get round them.
    if (number(QStringLiteral("recNo")) != 0) {
        Where().add(QStringLiteral("P.PaymentNo=:recNo"));
    } else {
        // These conditions use the alias PD, which exists only if the FROM clause below joins
        // PayDtl; the test for the join and the test here must agree. One payment may have several
        // applications to the same invoice or booking, so the join can repeat it and DISTINCT is
        // needed.
        if (Where().addIntParam(QStringLiteral("PD.Invoice_LinkNo"), QStringLiteral("invoiceNo"), 1))
            distinct = true;
        if (Where().addIntParam(QStringLiteral("PD.Booking_LinkNo"), QStringLiteral("bookingNo"), 1))
            distinct = true;
        Where().addIntParam(QStringLiteral("I.Client_LinkNo"), QStringLiteral("invoiceClientNo"), 1);
        Where().addIntParam(QStringLiteral("I.InvoiceNumber"), QStringLiteral("invoiceNumber"), 1);
        addPaymentConditions();
    }

    // These two filters are conditions on the invoice, so the statement starts at Invoice and
    // reaches payments through their applications. That path includes PD, so invoiceNo and
    // bookingNo can be combined with them.
    const bool invoiceDriven = number(QStringLiteral("invoiceNumber")) > 0 || number(QStringLiteral("invoiceClientNo")) > 0;
    QString from;
    if (!invoiceDriven) {
        from = QStringLiteral("Payment P ");
        // An inner join: only payments with an application of that invoice or booking.
        if (number(QStringLiteral("invoiceNo")) > 0 || number(QStringLiteral("bookingNo")) > 0)
            from += QStringLiteral("Join PayDtl PD On PD.Payment_LinkNo=P.PaymentNo and PD.Agency_LinkNo=P.Agency_LinkNo ");
    } else {
        // A payment applied to two invoices of the same client comes out of these joins twice;
        // DISTINCT brings it back to one row.
        distinct = true;
        from = QStringLiteral("Invoice I Join PayDtl PD on PD.Invoice_LinkNo=I.InvoiceNo Join Payment P on "
                              "P.PaymentNo=PD.Payment_LinkNo ");
        // The join conditions compare record numbers alone, so the invoice gets an agency
        // condition of its own beside the one on the payment.
        Where().add(QStringLiteral("I.Agency_LinkNo=:Agency_LinkNo"));
    }
    // A left join, so payments without a profile stay in the list with an empty name. A
    // profileType filter drops them again, since a null type equals no code.
    from += QStringLiteral("Left Join Profile Pr on Pr.ProfileNo=P.Profile_LinkNo and Pr.Agency_LinkNo=P.Agency_LinkNo");
    // A caller may have asked for DISTINCT already (a list of record numbers).
    if (distinct)
        SetSelectDistinct(true);
    return BuildSelectSQL(from);
}

void TdmServerPaymentQuery::addPaymentConditions()
{
    const Params &params = GetParams();
    Where().add(BuildDateRangeCondition(QStringLiteral("P.PaymentDate"), params, QStringLiteral("paymentDateFrom"),
                                        QStringLiteral("paymentDateTo"), true));
    addNumberList(QStringLiteral("P.PayType_LinkNo"), QStringLiteral("payType"), 1, 4);
    addNumberList(QStringLiteral("P.PayMethod_LinkNo"), QStringLiteral("payMethod"), 1, 7);
    // Three states: null adds nothing, true asks for a clearing date and false asks for none.
    if (isSet(QStringLiteral("cleared")))
        Where().add(GetParamAsBoolean(QStringLiteral("cleared")) ? QStringLiteral("P.DateCleared is not null")
                                                                  : QStringLiteral("P.DateCleared is null"));
    Where().add(BuildDateRangeCondition(QStringLiteral("P.DateCleared"), params, QStringLiteral("dateClearedFrom"),
                                        QStringLiteral("dateClearedTo"), false));
    // Matches from the start of the text: "TOUR" also finds the group "TOUR-12". The payment code
    // below is compared the same way.
    if (given(QStringLiteral("paymentGroup")))
        Where().addStringCompareMode(QStringLiteral("P.PaymentGroup"), QStringLiteral("paymentGroup"), false, true,
                                     false, scmStartingWith);
    if (given(QStringLiteral("paymentCode")))
        Where().addStringCompareMode(QStringLiteral("P.Code"), QStringLiteral("paymentCode"), false, true, false,
                                     scmStartingWith);
    if (given(QStringLiteral("remarks")))
        Where().addStringCompare(QStringLiteral("P.Remarks"), QStringLiteral("remarks"), QStringLiteral("remarksCombo"));
    if (given(QStringLiteral("payeeName")))
        Where().addStringCompare(QStringLiteral("P.PayeeName"), QStringLiteral("payeeName"),
                                 QStringLiteral("payeeNameCombo"));

    // From and to are magnitudes: a bound finds payments and refunds alike.
    const qint64 amountFrom = qAbs(number(QStringLiteral("amountFrom")));
    // With 5000 and 9000 the ranges are built from -5000, -9000 and from 5000, 9000, then joined
    // by Or. Entering -5000 gives the same result as 5000. Two zeros add no condition, so zero
    // cannot serve as a bound by itself.
    const qint64 amountTo = qAbs(number(QStringLiteral("amountTo")));
    if (amountFrom != 0 || amountTo != 0) {
        const QString negative =
            BuildValueRangeCondition(QStringLiteral("P.Amount"), -amountFrom, -amountTo, Where().values());
        const QString positive =
            BuildValueRangeCondition(QStringLiteral("P.Amount"), amountFrom, amountTo, Where().values());
        Where().add(u'(' + negative + QStringLiteral(" Or ") + positive + u')');
    }
    if (isSet(QStringLiteral("onlyUnapplied")))
        Where().add(QStringLiteral("P.AppExCr<>0"));

    // The number sits in different columns: pay type 2 with method 2 has it in CheckNo, pay type 1
    // as text in CkCCNo. The case expression casts only texts of 1 to 18 digits, which fit a
    // bigint; "A12" gives null, which lies in no range, instead of a conversion error that would
    // end the whole query.
    if (number(QStringLiteral("checkNoFrom")) != 0 || number(QStringLiteral("checkNoTo")) != 0) {
        // A received check keeps its number as text; one that is not all digits is no number of the range.
        const QString receivedNumber = QStringLiteral(
            "(case when P.CkCCNo similar to '[0-9]{1,18}' then cast(P.CkCCNo as bigint) end)");
        Where().add(QStringLiteral("((P.PayMethod_LinkNo=2 and (P.PayType_LinkNo=2 and P.CheckNo is not null and ")
                    + BuildNumberRangeCondition(QStringLiteral("P.CheckNo"), params, QStringLiteral("checkNoFrom"),
                                                QStringLiteral("checkNoTo"))
                    + QStringLiteral(")) or (P.PayType_LinkNo=1 and P.CkCCNo is not null and P.CkCCNo<>'' and ")
                    + BuildNumberRangeCondition(receivedNumber, params, QStringLiteral("checkNoFrom"),
                                                QStringLiteral("checkNoTo"))
                    + QStringLiteral("))"));
    }
    // A bank group takes precedence: while it is set, bankNo is not looked at. The branch group
    // and branchNo further down work the same way.
    if (isSet(QStringLiteral("bankGroup")))
        Where().add(QStringLiteral("P.Bank_LinkNo In (Select bank_linkno from Bankgroups where "
                                   "groups_linkno=:bankGroup and Agency_LinkNo=:Agency_LinkNo)"));
    else
        Where().addIntParam(QStringLiteral("P.Bank_LinkNo"), QStringLiteral("bankNo"), 0);

    addCardCondition();

    Where().addIntParam(QStringLiteral("P.Profile_LinkNo"), QStringLiteral("profileNo"), 1);
    if (given(QStringLiteral("profileType"))) {
        QStringList names;
        for (QString item : listItems(GetParamAsString(QStringLiteral("profileType")))) {
            // A caller may quote each code as a literal.
            if (item.size() == 3 && item.startsWith(u'\'') && item.endsWith(u'\''))
                item = item.mid(1, 1);
            // The list "'c', V" comes down to c and V, and both pass, because case is ignored in
            // the check. The upper-case form is what gets bound. A code outside the list raises.
            if (!ProfileTypeCodes.contains(item.toUpper()))
                refuseListItem(item);
            names << u':' + Where().values().add(QStringLiteral("ProfileType"), item.toUpper());
        }
        Where().add(names.size() == 1
                        ? QStringLiteral("Pr.ProfileType_LinkCode=") + names.first()
                        : QStringLiteral("Pr.ProfileType_LinkCode in (") + names.join(u',') + u')');
    }
    // A null in Voided counts as not voided, so asking for false must accept both null and 'N'.
    if (isSet(QStringLiteral("voidedOnly")))
        Where().add(GetParamAsBoolean(QStringLiteral("voidedOnly")) ? QStringLiteral("P.Voided='Y'")
                                                                     : QStringLiteral("(P.Voided Is Null Or P.Voided='N')"));
    if (isSet(QStringLiteral("branchGroup")))
        Where().add(QStringLiteral("P.Branch_LinkNo In (Select branch_linkno from BranchGroups where "
                                   "groups_linkno=:branchGroup and Agency_LinkNo=:Agency_LinkNo)"));
    else
        Where().addIntParam(QStringLiteral("P.Branch_LinkNo"), QStringLiteral("branchNo"), 0);
    if (given(QStringLiteral("invoiceRef")))
        Where().add(QStringLiteral("P.InvoiceRef=:invoiceRef"));
    if (isSet(QStringLiteral("hasAttachments")))
        Where().add(QStringLiteral("%1exists (select * from attachmentpayment ap where ap.payment_linkno=p.paymentno and "
                                   "ap.agency_linkno=p.agency_linkno)")
                        .arg(GetParamAsBoolean(QStringLiteral("hasAttachments")) ? QString() : QStringLiteral("not ")));
}

void TdmServerPaymentQuery::addCardCondition()
{
    // Builds the search by card or check number. Card-type payments are compared by their
    // deciphered number and the others by the plain CkCCNo, so most modes produce two conditions
    // joined by Or.
    const QString text = given(QStringLiteral("creditCardNo")) ? GetParamAsString(QStringLiteral("creditCardNo")).trimmed()
                                                               : QString();
    // Without a chosen way of comparing, the number is searched for as equal.
    const int mode = isSet(QStringLiteral("creditCardCombo")) ? GetParamAsInteger(QStringLiteral("creditCardCombo"))
                                                              : scmEqual;
    if (mode == scmIgnore)
        return;
    // Whether a number exists can be told from CKCCNo for both kinds of payment, because card-type
    // payments keep their mask there. No text and no deciphering are needed.
    if (mode == scmBlank || mode == scmNotBlank) {
        Where().addStringCompareMode(QStringLiteral("P.CKCCNo"), QStringLiteral("creditCardNo"), false, false, false,
                                     mode);
        return;
    }
    // Leaving at this point, ahead of the binding below, keeps the key out of statements that
    // decipher nothing.
    if (text.isEmpty())
        return;
    // Puts the value into the statement and answers its placeholder. The same stem is used several
    // times below, so each use must take the name that add answers and not build it from the stem.
    const auto bind = [this](const QString &stem, const QVariant &value) { return u':' + Where().values().add(stem, value); };
    // Bound as bytes, the key shows in the query log as its size only.
    const QString key = bind(CardKeyStem, GetDatabaseDM().CipherKeyString().toLatin1());
    const QString deciphered = QStringLiteral("f_decryptccno(P.CkCCNoEncrypt, ") + key + u')';
    // Both this text and otherPart open a bracket that they do not close; the code that completes
    // them has to add the closing one.
    const QString cardPart = u'(' + CardMethods + QStringLiteral(" and P.CkCCNoEncrypt is not null and ");
    const QString otherPart = QStringLiteral("(not ") + CardMethods + QStringLiteral(" and ");

    if (mode == scmEqual || mode == scmNotEqual) {
        // Punctuation and blanks are ignored for equal and not equal: "1234-5678" is compared as
        // 12345678 with the deciphered number after f_fixccno. A text without digits falls through
        // to the plain text comparison at the end.
        const QString digits = ExtractCardDigits(text);
        if (!digits.isEmpty()) {
            const QString op = mode == scmEqual ? QStringLiteral("=") : QStringLiteral("<>");
            QString card = cardPart + QStringLiteral("f_fixccno(") + deciphered + u')' + op + bind(QStringLiteral("CardDigits"), digits);
            // The stored mask narrows the rows to decipher; it holds the number's last digits.
            if (mode == scmEqual && digits.size() >= 4) {
                // Three stored forms are tried: the short mask alone, the short mask after some
                // word and a blank, and the first four digits with "-XXXX", which for
                // 1234567890123456 is "1234-XXXX". This suits equality alone: another number may
                // share the mask, so for "not equal" it would leave out rows that belong in the
                // answer.
                const QString shortMask = MaskCardNumberShort(digits);
                card += QStringLiteral(" and (P.CKCCNo=") + bind(QStringLiteral("CardMask"), shortMask)
                    + QStringLiteral(" or P.CKCCNo like ") + bind(QStringLiteral("CardMask"), QStringLiteral("% ") + shortMask)
                    + QStringLiteral(" or P.CKCCNo=") + bind(QStringLiteral("CardMask"), digits.left(4) + QStringLiteral("-XXXX"))
                    + u')';
            }
            card += u')';
            // A number stored plain matches the text as typed or its digits alone.
            const QString typed = bind(QStringLiteral("CardText"), text.toUpper());
            const QString plain = bind(QStringLiteral("CardText"), digits);
            const QString other = otherPart
                + (mode == scmEqual ? QStringLiteral("P.CkCCNo in (") : QStringLiteral("P.CkCCNo not in ("))
                + typed + u',' + plain + QStringLiteral("))");
            Where().add(u'(' + card + QStringLiteral(" Or ") + other + u')');
            return;
        }
    }
    // Reached for the remaining ways of comparing, such as starting with, and for equal or not
    // equal when the text has no digits. The text is then compared as a string.
    SqlBoundValues &values = Where().values();
    const int databaseType = TDatabaseInfo::DBTypeInterbase;
    const QString cardCompare =
        BuildStringCompareCondition(deciphered, text, mode, databaseType, {}, false, true, false, values);
    const QString otherCompare =
        BuildStringCompareCondition(QStringLiteral("P.CkCCNo"), text, mode, databaseType, {}, false, true, false, values);
    // If either side yields no condition, none is added: half of the Or would hide the payments of
    // the other kind.
    if (cardCompare.isEmpty() || otherCompare.isEmpty())
        return;
    // The leading bracket encloses the whole Or. The first closing bracket ends cardPart, and of
    // the last two one ends otherPart and one the whole, so the Or cannot mix with the conditions
    // joined before and after it.
    Where().add(QStringLiteral("(") + cardPart + cardCompare + QStringLiteral(") Or ") + otherPart + otherCompare
                + QStringLiteral("))"));
}

// ---------------------------------------------------------------------------
// Receipt

bool TdmServerPaymentQuery::AllowReprintReceipt(qint64 paymentNo)
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":AllowReprintReceipt"));
    ServerQuery query(QStringLiteral("AllowReprintReceiptQuery"));
    // Looks at applications that name an invoice and no booking. The inner join drops applications
    // without an invoice, and both tables are held to the session's agency.
    query.setSql(QStringLiteral("select zI.InvoiceType_LinkCode from paydtl zD join invoice zI on "
                                "zD.invoice_linkno = zI.invoiceno WHERE zD.agency_linkno=:AGENCY_LINKNO and "
                                "zI.agency_linkno=:AGENCY_LINKNO and zD.booking_linkno is null and "
                                "zD.payment_linkno = :PaymentNo"));
    Param &key = query.paramByName(PaymentCols::PaymentNo);
    key.setDataType(ftLargeint);
    key.setValue(paymentNo);
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    query.open(GetDatabaseDM());
    // Two flags are needed because a payment without such applications must answer false, although
    // no row has spoken against it. Invoice types V and V give true, V and another type give
    // false, and no rows give false.
    bool found = false;
    bool allVouchers = true;
    DataSet &rows = query.result();
    for (rows.first(); !rows.eof(); rows.next()) {
        found = true;
        if (rows.fieldByName(InvoiceCols::InvoiceType_LinkCode).asString() != QLatin1String("V"))
            allVouchers = false;
    }
    query.close();
    hold.release();
    return found && allVouchers;
}
