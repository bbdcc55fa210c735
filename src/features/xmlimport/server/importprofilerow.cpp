/*
 * Decides what happens to an imported profile and writes its main row. SaveProfile is the path:
 * SelectProfile chooses between insert, update and no import, a Prepare method fills the
 * statement, and the sender's profile number may then be kept as a more-field row. The outcome
 * travels in ProfileReadState: FflgImport, FpiProfile and the PROFILENO entry of FlstLinkNos,
 * which holds either the stored key or ExistsMarker when the profile was turned down or failed.
 * The remaining methods map branches and banks to keys, and find or create the profiles that
 * others link to, such as agents and vendors.
 */
#include "features/xmlimport/server/importprofilerow.h"

#include "data/updatekind.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/xmlimport/server/importcommaddress.h"
#include "features/xmlimport/server/importstatement.h"
#include "features/xmlimport/server/importtables.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmupdates.h"
#include "features/xmlimport/server/tdmxml.h"
#include "features/xmlimport/server/xmlimportroutines.h"
#include "platform/exception.h"
#include "server/recordstamps.h"

using XmlImport::ElementValues;
using XmlImport::ProfileReadState;
using ImportTables::sqlName;
namespace Cols = ProfilesTables::ProfileCols;

// Handed to RecordStamps as the user for profile rows written by the import.
const QString ImportProfileRow::ImportUser = QStringLiteral("IMPORTXML");

namespace {

// The same name is used in two lists with different meanings: in FlstElementParent it is the
// number the document gives, in FlstLinkNos the key in the table.
const QString ProfileNoKey = QStringLiteral("PROFILENO");

/// Profile values the document never writes: keys and stamps are the import's own.
bool isImportOwned(const QString &name)
{
    // The document's values are bound after the key and the stamps, so without this filter a
    // MODIFYBY in the file would replace the import's own.
    return name == u"PROFILENO" || name == u"MODIFYDATETIME" || name == u"CREATIONDATE" || name == u"CREATEBY"
           || name == u"MODIFYBY" || name == u"AGENCY_LINKNO";
}

/// Values a database without the edition's columns does not take from the document.
bool isEditionOnly(const QString &name)
{
    return name == u"KS_NOTES" || name == u"VENDORID" || name == u"REFERREDBY" || name == u"SERVICEPROVIDERONLY"
           || name == u"AGENCYREMARKS" || name == u"WEBID" || name == u"WEBPASSWORD";
}

/// The primary e-mail among communication records.
QString primaryEmail(const QList<ElementValues> &records)
{
    // The first record with both marks decides. Later ones are not looked at, even when its
    // COMMVALUE is empty.
    for (const ElementValues &record : records) {
        if (record.value(QStringLiteral("ISPRIMARY")) == u"Y" && record.value(QStringLiteral("COMMTYPENO")) == u"3")
            return record.value(QStringLiteral("COMMVALUE"));
    }
    return {};
}

// Builds the two-part key that FindProfileNo takes apart again: "77" and "12" give "77=12". If
// either half is missing the result is empty, which FindProfileNo treats as no match, so half a
// key is not searched.
QString joined(const QString &first, const QString &second)
{
    return first.isEmpty() || second.isEmpty() ? QString() : first + u'=' + second;
}

} // namespace

// FlstElementList is left alone here; SaveProfile empties it itself when SelectProfile turns the
// profile down.
void ImportProfileRow::clearValues(ProfileReadState &state)
{
    state.FlstElementParent.clear();
    state.FlstElementChild.clear();
}

// Searches profiles of type A only. A blank name trims to an empty key and finds nothing.
QString ImportProfileRow::agentByName(const QString &name)
{
    return FindProfileNo(TMatchProfile::mpName, name.trimmed(), true, QStringLiteral("A"));
}

// Builds the search key in the form FindProfileNo expects for the configured rule. The primary
// e-mail rule has no case of its own and is served by the default.
QString ImportProfileRow::matchKey(const ElementValues &values, const QList<ElementValues> &records)
{
    const TXmlImportSettings &settings = m_run.ImportSettings();
    switch (settings.MatchProfile) {
    case TMatchProfile::mpProfileNo:
        return values.value(ProfileNoKey);
    case TMatchProfile::mpInterfaceId:
        return values.value(QStringLiteral("INTERFACEID"));
    case TMatchProfile::mpIdPrimaryAgent: {
        // A configured agent takes precedence; the document's AGENTNAME is looked up only when
        // none is set.
        const QString agent =
            !settings.AgentNo.isEmpty() ? settings.AgentNo : agentByName(values.value(QStringLiteral("AGENTNAME")));
        return joined(values.value(QStringLiteral("INTERFACEID")), agent);
    }
    case TMatchProfile::mpWebIdPw:
        return joined(values.value(QStringLiteral("WEBID")), values.value(QStringLiteral("WEBPASSWORD")));
    default:
        return primaryEmail(records);
    }
}

