// The row writers of the profile apply: the profile row and each nested kind of row
// (travelers, cards, communications, addresses, marketing codes, preferred vendors, attachments).
#include "features/profiles/server/profileapplyrows.h"

#include "features/profiles/server/tdmserverprofile.h"

#include "features/profiles/server/profileapplyrules.h"
#include "features/profiles/server/profileapplystatements.h"

#include "data/cardnumbers.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/profilerecordcolumns.h"
#include "features/profiles/server/profilewebpassword.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/model/settingscolumns.h"
#include "server/encipheredparam.h"
#include "server/loadedrowcheck.h"

#include <QDateTime>
#include <QHash>

#include <exception>
#include <mutex>
#include <utility>

using namespace ProfileApplyRules;

// Works in a fixed order: key, checks, stamps and enciphering, the write, and last the client's
// view of the row. The checks come before the stamps, so apart from a new key they judge the row
// as it was sent and not the server's own changes to it.
void ProfileApplyRows::applyProfileRow(DataSet &delta, UpdateKind updateKind)
{
    qint64 key = 0;
    if (m_w.AssignNewKey(delta, m_w.GetPrimaryKeyFields(), {}, key, m_w.GetGeneratorName())) {
        // Kept for the nested rows applied later: applyAttachmentRow falls back on it when an
        // attachment row names no profile.
        m_w.fProviderRecNo = key;
        // New rows of the record take the profile's key; a traveler's own rows keep theirs.
        for (int i = 0; i < delta.fieldCount(); ++i) {
            Field &field = delta.field(i);
            if (field.dataType() != ftDataSet || !delta.mayHaveNestedRows(field))
                continue;
            DataSet nested;
            nested.setDataSetField(&field);
            // Agent rows point to the profile through Client_LinkNo, the other nested tables
            // through ProfileLink, so the column to replace depends on the table.
            if (field.fieldName() == u"AgentQuery")
                ReplaceInsertedKeys(nested, ProfilesTables::ClientAgentCols::Client_LinkNo, false, key);
            else
                ReplaceInsertedKeys(nested, ProfileLink, field.fieldName() != u"PassengerQuery", key);
        }
    }

    if (updateKind != UpdateKind::Delete)
        m_w.refuseRestrictedChanges(delta, updateKind);
    // Only a modified row is compared here: an inserted one has no loaded state to compare with.
    if (updateKind == UpdateKind::Modify)
        m_w.refuseChangedMeanwhile(delta);
    if (updateKind != UpdateKind::Delete) {
        TBaseDatabaseDataModule &session = m_w.GetDatabaseDM();
        delta.edit();
        m_w.stampProfileRow(delta, updateKind);
        // The web password is stored only enciphered; a load says no more than that one is set.
        Field &webPassword = delta.fieldByName(ProfileCols::WebPassword);
        // An inserted row has any password it carries enciphered, a modified row only a changed
        // one. Without the change test, a save that leaves the password alone would encipher the
        // SetMarker the client holds and put it in place of the real password. A null stays null.
        if ((updateKind == UpdateKind::Insert || DeltaFieldChanged(delta, ProfileCols::WebPassword))
            && !webPassword.isNull())
            webPassword.setAsString(ProfileWebPassword::encipher(webPassword.asString(), session.CipherKey128()));
        // The account number travels masked; the full number is kept only enciphered.
        Field &account = delta.fieldByName(ProfileCols::BankAccountNo);
        // Taken before the field is masked, because EncryptField needs the full number. Masking
        // first would encipher the masked text, and the full number would be lost.
        const QString number = account.asString();
        // A number that is already masked is what the client was shown, not something typed, so
        // both columns are left as they are.
        if ((updateKind == UpdateKind::Insert || DeltaFieldChanged(delta, ProfileCols::BankAccountNo))
            && !number.isEmpty() && !IsMaskedCardNumber(number)) {
            session.EncryptField(number, delta.fieldByName(ProfileCols::BankAccountNoEncrypt));
            account.setAsString(session.MaskNo(number, false));
        }
        delta.post();
    }

    if (updateKind == UpdateKind::Modify) {
        updateProfileRow(delta);
    } else if (updateKind == UpdateKind::Insert) {
        // Written here rather than generically so that the web password stays out of the log.
        m_w.Binder().bindAllFields(m_w.InsertQuery().params(), delta);
        m_w.ExecuteWrite(m_w.InsertQuery(), SecretParams);
    } else {
        // A delete ends here: no row is left whose password would have to be hidden from the
        // client.
        m_w.ProcessDeltas(delta, updateKind, {}, true, m_w.GetPrimaryKeyFields(), m_w.GetTableName(), &m_w.DeleteQuery(), nullptr,
                      nullptr);
        return;
    }
    // The client's row shows what a load shows: that a web password is set, never the password.
    Field &webPassword = delta.fieldByName(ProfileCols::WebPassword);
    // Must follow the write, or the marker itself would be stored. A modified row with an
    // unchanged password is passed over, as its field was not enciphered above.
    if (!webPassword.isNull()
        && (updateKind == UpdateKind::Insert || DeltaFieldChanged(delta, ProfileCols::WebPassword))) {
        delta.edit();
        webPassword.setAsString(ProfileWebPassword::SetMarker);
        delta.post();
    }
}

