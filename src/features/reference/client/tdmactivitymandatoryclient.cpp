/*
 * Keeps one rule set per activity kind in step with the stored rows. Loading empties every set and
 * refills it from the rows; saving writes one set into its row, sends the change and loads again.
 * The sets are made once in the constructor and only changed in place, so a reference from
 * GetActMandatory stays valid across loads for the life of the module.
 */
#include "features/reference/client/tdmactivitymandatoryclient.h"

#include "data/dataset/field.h"
#include "features/reference/client/savechanges.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmactivitymandatoryserver.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace ActMandatoryCols = ReferenceTables::ActMandatoryCols;

TdmActivityMandatoryClient::TdmActivityMandatoryClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::ActMandatory)
{
    // The position in the array is the activity kind, which is what lets the other methods index
    // by kind directly.
    for (std::size_t i = 0; i < m_rules.size(); ++i)
        m_rules[i] = std::make_unique<TActMandatoryField>(TManActType(int(i)));
}

TdmActivityMandatoryClient::~TdmActivityMandatoryClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmActivityMandatoryClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmActivityMandatoryServer>();
}

TActMandatoryField &TdmActivityMandatoryClient::GetActMandatory(TManActType aManActType)
{
    // at() checks the range, so a kind outside the three throws instead of reading past the array.
    return *m_rules.at(std::size_t(aManActType));
}

void TdmActivityMandatoryClient::LoadActivityMandatory()
{
    Load();
    DataSet &rows = GetMainQueryDataset();
    // A kind whose row is gone reads empty after a reload.
    for (const auto &rules : m_rules)
        rules->Reset();
    if (!rows.isActive())
        return;
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 type = rows.fieldByName(ActMandatoryCols::ACTTYPE_LINKNO).asLargeInt();
        // Checked on the signed 64-bit value, before the cast to an index could hide a negative
        // number. With three sets, 2 is the last type accepted; 3 stops the load, leaving the sets
        // of rows not yet read empty.
        if (type < 0 || type >= qint64(m_rules.size())) {
            throw Exception(u'"' + QString::number(type) + u'"'
                            + QCoreApplication::translate("TdmActivityMandatoryClient",
                                                          " is an invalid activity type."));
        }
        // If two rows carry the same kind, the later one wins.
        TActMandatoryField &rules = *m_rules[std::size_t(type)];
        rules.Reset();
        rules.ReminderType = rows.fieldByName(ActMandatoryCols::REMINDERTYPE).asString();
        rules.Subject = rows.fieldByName(ActMandatoryCols::SUBJECT).asString();
        rules.Remarks = rows.fieldByName(ActMandatoryCols::REMARKS).asString();
        rules.Alarm = rows.fieldByName(ActMandatoryCols::ALARM).asString();
    }
    // The loop leaves the cursor behind the last row; this puts it back on a real one.
    rows.first();
}

void TdmActivityMandatoryClient::SaveActMandatory(const TActMandatoryField &rules)
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        LoadActivityMandatory();
    const qint64 kind = qint64(rules.ActType_LinkNo());
    // Locating moves the cursor to the kind's row, so edit() and the writes below apply to that
    // row.
    if (rows.locate(ActMandatoryCols::ACTTYPE_LINKNO, {kind})) {
        rows.edit();
    } else {
        // The kind is the row's key: no temporary key stands in for it.
        rows.append();
        rows.fieldByName(ActMandatoryCols::ACTTYPE_LINKNO).setAsLargeInt(kind);
    }
    rows.fieldByName(ActMandatoryCols::REMINDERTYPE).setAsString(rules.ReminderType);
    rows.fieldByName(ActMandatoryCols::SUBJECT).setAsString(rules.Subject);
    rows.fieldByName(ActMandatoryCols::REMARKS).setAsString(rules.Remarks);
    rows.fieldByName(ActMandatoryCols::ALARM).setAsString(rules.Alarm);
    rows.post();
    try {
        RunDSMethod(QStringLiteral("TdmActivityMandatoryClient.SaveActMandatory"), [this] { ApplyProviderUpdates(); },
                    Repeat::Never);
    } catch (const std::exception &error) {
        // The edit was already posted to the local rows; it is undone before throwing, so that a
        // later save does not send it along.
        rows.cancelUpdates();
        throw SaveChangesFailure(error);
    }
    // Loading again replaces the local rows with what the server stored and refills the sets that
    // editors already hold.
    PrepareQuery();
    LoadActivityMandatory();
}