// Sets the import flag, the action and, where known, the profile key. There are four outcomes:
// refused by the run, insert, update of a found row, or skipped because no row was found. The
// first and the last leave ExistsMarker in place of a key.
void ImportProfileRow::SelectProfile(ProfileReadState &state)
{
    state.FflgImport = false;
    state.FpiProfile = XmlImport::TProfileImport::piInsert;
    const ElementValues &values = state.FlstElementParent;
    if (!m_run.AcceptsProfile(values.value(ProfileNoKey), values.value(QStringLiteral("PROFILETYPE_LINKCODE")))) {
        state.FlstLinkNos.set(ProfileNoKey, XmlImport::ExistsMarker);
        return;
    }
    state.FflgImport = true;
    const TXmlImportSettings &settings = m_run.ImportSettings();
    // Under any other import option no search is made, and the profile stays an insert.
    if (settings.ImportOption != TImportOption::ioUpdate)
        return;
    // The search is not limited to a profile type, so a match of another type counts as well.
    const QString found = FindProfileNo(settings.MatchProfile, matchKey(values, state.FlstElementList), false, {});
    if (!found.isEmpty()) {
        state.FpiProfile = XmlImport::TProfileImport::piUpdate;
        state.FlstLinkNos.set(ProfileNoKey, found);
    } else if (settings.UpdateNotFoundOption == TUpdateNotFoundOption::unfSkip) {
        state.FflgImport = false;
        state.FlstLinkNos.set(ProfileNoKey, XmlImport::ExistsMarker);
    }
}

// The one place where a match rule becomes a query. Unless `withType` is set, `profileType` is
// dropped and the search runs with an empty type.
QString ImportProfileRow::FindProfileNo(TMatchProfile rule, const QString &key, bool withType,
                                        const QString &profileType)
{
    // A document that lacks the matching value must not be searched for with an empty one.
    if (key.isEmpty())
        return {};
    const QString type = withType ? profileType : QString();
    using Match = TdmXml::ProfileMatch;
    switch (rule) {
    case TMatchProfile::mpProfileNo:
        return m_xml.FindProfile(Match::ProfileNo, key, type);
    case TMatchProfile::mpInterfaceId:
        return m_xml.FindProfile(Match::InterfaceId, key, type);
    case TMatchProfile::mpIdPrimaryAgent:
        // The key arrives as joined() built it: "77=12" is split into interface id 77 and agent
        // 12.
        return m_xml.FindProfileByAgent(XmlImport::TextBefore(key, QStringLiteral("=")),
                                        XmlImport::TextAfter(key, QStringLiteral("=")), type);
    case TMatchProfile::mpWebIdPw:
        return m_xml.FindProfileByWebLogin(XmlImport::TextBefore(key, QStringLiteral("=")),
                                           XmlImport::TextAfter(key, QStringLiteral("=")), type);
    case TMatchProfile::mpPrimaryEmail:
        return m_xml.FindProfileByPrimaryEmail(key, type);
    default:
        return m_xml.FindProfile(Match::Name, key, type);
    }
}