// Writes in three passes: the generic update through ProcessDeltas, then one statement for each
// changed guarded column, then one for each changed unsent column. A column without a change costs
// no statement.
void ProfileApplyRows::updateProfileRow(DataSet &delta)
{
    m_w.ProcessDeltas(delta, UpdateKind::Modify, {}, true, m_w.GetPrimaryKeyFields(), m_w.GetTableName(), nullptr, &m_w.UpdateQuery(),
                  nullptr);
    // The key as loaded finds the stored row; both loops bind the same value through bindKey.
    const QVariant profileNo = loadedValue(delta.fieldByName(m_w.GetPrimaryKeyFields()));
    auto bindKey = [&](ServerQuery &query) {
        Param &param = query.paramByName(ProfileCols::ProfileNo);
        param.setDataType(ftLargeint);
        param.setValue(profileNo);
    };
    for (const QString &column : SplitNameList(GuardedProfileColumns)) {
        if (!DeltaFieldChanged(delta, column))
            continue;
        const Field &field = delta.fieldByName(column);
        // The old value is part of the condition, so the update meets the row only while the
        // column still holds what the client loaded. If "A" was loaded and "B" entered while
        // another user stored "C", no row matches. "is not distinct from" also matches null with
        // null, which "=" would not. The column name comes from the fixed list and not from the
        // row, since a name cannot be bound as a parameter.
        ServerQuery &update = m_w.m_statements->statementFor(
            QStringLiteral("UpdateGuardedColumn"),
            QStringLiteral("update PROFILE set %1=:NEWVALUE where PROFILENO=:PROFILENO and "
                           "AGENCY_LINKNO=:AGENCY_LINKNO and %1 is not distinct from :OLDVALUE")
                .arg(column.toUpper()));
        bindKey(update);
        ParameterBinder::bindField(field, update.paramByName(ReferenceTables::ChangeLogCols::NEWVALUE), fvtNewValue);
        ParameterBinder::bindField(field, update.paramByName(ReferenceTables::ChangeLogCols::OLDVALUE), fvtOldValue);
        // Any count but one means that the column has another value by now or that the row is
        // gone. The message starts with the column name to show which change was refused.
        if (m_w.ExecuteWrite(update, SecretParams) != 1)
            throw Exception(column + QStringLiteral(": ") + RecordNotFound);
    }
    for (const QString &column : SplitNameList(UnsentProfileColumns)) {
        if (!DeltaFieldChanged(delta, column))
            continue;
        // No old value is compared for these columns: the new value replaces whatever is stored.
        ServerQuery &update = m_w.m_statements->statementFor(QStringLiteral("UpdateGuardedColumn"),
                                           QStringLiteral("update PROFILE set %1=:%1 where PROFILENO=:PROFILENO and "
                                                          "AGENCY_LINKNO=:AGENCY_LINKNO")
                                               .arg(column.toUpper()));
        bindKey(update);
        ParameterBinder::bindField(delta.fieldByName(column), update.paramByName(column), fvtNewValue);
        m_w.ExecuteWrite(update, SecretParams);
    }
}

// Writes up to three tables for one row: the address, the traveler in PASSENGER and the link in
// PROFILEPASSENGER. The address comes first because the traveler's row must already hold its key
// when it is bound; a dropped address goes last, when the traveler no longer points to it.
void ProfileApplyRows::applyTravelerRow(DataSet &delta, UpdateKind updateKind)
{
    if (updateKind == UpdateKind::Delete) {
        unlinkTraveler(delta);
        return;
    }
    const QString travelerKey = PassengerCols::PassengerNo;
    if (updateKind == UpdateKind::Insert) {
        qint64 key = 0;
        m_w.AssignNewKey(delta, travelerKey, PassengerLink, key, ProfilesTables::Passenger.generatorName());
    }
    // Has to run before writeTravelerAddress, which may change Address_LinkNo in this same row.
    if (updateKind == UpdateKind::Modify)
        m_w.RequireRowAsLoaded(delta, m_w.m_updatePassenger, QStringLiteral("PASSENGER"), travelerKey);
    writeTravelerAddress(delta);

    const qint64 passengerNo = effectiveKey(delta, travelerKey);
    // An inserted row does not have to mean a new traveler. If traveler 40 of profile 7 is also
    // linked to profile 9, the row arrives as an insert with key 40; the lookup finds it,
    // PASSENGER is updated and only the link is inserted. A modified row skips the lookup.
    const bool stored = updateKind == UpdateKind::Modify
        || m_w.m_statements->rowExists(QStringLiteral("select 1 from PASSENGER where PASSENGERNO=:PassengerNo and "
                                    "AGENCY_LINKNO=:AGENCY_LINKNO"),
                     {travelerKey}, {passengerNo});
    if (stored) {
        // An existing traveler linked to one more profile is updated from the row.
        m_w.Binder().bindDeltaExcept(m_w.m_updatePassenger.params(), delta, travelerKey);
        // The key is left out of the bulk binding and bound by itself. A modified row is found by
        // its loaded key, while an inserted row has no old value and uses the current one.
        ParameterBinder::bindField(delta.fieldByName(travelerKey), m_w.m_updatePassenger.paramByName(travelerKey),
                                   updateKind == UpdateKind::Modify ? fvtOldValue : fvtValue);
        const qint64 rows = m_w.ExecuteWrite(m_w.m_updatePassenger, SecretParams);
        m_w.LogDebug(QStringLiteral("Rows Updated=") + QString::number(rows), 0);
        // The update is bound to one key, so another count means the traveler was not there to
        // update. The exception comes before the link is touched.
        if (rows != 1)
            throw Exception(RecordNotFound);
        m_w.UpdateBlobColumns(delta, QStringLiteral("Passenger"), true, travelerKey);
    } else {
        m_w.Binder().bindAllFields(m_w.m_insertPassenger.params(), delta);
        m_w.ExecuteWrite(m_w.m_insertPassenger, SecretParams);
    }

    auto bindLink = [&](ServerQuery &query) {
        m_w.Binder().bindDeltaFields(query.params(), delta, TravelerLinkFields, TravelerLinkParams);
    };
    // Depends on the kind of change and not on "stored": a traveler that exists already but is new
    // to this profile still needs a new link row.
    if (updateKind == UpdateKind::Insert) {
        bindLink(m_w.m_insertProfilePassenger);
        m_w.ExecuteWrite(m_w.m_insertProfilePassenger, SecretParams);
    } else {
        bindLink(m_w.m_updateProfilePassenger);
        if (m_w.ExecuteWrite(m_w.m_updateProfilePassenger, SecretParams) != 1)
            throw Exception(RecordNotFound);
    }

    // One primary traveler per profile.
    if (GetDeltaValueAsString(delta, ProfilePassengerCols::IsPrimary) == u"Y") {
        // Runs after the link is written, so this traveler's own mark is stored before the marks
        // of the others are taken back.
        m_w.Binder().bindDeltaFields(m_w.m_updateProfPassIsPrimaryToN.params(), delta, OtherPrimaryTravelerFields,
                                 OtherPrimaryTravelerParams);
        m_w.ExecuteWrite(m_w.m_updateProfPassIsPrimaryToN, SecretParams);
    }

    // An address emptied by the client goes once the traveler no longer names it.
    const Field &addressNo = delta.fieldByName(QStringLiteral("ADDR_AddressNo"));
    // The address the traveler had when loaded, or 0 if the field has no old value.
    // writeTravelerAddress may have cleared the current value by now, but the old value still
    // names the stored row.
    const qint64 oldAddress = addressNo.oldValue().isValid() ? addressNo.oldValue().toLongLong() : 0;
    // If address 12 was loaded and the client emptied its fields, the link no longer says 12 and
    // the row is deleted. If the link still says 12, the address was kept or edited and stays.
    if (oldAddress > 0 && GetDeltaValueAsInteger(delta, PassengerCols::Address_LinkNo) != oldAddress) {
        ServerQuery &remove = *m_w.m_statements->statements(QStringLiteral("AddressQuery")).remove;
        Param &param = remove.paramByName(AddressCols::AddressNo);
        param.setDataType(ftLargeint);
        param.setValue(oldAddress);
        m_w.LogDebug(QStringLiteral("Rows Deleted=") + QString::number(m_w.ExecuteWrite(remove, SecretParams)), 0);
    }
}

// Stores the address that travels inside the traveler's row as ADDR_ fields. Afterwards
// ADDR_AddressNo and Address_LinkNo are either both null or both hold the same key, which
// applyTravelerRow then binds into PASSENGER.
void ProfileApplyRows::writeTravelerAddress(DataSet &delta)
{
    bool empty = true;
    // One filled value field is enough to make it an address. The key and the link are not what
    // decides, so an address whose texts were all emptied counts as none even though it still has
    // a number.
    for (const QString &field : TravelerAddressValueFields) {
        if (!GetDeltaValueAsString(delta, field).isEmpty()) {
            empty = false;
            break;
        }
    }
    Field &addressNo = delta.fieldByName(QStringLiteral("ADDR_AddressNo"));
    Field &link = delta.fieldByName(PassengerCols::Address_LinkNo);
    if (empty) {
        // No address (any more): the traveler names none; a stored one is deleted after the traveler's update.
        if (!link.isNull() || !addressNo.isNull()) {
            // Edited only if there is something to clear, so a traveler who never had an address
            // keeps an unchanged row.
            delta.edit();
            link.clear();
            addressNo.clear();
            delta.post();
        }
        return;
    }
    qint64 key = addressNo.isNull() ? 0 : addressNo.asLargeInt();
    // A missing key and one of 0 or less are treated alike: the address gets a new number from the
    // generator.
    if (key <= 0) {
        key = m_w.GetDatabaseDM().GetGeneratorValue(ProfilesTables::Address.generatorName(), 1);
        delta.edit();
        addressNo.setAsLargeInt(key);
        delta.post();
    }
    // Covers a new address, whose key the traveler does not know yet, as well as a link that names
    // another address than the one being written.
    if (link.isNull() || link.asLargeInt() != key) {
        delta.edit();
        link.setAsLargeInt(key);
        delta.post();
    }

    const TdmServerProfile::Statements &address = m_w.m_statements->statements(QStringLiteral("AddressQuery"));
    // The table decides between insert and update, not the traveler's kind of change: a modified
    // traveler can get a first address, and a new link can bring a traveler whose address is
    // stored already.
    const bool stored = m_w.m_statements->rowExists(QStringLiteral("select 1 from ADDRESS where ADDRESSNO=:AddressNo and "
                                                 "AGENCY_LINKNO=:AGENCY_LINKNO"),
                                  {QStringLiteral("AddressNo")}, {key});
    ServerQuery &query = stored ? *address.update : *address.insert;
    Params &params = query.params();
    // Each parameter takes its value from the row field of the same name with "ADDR_" in front:
    // AddressNo is bound from ADDR_AddressNo. A new parameter in these statements therefore needs
    // such a field in the traveler's row. The agency is left out, as it is not taken from the row.
    for (int i = 0; i < params.count(); ++i) {
        Param &param = params.at(i);
        if (param.name().compare(AgencyLinkNo, Qt::CaseInsensitive) != 0)
            ParameterBinder::bindField(delta.fieldByName(QStringLiteral("ADDR_") + param.name()), param, fvtDeltaValue);
    }
    const qint64 rows = m_w.ExecuteWrite(query, SecretParams);
    // Only the update is held to one row here; zero would mean that the address went away after
    // the lookup.
    if (stored && rows != 1)
        throw Exception(RecordNotFound);
}