// Selects, writes and logs one profile. Failures do not leave this method as exceptions; callers
// see them in FflgProfileError, FflgImport and the marker in FlstLinkNos.
void ImportProfileRow::SaveProfile(ProfileReadState &state)
{
    SelectProfile(state);
    if (!state.FflgImport) {
        clearValues(state);
        state.FlstElementList.clear();
        return;
    }
    state.ProfAction = {};
    // Copied now because the failure path clears the values before it logs this number.
    const QString documentNo = state.FlstElementParent.value(ProfileNoKey);
    m_run.BeginProfile(state.FlstElementParent.value(QStringLiteral("PROFILETYPE_LINKCODE")));
    // A lambda rather than a fixed text because the table number is read when the line is logged:
    // after an insert it is the new key, after a failure the marker.
    const auto numbersLine = [&] {
        return QStringLiteral("  ProfileNo:  XML = %1, Table = %2")
            .arg(documentNo, state.FlstLinkNos.value(ProfileNoKey));
    };
    try {
        if (state.FpiProfile == XmlImport::TProfileImport::piInsert) {
            PrepareProfileInsert(state);
            m_inserts.qProfile()->execute();
        } else if (m_run.ImportSettings().UpdateOption == TUpdateOption::uoUpdateGen) {
            PrepareProfileUpdate(state);
            m_updates.qProfile()->execute();
        }
        m_run.Log(numbersLine());
        // Has to come before clearValues, since it reads the document's PROFILENO from the pairs.
        // It is inside the try, so a failure here counts as a profile error too.
        saveProfileNumberField(state);
        clearValues(state);
    } catch (const std::exception &error) {
        clearValues(state);
        // An insert may already have put its new key here before failing; the marker replaces it
        // so that the key is not taken for a stored profile.
        state.FlstLinkNos.set(ProfileNoKey, XmlImport::ExistsMarker);
        state.FflgProfileError = true;
        state.FflgImport = false;
        m_run.CountProfileError();
        m_run.RunMessage() = messageOf(error);
        m_run.Log(numbersLine());
        m_run.Log(QStringLiteral("Error encountered with Profile (%1)").arg(messageOf(error)));
    }
}

// Binds the change stamps the table has columns for; names are upper-cased to match the
// statement's column list. The creation date is copied from the bound ModifyDateTime, so it has to
// follow the loop.
void ImportProfileRow::bindStamps(ImportStatement &statement, bool newRow)
{
    const RecordStamps stamps(ImportUser);
    for (const RecordStamps::Written &stamp :
         stamps.values(ProfilesTables::Profile, newRow ? UpdateKind::Insert : UpdateKind::Modify)) {
        const QString column = stamp.column.toUpper();
        if (statement.columns().contains(column))
            statement.bindValue(column, stamp.value);
    }
    // The profile is created the moment it is first stamped as changed.
    if (newRow)
        statement.bindValue(sqlName(Cols::CreationDate), statement.boundValue(sqlName(Cols::ModifyDateTime)));
}

// Inserts pass false for `keepStored`, updates true. With branch 4 mapped both bind 4; with none
// mapped an insert binds null, while an update leaves the value bound from the stored row.
void ImportProfileRow::bindBranch(ImportStatement &statement, const ElementValues &branch, bool keepStored)
{
    const QString column = sqlName(Cols::Branch_LinkNo);
    if (!statement.columns().contains(column))
        return;
    const QString branchNo = MapBranch(branch);
    // A branch the document does not map leaves the stored one; only a new profile stays without.
    if (!branchNo.isEmpty() || !keepStored)
        statement.bindValue(column, branchNo.isEmpty() ? QVariant() : QVariant(branchNo));
}

// Runs after the defaults or the stored values are bound, so a value in the document replaces
// them. Empty values are skipped, which means an empty element does not blank a stored column.
void ImportProfileRow::bindDocumentValues(ImportStatement &statement, const ProfileReadState &state, bool update)
{
    const bool edition = m_run.KspDatabase();
    const TXmlImportSettings &settings = m_run.ImportSettings();
    for (const auto &[name, value] : state.FlstElementParent.pairs()) {
        if (value.isEmpty() || isImportOwned(name) || (!edition && isEditionOnly(name)))
            continue;
        // An update keeps the stored type and interface id, whatever the document says.
        if (update && (name == u"PROFILETYPE_LINKCODE" || name == u"INTERFACEID"))
            continue;
        if (name == u"NAMEUPPER") {
            statement.bindText(name, value.toUpper());
        } else if (name == u"AGENTNAME") {
            // Under a constant mapping the configured agent, if there is one, was bound by the
            // caller, and the document's name must not displace it.
            if (settings.MapAgent == TMapOption::moConstant)
                continue;
            const QString agent = agentByName(value);
            // An agent name that finds no profile leaves whatever agent was bound before.
            if (!agent.isEmpty())
                statement.bindValue(sqlName(Cols::PrimaryAgent_LinkNo), agent);
        } else if (name == u"KS_NOTES" || name == u"AGENCYREMARKS") {
            // These notes arrive as Base64 over UTF-8 bytes. Text that cannot be decoded is passed
            // over, so an update keeps the stored note.
            if (const auto decoded = XmlImport::DecodeBase64(value); decoded && statement.columns().contains(name))
                statement.bindValue(name, QString::fromUtf8(decoded->toLatin1()));
        } else if (statement.columns().contains(name)) {
            statement.bindText(name, value);
        }
    }
}