// Removes the link first, then the traveler if nobody uses it, then its address if nobody uses
// that. Each lookup relies on the delete before it: with the own link still there, the traveler
// would count as used by the very profile that lets it go.
void ProfileApplyRows::unlinkTraveler(DataSet &delta)
{
    // The loaded keys are used, since they name the rows as they are stored.
    const QVariant passengerNo = loadedValue(delta.fieldByName(PassengerCols::PassengerNo));
    const QVariant profileNo = loadedValue(delta.fieldByName(ProfileLink));
    const qint64 addressNo = loadedValue(delta.fieldByName(PassengerCols::Address_LinkNo)).toLongLong();
    auto bind = [](ServerQuery &query, const QString &name, const QVariant &value) {
        Param &param = query.paramByName(name);
        param.setDataType(ftLargeint);
        param.setValue(value);
    };
    bind(m_w.m_deleteProfilePassenger, ProfileLink, profileNo);
    bind(m_w.m_deleteProfilePassenger, PassengerLink, passengerNo);
    const qint64 unlinked = m_w.ExecuteWrite(m_w.m_deleteProfilePassenger, SecretParams);
    m_w.LogDebug(QStringLiteral("Rows Deleted=") + QString::number(unlinked), 0);
    // Without exactly one link removed, nothing further is deleted: the exception comes before the
    // traveler and its address are looked at.
    if (unlinked != 1)
        throw Exception(RecordNotFound);

    // A traveler that another profile or a res card still uses stays, with its address.
    const QString stillUsed = QStringLiteral(
        "select 1 from RDB$DATABASE where exists (select 1 from PROFILEPASSENGER where "
        "PASSENGER_LINKNO=:PassengerNo and AGENCY_LINKNO=:AGENCY_LINKNO) or exists (select 1 from "
        "RESCARDPASSENGERS where PASSENGER_LINKNO=:PassengerNo)");
    // Traveler 40, linked to profiles 7 and 9 and removed from 7, is still found through 9, so the
    // method ends with just the link gone.
    if (m_w.m_statements->rowExists(stillUsed, {QStringLiteral("PassengerNo")}, {passengerNo}))
        return;
    bind(m_w.m_deletePassenger, QStringLiteral("PassengerNo"), passengerNo);
    m_w.LogDebug(QStringLiteral("Rows Deleted=") + QString::number(m_w.ExecuteWrite(m_w.m_deletePassenger, SecretParams)), 0);
    // A null link converts to 0, which means that the traveler had no address.
    if (addressNo <= 0)
        return;
    // The traveler's row is deleted by now, so a hit in PASSENGER is another traveler sharing the
    // address. An address with a profile link belongs to a profile and is kept as well.
    // RDB$DATABASE is Firebird's one-row table, which lets the two tests give a single row.
    const QString addressUsed = QStringLiteral(
        "select 1 from RDB$DATABASE where exists (select 1 from PASSENGER where ADDRESS_LINKNO=:AddressNo) or "
        "exists (select 1 from ADDRESS where ADDRESSNO=:AddressNo and PROFILE_LINKNO is not null and "
        "AGENCY_LINKNO=:AGENCY_LINKNO)");
    if (m_w.m_statements->rowExists(addressUsed, {QStringLiteral("AddressNo")}, {addressNo}))
        return;
    ServerQuery &remove = *m_w.m_statements->statements(QStringLiteral("AddressQuery")).remove;
    bind(remove, QStringLiteral("AddressNo"), addressNo);
    m_w.LogDebug(QStringLiteral("Rows Deleted=") + QString::number(m_w.ExecuteWrite(remove, SecretParams)), 0);
}

// A card number is kept in two forms: NumberEncrypt holds it enciphered in full, CCNumber holds
// what may be shown for the card's type. An insert writes both, a newly typed number updates both,
// and a mere change of type makes CCNumber anew from NumberEncrypt. The client's row then gets the
// shown form.
void ProfileApplyRows::applyCardRow(DataSet &delta, UpdateKind updateKind, bool ofTraveler)
{
    // A profile card that belongs to a traveler is written through the traveler's copy.
    if (!ofTraveler && effectiveKey(delta, PassengerLink) != 0)
        return;
    const TdmServerProfile::Statements &target = m_w.m_statements->statements(ofTraveler ? QStringLiteral("PassengerCardQuery")
                                                          : QStringLiteral("CardQuery"));
    const QString key = CardCols::CCNo;
    TBaseDatabaseDataModule &session = m_w.GetDatabaseDM();
    auto cardType = [&] {
        // A missing type becomes -1, because a null value would otherwise convert to 0 and look
        // like a type number.
        const QVariant value = ParameterBinder::deltaValue(delta, QStringLiteral("CardType_LinkNo"));
        return value.isValid() && !value.isNull() ? value.toLongLong() : qint64(-1);
    };
    // What the number column stores for a card type: masked for cards and bank accounts.
    auto storedNumber = [&](const QString &number, qint64 type) {
        // The second argument tells credit cards (true) from bank accounts (false). A number of
        // another type is stored as it was entered.
        if (type == CreditCardType || type == BankAccountType)
            return session.MaskNo(number, type == CreditCardType);
        return number;
    };
    // The client's row shows the number as stored, as a load shows it.
    auto showStoredNumber = [&](const QString &number) {
        Field &field = delta.fieldByName(CardCols::CCNumber);
        // Comparing first avoids marking the client's row as edited when it already shows the
        // stored form.
        if (field.asString() == number)
            return;
        delta.edit();
        field.setAsString(number);
        delta.post();
    };

    if (updateKind == UpdateKind::Delete) {
        m_w.m_statements->writeGeneric(delta, updateKind, target);
        return;
    }
    bool asUpdate = updateKind == UpdateKind::Modify;
    if (updateKind == UpdateKind::Insert) {
        m_w.m_statements->assignKey(delta, ProfilesTables::Card);
        // A card that comes with a linked traveler can be an insert in the row and yet be in the
        // table. It is then handled as an update, since a second insert would repeat its key.
        asUpdate = m_w.m_statements->rowExists(QStringLiteral("select 1 from CC where CCNO=:CCNo and AGENCY_LINKNO=:AGENCY_LINKNO"),
                             {key}, {effectiveKey(delta, key)});
    }
    if (!asUpdate) {
        ServerQuery &insert = *target.insert;
        // Binds every parameter from the row, including the number as typed. The enciphered and
        // the shown number are bound after it so that they replace those values; in the other
        // order the typed number would end up in CCNumber.
        m_w.Binder().bindAllFields(insert.params(), delta);
        const QString number = delta.fieldByName(CardCols::CCNumber).asString();
        bindEnciphered(insert.paramByName(CardCols::NumberEncrypt), number, session);
        Param &shown = insert.paramByName(CardCols::CCNumber);
        shown.setDataType(ftString);
        shown.setValue(storedNumber(number, cardType()));
        m_w.ExecuteWrite(insert, SecretParams);
        showStoredNumber(shown.value().toString());
        return;
    }

    ServerQuery &update = *target.update;
    // Only a modified row was loaded before, so only it can be checked against the stored one.
    if (updateKind == UpdateKind::Modify)
        m_w.RequireRowAsLoaded(delta, update, target.table, key);
    m_w.Binder().bindDeltaExcept(update.params(), delta, key);
    // As with travelers, the loaded key finds a modified row and the current key an inserted one.
    ParameterBinder::bindField(delta.fieldByName(key), update.paramByName(key),
                               updateKind == UpdateKind::Modify ? fvtOldValue : fvtValue);
    if (m_w.ExecuteWrite(update, SecretParams) != 1)
        throw Exception(QStringLiteral("Error Updating Credit Card"));

    const qint64 type = cardType();
    const Field &typeField = delta.fieldByName(CardCols::CardType_LinkNo);
    // Without an old value the present type stands in, so the comparison below sees no change of
    // type and leaves the number alone.
    const qint64 loadedType = typeField.oldValue().isValid() ? typeField.oldValue().toLongLong() : type;
    const QString entered = GetDeltaValueAsString(delta, CardCols::CCNumber);
    // A masked number is the one the client was shown. Enciphering it would overwrite the full
    // number with one that cannot be turned back.
    if (DeltaFieldChanged(delta, CardCols::CCNumber) && !IsMaskedCardNumber(entered)) {
        // A number typed anew: enciphered in full, stored as its type shows it.
        m_w.UpdateEncryptedColumn(delta, QStringLiteral("CC"), true, true, true, storedNumber(entered, type),
                              key, QStringLiteral("NumberEncrypt"), QStringLiteral("CCNumber"));
        showStoredNumber(storedNumber(entered, type));
        return;
    }
    const bool masks = type == CreditCardType || type == BankAccountType;
    const bool masked = loadedType == CreditCardType || loadedType == BankAccountType;
    // The shown number is made again only if the type changed and the old or the new type masks.
    // From credit card to bank account the mask differs, and from a masked type to a plain one the
    // full number is needed; between two plain types the stored text is right already.
    if (type == loadedType || (!masks && !masked))
        return;
    // Only the type changed: the client holds the masked number, so the shown number is made again
    // from the stored full one, which stays as it is.
    ServerQuery &read = m_w.m_statements->statementFor(QStringLiteral("ReadQuery"),
                                     QStringLiteral("select NUMBERENCRYPT, CCDATAMASKED from CC where CCNO=:CCNO and "
                                                    "AGENCY_LINKNO=:AGENCY_LINKNO"));
    ParameterBinder::bindField(delta.fieldByName(key), read.paramByName(key), fvtDeltaValue);
    m_w.Binder().bindAgency(read.params());
    read.open(session);
    QString number;
    // Stays empty if the card is not found or its CCDataMasked is "Y"; the number is then not
    // deciphered. The field belongs to the open result, so this has to come before the close.
    if (!read.eof() && read.result().fieldByName(CardCols::CCDataMasked).asString() != u"Y")
        number = session.DecryptField(read.result().fieldByName(CardCols::NumberEncrypt));
    read.close();
    // With no full number to start from, CCNumber keeps its present text and only the type has
    // changed.
    if (number.isEmpty())
        return;
    ServerQuery &shownUpdate = m_w.m_statements->statementFor(
        QStringLiteral("UpdateGuardedColumn"),
        QStringLiteral("update CC set CCNUMBER=:CCNUMBER where CCNO=:CCNO and AGENCY_LINKNO=:AGENCY_LINKNO"));
    Param &shown = shownUpdate.paramByName(CardCols::CCNumber);
    shown.setDataType(ftString);
    // The new type decides the form, while NumberEncrypt is not part of this statement.
    shown.setValue(storedNumber(number, type));
    ParameterBinder::bindField(delta.fieldByName(key), shownUpdate.paramByName(key), fvtDeltaValue);
    if (m_w.ExecuteWrite(shownUpdate, SecretParams) != 1)
        throw Exception(QStringLiteral("Error Updating CC Encrypted Fields"));
    showStoredNumber(shown.value().toString());
}