// The order of the steps is the precedence: key and stamps, then defaults, then the document's
// values, and last the balance, which the document may not set.
void ImportProfileRow::PrepareProfileInsert(ProfileReadState &state)
{
    const TXmlImportSettings &settings = m_run.ImportSettings();
    state.ProfAction.Action = XmlImport::TRecordAction::raInserted;
    m_inserts.ResetProfile();
    ImportStatement &insert = *m_inserts.qProfile();
    m_xml.GetFieldDefs(ProfilesTables::Profile);
    const qint64 key = m_xml.GetNextId(QStringLiteral("PROFILENO_GENERATOR"));
    state.ProfAction.ProfNo = key;
    insert.bindValue(sqlName(Cols::ProfileNo), key);
    // Published in the state so that rows written later can link to the new profile.
    state.FlstLinkNos.set(ProfileNoKey, QString::number(key));
    bindStamps(insert, true);
    // Table versions below 1.09.00 get zero in both rate columns; from 1.09.00 on they are not
    // bound here.
    if (!ImportStatementLayout::atLeast(m_inserts.TableVersion(), "1.09.00")) {
        insert.bindValue(sqlName(Cols::Rate1), 0);
        insert.bindValue(sqlName(Cols::OutsideRate), 0);
    }
    insert.bindValue(sqlName(Cols::UnappliedBalance), 0);
    if (!settings.AgentNo.isEmpty())
        insert.bindValue(sqlName(Cols::PrimaryAgent_LinkNo), settings.AgentNo);
    const QString type = state.FlstElementParent.value(QStringLiteral("PROFILETYPE_LINKCODE"));
    // A starting value only: a SERVICEPROVIDERONLY in the document replaces it in
    // bindDocumentValues.
    if (m_run.KspDatabase() && type == u"V")
        insert.bindValue(sqlName(Cols::ServiceProviderOnly), QStringLiteral("N"));
    bindBranch(insert, state.FlstElementChild, false);
    if (type == u"I") {
        insert.bindValue(sqlName(Cols::LastName), QString());
        insert.bindValue(sqlName(Cols::FirstName), QString());
    }
    bindDocumentValues(insert, state, false);
    // Bound a second time on purpose of order: an UNAPPLIEDBALANCE in the document has just passed
    // through bindDocumentValues, and a new profile starts at zero regardless.
    insert.bindValue(sqlName(Cols::UnappliedBalance), 0);
}

// Rebuilds the full row: the stored values first, then stamps, branch and configured agent, then
// the document's values on top. The key is the one SelectProfile found.
void ImportProfileRow::PrepareProfileUpdate(ProfileReadState &state)
{
    const TXmlImportSettings &settings = m_run.ImportSettings();
    state.ProfAction.Action = XmlImport::TRecordAction::raUpdated;
    m_updates.ResetProfile();
    ImportStatement &update = *m_updates.qProfile();
    m_xml.GetFieldDefs(ProfilesTables::Profile);
    const QString key = state.FlstLinkNos.value(ProfileNoKey);
    state.ProfAction.ProfNo = key.toLongLong();
    update.bindValue(sqlName(Cols::ProfileNo), key);
    const auto stored = m_xml.GetRow(ProfilesTables::Profile, Cols::ProfileNo, key);
    // The row can disappear between the search and this read. SaveProfile catches the exception
    // and records a profile error.
    if (!stored)
        throw Exception(QStringLiteral("Profile %1 is no longer stored.").arg(key));
    // Every column the document does not give keeps its stored value.
    for (const QString &column : update.columns()) {
        const QVariant value = stored->value(column);
        // Text is trimmed before it is bound again, so "Smith  " goes back as "Smith". Text that
        // is blank after trimming, and invalid values, are left unbound.
        const bool text = value.typeId() == QMetaType::QString;
        const QVariant kept = text ? QVariant(value.toString().trimmed()) : value;
        if (kept.isValid() && !(text && kept.toString().isEmpty()))
            update.bindValue(column, kept);
    }
    // Has to follow the loop, which would otherwise put the old stamps back over the new ones.
    bindStamps(update, false);
    bindBranch(update, state.FlstElementChild, true);
    if (!settings.AgentNo.isEmpty())
        update.bindValue(sqlName(Cols::PrimaryAgent_LinkNo), settings.AgentNo);
    bindDocumentValues(update, state, true);
}