// Writes one communication of a profile or of a traveler; ofTraveler picks the statements, the
// lookup and the owner for which the primary mark is unique.
void ProfileApplyRows::applyCommRow(DataSet &delta, UpdateKind updateKind, bool ofTraveler)
{
    // As with cards, a row of the profile that names a traveler is left to the traveler's own
    // nested rows, or it would be written twice.
    if (!ofTraveler && effectiveKey(delta, PassengerLink) != 0)
        return;
    const TdmServerProfile::Statements &target = m_w.m_statements->statements(ofTraveler ? QStringLiteral("PassengerCommQuery")
                                                          : QStringLiteral("CommQuery"));
    const QString key = CommunicationCols::CommNo;
    if (updateKind == UpdateKind::Insert)
        m_w.m_statements->assignKey(delta, ProfilesTables::Communication);
    if (updateKind != UpdateKind::Delete && GetDeltaValueAsString(delta, CommunicationCols::IsPrimary) == u"Y") {
        // One primary value per owner and communication type.
        ServerQuery &reset = ofTraveler ? m_w.m_updatePassCommIsPrimaryToN : m_w.m_updateProfCommIsPrimaryToN;
        const QStringList &names = ofTraveler ? OtherPrimaryTravelerCommNames : OtherPrimaryProfileCommNames;
        // The reset goes before the row's own write, so it cannot take the mark from the row being
        // saved. The same names serve as fields and as parameters.
        m_w.Binder().bindDeltaFields(reset.params(), delta, names, names);
        m_w.ExecuteWrite(reset, SecretParams);
    }
    // A traveler linked from another profile brings communications that are stored already, so an
    // insert looks for the number first. Rows of the profile itself are written just as their kind
    // says.
    if (ofTraveler && updateKind == UpdateKind::Insert)
        m_w.m_statements->insertOrUpdate(delta, target,
                       QStringLiteral("select 1 from COMMUNICATION where COMMNO=:CommNo and "
                                      "AGENCY_LINKNO=:AGENCY_LINKNO"));
    else
        m_w.m_statements->writeGeneric(delta, updateKind, target);
}

// Ties an address to an address type. Inserting can remove the row that held the type before, so a
// delete that follows in the same save may find its row gone.
void ProfileApplyRows::applyAddressInstanceRow(DataSet &delta, UpdateKind updateKind)
{
    const TdmServerProfile::Statements &target = m_w.m_statements->statements(QStringLiteral("AddressInstanceQuery"));
    switch (updateKind) {
    case UpdateKind::Delete:
        // The type may have moved to another address of this save already.
        m_w.Binder().bindOldValues(m_w.m_deleteAddrInstance2.params(), delta);
        // The number of deleted rows is not checked, because zero is a normal result once the type
        // has moved.
        m_w.ExecuteWrite(m_w.m_deleteAddrInstance2, SecretParams);
        return;
    case UpdateKind::Insert:
        // An address type belongs to one address of the profile: it moves to this one. Seasonal
        // addresses are the exception: each keeps its own months.
        if (GetDeltaValueAsInteger(delta, AddrInstanceCols::AddrType_LinkNo) != SeasonalAddressType) {
            // Must run before the insert, as it clears by profile and type and would take the new
            // row too. If a type moves from address 10 to address 11, the row of address 10 goes
            // here and the one of address 11 is then written.
            m_w.Binder().bindDeltaFields(m_w.m_deleteAddrInstanceOfType.params(), delta,
                                     QStringLiteral("Profile_LinkNo,AddrType_LinkNo"));
            m_w.ExecuteWrite(m_w.m_deleteAddrInstanceOfType, SecretParams);
        }
        m_w.m_statements->writeGeneric(delta, updateKind, target);
        return;
    case UpdateKind::Modify:
        m_w.m_statements->writeGeneric(delta, updateKind, target);
        return;
    }
}

// Ticks a code for a profile: the first time inserts a row with "Y", later ones set the stored row
// back to "Y". The result is true if exactly one row was written.
bool ProfileApplyRows::CheckMarketingCode(qint64 codeNo, qint64 profileNo)
{
    auto bind = [&](ServerQuery &query) {
        for (const auto &[name, value] : {std::pair{QStringLiteral("PROFILE_LINKNO"), profileNo},
                                          std::pair{QStringLiteral("CODE_LINKNO"), codeNo}}) {
            Param &param = query.paramByName(name);
            param.setDataType(ftLargeint);
            param.setValue(value);
        }
    };
    const bool stored = m_w.m_statements->rowExists(QStringLiteral("select 1 from PROFILEMARKETING where PROFILE_LINKNO=:PROFILE_LINKNO "
                                                 "and CODE_LINKNO=:CODE_LINKNO and AGENCY_LINKNO=:AGENCY_LINKNO"),
                                  {QStringLiteral("PROFILE_LINKNO"), QStringLiteral("CODE_LINKNO")},
                                  {profileNo, codeNo});
    if (!stored) {
        bind(m_w.m_insertProfileMarketing);
        m_w.m_insertProfileMarketing.paramByName(ProfileMarketingCols::Checked).setValue(QStringLiteral("Y"));
        return m_w.ExecuteWrite(m_w.m_insertProfileMarketing, SecretParams) == 1;
    }
    bind(m_w.m_updateProfileMarketing);
    m_w.m_updateProfileMarketing.paramByName(ProfileMarketingCols::Checked).setValue(QStringLiteral("Y"));
    return m_w.ExecuteWrite(m_w.m_updateProfileMarketing, SecretParams) == 1;
}

// Only updates. If the code was never ticked for the profile there is no row to change, and the
// result is false.
bool ProfileApplyRows::UncheckMarketingCode(qint64 codeNo, qint64 profileNo)
{
    for (const auto &[name, value] :
         {std::pair{QStringLiteral("PROFILE_LINKNO"), profileNo}, std::pair{QStringLiteral("CODE_LINKNO"), codeNo}}) {
        Param &param = m_w.m_updateProfileMarketing.paramByName(name);
        param.setDataType(ftLargeint);
        param.setValue(value);
    }
    m_w.m_updateProfileMarketing.paramByName(ProfileMarketingCols::Checked).setValue(QStringLiteral("N"));
    return m_w.ExecuteWrite(m_w.m_updateProfileMarketing, SecretParams) == 1;
}

// Ticks arrive as inserted rows and unticks as deleted ones; a modified row causes no write here.
// Ticking must reach a row or the apply fails.
void ProfileApplyRows::applyProfileMarketingRow(DataSet &delta, UpdateKind updateKind)
{
    const qint64 profileNo = effectiveKey(delta, ProfileLink);
    const qint64 codeNo = effectiveKey(delta, ProfileMarketingCols::Code_LinkNo);
    if (updateKind == UpdateKind::Insert) {
        if (!CheckMarketingCode(codeNo, profileNo))
            throw Exception(RecordNotFound);
    } else if (updateKind == UpdateKind::Delete) {
        // Unticked, never deleted: the row stays with "N".
        UncheckMarketingCode(loadedValue(delta.fieldByName(ProfileMarketingCols::Code_LinkNo)).toLongLong(),
            loadedValue(delta.fieldByName(ProfileLink)).toLongLong());
    }
}

// A preference is identified by traveler, vendor and travel category together. Changes arrive as
// inserted and deleted rows, and both can carry the same three keys in one save; a modified row
// causes no write here.
void ProfileApplyRows::applyPrefVendorRow(DataSet &delta, UpdateKind updateKind)
{
    const TdmServerProfile::Statements &target = m_w.m_statements->statements(QStringLiteral("PassengerPrefVendorQuery"));
    const auto key = std::make_tuple(effectiveKey(delta, PassengerLink),
                                     effectiveKey(delta, QStringLiteral("Vendor_LinkNo")),
                                     effectiveKey(delta, QStringLiteral("TravelCategory_LinkNo")));
    if (updateKind == UpdateKind::Insert) {
        // Remembered so that a later delete with the same keys is passed over. With traveler 40,
        // vendor 5 and category 2, the insert updates the stored row and the delete that follows
        // would otherwise remove it again. If the delete comes first, the row really goes and the
        // insert finds nothing stored.
        m_w.m_prefVendorsWritten.insert(key);
        // A preference is saved as a new row in place of its stored one, and a traveler linked from
        // another profile brings rows that are stored already: the stored row takes the values.
        const bool stored = m_w.m_statements->rowExists(QStringLiteral("select 1 from PASPREFVENDOR where "
                                                     "PASSENGER_LINKNO=:PASSENGER_LINKNO and "
                                                     "VENDOR_LINKNO=:VENDOR_LINKNO and "
                                                     "TRAVELCATEGORY_LINKNO=:TRAVELCATEGORY_LINKNO and "
                                                     "AGENCY_LINKNO=:AGENCY_LINKNO"),
                                      {QStringLiteral("PASSENGER_LINKNO"), QStringLiteral("VENDOR_LINKNO"),
                                       QStringLiteral("TRAVELCATEGORY_LINKNO")},
                                      {std::get<0>(key), std::get<1>(key), std::get<2>(key)});
        if (!stored) {
            m_w.m_statements->writeGeneric(delta, updateKind, target);
            return;
        }
        ServerQuery &update = *target.update;
        m_w.Binder().bindDeltaExcept(update.params(), delta, QString());
        if (m_w.ExecuteWrite(update, SecretParams) != 1)
            throw Exception(RecordNotFound);
    } else if (updateKind == UpdateKind::Delete) {
        // The row that a preference saved anew in this apply replaced is that new row now.
        if (m_w.m_prefVendorsWritten.count(key) == 0)
            m_w.m_statements->writeGeneric(delta, updateKind, target);
    }
}