// Looks the branch up by the one field the settings select. The configured branch serves as the
// constant and also as the fallback, so an empty result means that neither gave a number.
QString ImportProfileRow::MapBranch(const ElementValues &branch)
{
    const TXmlImportSettings &settings = m_run.ImportSettings();
    if (settings.MapBranch == TMapOption::moConstant)
        return settings.BranchNo;
    using Match = TdmXml::BranchMatch;
    QString found;
    switch (settings.MatchBranch) {
    case TMatchBranch::mbBranchNo:
        found = m_xml.FindBranch(Match::BranchNo, branch.value(QStringLiteral("BRANCHNO")));
        break;
    case TMatchBranch::mbBranchId:
        found = m_xml.FindBranch(Match::BranchId, branch.value(QStringLiteral("BRANCHID")));
        break;
    case TMatchBranch::mbBranchName:
        found = m_xml.FindBranch(Match::Name, branch.value(QStringLiteral("NAME")));
        break;
    }
    return found.isEmpty() ? settings.BranchNo : found;
}

// The configured bank stands in when the mapping is constant or the document names none. A number
// that is given but not found does not fall back to it, unlike in MapBranch.
QString ImportProfileRow::MapBank(const QString &bankNo)
{
    const TXmlImportSettings &settings = m_run.ImportSettings();
    if (settings.MapBank == TMapOption::moConstant || bankNo.isEmpty())
        return settings.BankNo;
    return m_xml.FindBank(bankNo);
}

// Finds an agent or vendor that a record refers to. Type A uses the agent settings, and any other
// type uses the vendor settings.
QString ImportProfileRow::FindLinkedProfile(const ElementValues &values, const QList<ElementValues> &records,
                                            const QString &profileType)
{
    const TXmlImportSettings &settings = m_run.ImportSettings();
    const bool agent = profileType == u"A";
    const TMapOption option = agent ? settings.MapAgent : settings.MapVendor;
    const QString constant = agent ? settings.AgentNo : settings.VendorNo;
    // A constant mapping without a configured number falls through to the search.
    if (option == TMapOption::moConstant && !constant.isEmpty())
        return constant;
    TMatchProfile rule = settings.MatchProfile;
    QString key;
    switch (rule) {
    case TMatchProfile::mpProfileNo:
        key = values.value(ProfileNoKey);
        break;
    case TMatchProfile::mpInterfaceId:
        key = values.value(QStringLiteral("INTERFACEID"));
        break;
    case TMatchProfile::mpWebIdPw:
        key = joined(values.value(QStringLiteral("WEBID")), values.value(QStringLiteral("WEBPASSWORD")));
        break;
    case TMatchProfile::mpPrimaryEmail:
        key = primaryEmail(records);
        break;
    default:
        break;
    }
    // The fallback depends on a missing key, not on a failed search. With the e-mail rule, no
    // primary e-mail and INTERFACEID 77, the search is by interface id 77; if that finds nothing,
    // the name is not tried. The interface id and agent rule has no case above and so starts here.
    if (key.isEmpty() && rule != TMatchProfile::mpProfileNo && rule != TMatchProfile::mpInterfaceId) {
        rule = TMatchProfile::mpInterfaceId;
        key = values.value(QStringLiteral("INTERFACEID"));
    }
    // The name is the last resort, and the profile number rule comes straight here when its number
    // is missing.
    if (key.isEmpty()) {
        rule = TMatchProfile::mpName;
        key = values.value(QStringLiteral("NAME"));
    }
    return FindProfileNo(rule, key, true, profileType);
}