// An attachment and its link to the profile are rows of two tables. An insert writes the
// attachment and then the link, a delete removes the link and then perhaps the attachment, and a
// modification changes the attachment alone.
void ProfileApplyRows::applyAttachmentRow(DataSet &delta, UpdateKind updateKind)
{
    m_w.StampDeclaredRow(delta, ProfilesTables::Attachment, updateKind);
    const TdmServerProfile::Statements &target = m_w.m_statements->statements(QStringLiteral("AttachmentQuery"));
    auto bindLink = [&](ServerQuery &query) {
        const Field &attachNo = delta.fieldByName(AttachmentCols::AttachNo);
        const Field &profileNo = delta.fieldByName(ProfileLink);
        // A delete has to find the stored link and so uses the loaded values; an insert uses the
        // current ones, with the key assigned just before.
        const TFieldValueType kind = updateKind == UpdateKind::Delete ? fvtOldValue : fvtValue;
        ParameterBinder::bindField(attachNo, query.paramByName(AttachmentProfileCols::Attachment_LinkNo), kind);
        ParameterBinder::bindField(profileNo, query.paramByName(AttachmentProfileCols::Profile_LinkNo), kind);
        // Tested after the binding, because only then is it known whether the row gave a profile.
        if (query.paramByName(AttachmentProfileCols::Profile_LinkNo).isNull()) {
            // Loaded attachment rows carry no profile link: the record's own key is meant.
            Param &param = query.paramByName(AttachmentProfileCols::Profile_LinkNo);
            param.setDataType(ftLargeint);
            param.setValue(m_w.fProviderRecNo);
        }
    };
    if (updateKind == UpdateKind::Insert) {
        m_w.m_statements->assignKey(delta, ProfilesTables::Attachment);
        delta.edit();
        // Set by the server from its own session, whatever the client's row says. The type below
        // is only filled in if the row has none.
        delta.fieldByName(AttachmentCols::AppType_Owner).setAsInteger(m_w.GetDatabaseDM().AppType());
        Field &attachType = delta.fieldByName(AttachmentCols::AttachType);
        if (attachType.isNull())
            attachType.setAsInteger(1);
        delta.post();
        m_w.m_statements->writeGeneric(delta, updateKind, target);
        // Needs the key that assignKey put into the row, so it cannot be bound any earlier.
        bindLink(m_w.m_insertAttachmentProfile);
        m_w.ExecuteWrite(m_w.m_insertAttachmentProfile, SecretParams);
    } else if (updateKind == UpdateKind::Delete) {
        // The own link has to go before the lookup below, or the attachment would count as linked
        // by this very profile and never be deleted.
        bindLink(m_w.m_deleteAttachmentProfile);
        m_w.ExecuteWrite(m_w.m_deleteAttachmentProfile, SecretParams);
        // The file goes once no other record links it.
        const qint64 attachNo = loadedValue(delta.fieldByName(AttachmentCols::AttachNo)).toLongLong();
        const QString linked = QStringLiteral(
            "select 1 from RDB$DATABASE where exists (select 1 from ATTACHMENTPROFILE where "
            "ATTACHMENT_LINKNO=:AttachNo and AGENCY_LINKNO=:AGENCY_LINKNO) or exists (select 1 from ATTACHMENTRESCARD "
            "where ATTACHMENT_LINKNO=:AttachNo) or exists (select 1 from ATTACHMENTINVOICE where "
            "ATTACHMENT_LINKNO=:AttachNo) or exists (select 1 from ATTACHMENTPAYMENT where ATTACHMENT_LINKNO=:AttachNo)");
        // A remaining link from another profile, a res card, an invoice or a payment keeps the
        // attachment; just this profile's link is gone then.
        if (!m_w.m_statements->rowExists(linked, {QStringLiteral("AttachNo")}, {attachNo}))
            m_w.m_statements->writeGeneric(delta, updateKind, target);
    } else {
        m_w.m_statements->writeGeneric(delta, updateKind, target);
    }
}