// Creates a profile for a linked agent or vendor from the few values the reference carries, then
// adds its address and communication records. An empty result means that the profile row itself
// could not be written.
QString ImportProfileRow::InsertLinkedProfile(const ElementValues &values, const QList<ElementValues> &records,
                                              const QString &profileType)
{
    const TXmlImportSettings &settings = m_run.ImportSettings();
    QString profileNo;
    try {
        m_inserts.ResetProfile();
        ImportStatement &insert = *m_inserts.qProfile();
        m_xml.GetFieldDefs(ProfilesTables::Profile);
        const qint64 key = m_xml.GetNextId(QStringLiteral("PROFILENO_GENERATOR"));
        insert.bindValue(sqlName(Cols::ProfileNo), key);
        bindStamps(insert, true);
        if (!ImportStatementLayout::atLeast(m_inserts.TableVersion(), "1.09.00")) {
            insert.bindValue(sqlName(Cols::Rate1), 0);
            insert.bindValue(sqlName(Cols::OutsideRate), 0);
        }
        insert.bindValue(sqlName(Cols::UnappliedBalance), 0);
        insert.bindValue(sqlName(Cols::IsActive), QStringLiteral("Y"));
        if (!settings.AgentNo.isEmpty())
            insert.bindValue(sqlName(Cols::PrimaryAgent_LinkNo), settings.AgentNo);
        const QString branchColumn = sqlName(Cols::Branch_LinkNo);
        if (!settings.BranchNo.isEmpty() && insert.columns().contains(branchColumn))
            insert.bindValue(branchColumn, settings.BranchNo);
        if (m_run.KspDatabase()) {
            if (profileType == u"V")
                insert.bindValue(sqlName(Cols::ServiceProviderOnly), QStringLiteral("N"));
            // The web login is bound only for this kind of database, in line with isEditionOnly.
            insert.bindText(sqlName(Cols::WebId), values.value(QStringLiteral("WEBID")));
            insert.bindText(sqlName(Cols::WebPassword), values.value(QStringLiteral("WEBPASSWORD")));
        }
        insert.bindText(sqlName(Cols::Name), values.value(QStringLiteral("NAME")));
        insert.bindValue(sqlName(Cols::ProfileType_LinkCode), profileType);
        insert.bindText(sqlName(Cols::InterfaceID), values.value(QStringLiteral("INTERFACEID")));
        insert.execute();
        profileNo = QString::number(key);
    } catch (const std::exception &) {
        // The caller learns of the failure from the empty key alone; nothing is logged here.
        return {};
    }
    // From here on the profile row exists, and the calls are outside the try: an exception from
    // them goes to the caller instead of becoming an empty result.
    const QString addressNo = m_rows.InsertAddress(profileNo, ImportCommAddress::AddressOf(values));
    // The instance row ties the address to the profile and needs the address key, so it is left
    // out when no address was stored.
    if (!addressNo.isEmpty())
        m_rows.InsertAddrInstance(profileNo, QStringLiteral("1"), {}, addressNo);
    for (const ElementValues &record : records) {
        m_rows.InsertCommunication(profileNo, QStringLiteral("Y"), {}, record.value(QStringLiteral("DESCRIPTION")),
                                   record.value(QStringLiteral("COMMVALUE")), record.value(QStringLiteral("COMMTYPENO")));
    }
    return profileNo;
}

// Keeps the document's profile number in the configured more-field category, so that it stays
// readable beside the table's own key. InsertProfMoreField leaves that category alone, so the two
// do not write the same field.
void ImportProfileRow::saveProfileNumberField(const ProfileReadState &state)
{
    const TXmlImportSettings &settings = m_run.ImportSettings();
    if (!m_run.KspDatabase() || !settings.MapProfileNoToMoreField)
        return;
    using namespace ProfilesTables;
    const QString profileNo = state.FlstLinkNos.value(ProfileNoKey);
    const QString documentNo = state.FlstElementParent.value(ProfileNoKey);
    // One row per profile and category: a later run of the same profile updates it rather than adding another.
    const bool stored = !m_xml.FindProfMoreField(profileNo, settings.MoreFieldCatNo).isEmpty();
    // Both statements take the same three bindings below, so only the choice of statement and the
    // new row's key differ.
    ImportStatement &statement = stored ? *m_updates.qProfMoreField() : *m_inserts.qProfMoreField();
    statement.reset();
    if (!stored) {
        statement.bindValue(sqlName(ProfMoreFieldCols::ProfMoreFieldNo),
                            m_xml.GetNextId(QStringLiteral("PROFMOREFIELDNO_GEN")));
    }
    statement.bindValue(sqlName(ProfMoreFieldCols::MoreFieldCat_LinkNo), settings.MoreFieldCatNo);
    statement.bindValue(sqlName(ProfMoreFieldCols::Profile_LinkNo), profileNo);
    statement.bindText(sqlName(ProfMoreFieldCols::FieldValue), documentNo);
    statement.execute();
}
