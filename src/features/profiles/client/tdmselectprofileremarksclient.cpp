/*
 * Fetches the remarks of an agent, a client and a list of vendors in one request and deals the
 * rows out to three datasets that the caller has opened. The request carries just the profile
 * numbers; the kind of document is tested here, row by row. RemarksFieldDefs takes its field list
 * from the server class and the copy loop walks the same list, so a field added there reaches both
 * the targets and the copying.
 */
#include "features/profiles/client/tdmselectprofileremarksclient.h"

#include "features/settings/client/tresinvsettings.h"
#include "data/dataset/fielddefs.h"
#include "features/profiles/server/tdmselectprofileremarksserver.h"
#include "features/settings/model/settingscolumns.h"

#include <QStringList>

namespace {

const QString ProfileLinkNo = SettingsTables::ItinInvRemarksCols::Profile_LinkNo;
const QString Remarks = QStringLiteral("REMARKS");
const QString AlwaysInclude = SettingsTables::ItinInvRemarksCols::AlwaysInclude;

/// Closes the main dataset when the walk ends, also after a failure.
class CloseAtEnd
{
public:
    explicit CloseAtEnd(DataSet &dataSet) : m_dataSet(dataSet) {}
    ~CloseAtEnd() { m_dataSet.close(); }
    CloseAtEnd(const CloseAtEnd &) = delete;
    CloseAtEnd &operator=(const CloseAtEnd &) = delete;

private:
    DataSet &m_dataSet;
};

/// The stored text up to, not including, its first NUL character.
QString textBeforeNul(const QString &text)
{
    // "AB", NUL, "CD" gives "AB"; a text that begins with NUL becomes empty, and one without NUL
    // comes back whole.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

} // namespace

std::unique_ptr<TdmBaseDataSnap> TdmSelectProfileRemarksClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectProfileRemarksServer>();
}

FieldDefs TdmSelectProfileRemarksClient::RemarksFieldDefs()
{
    FieldDefs defs;
    TdmSelectProfileRemarksServer::AddRemarkFields(defs);
    return defs;
}

void TdmSelectProfileRemarksClient::GetProfileRemarks(int SetupInd, qint64 AgentNo, qint64 ClientNo,
                                                      const QList<qint64> &VendorNo, TResInvSettings &InvSettings,
                                                      DataSet &AgentRemarks, DataSet &ClientRemarks,
                                                      DataSet &VendorRemarks)
{
    // The numbers travel as one comma-separated text: agent 5, client 9 and vendors 12 and 14 give
    // "5,9,12,14". A profile with two roles is listed twice.
    QStringList profileNos{QString::number(AgentNo), QString::number(ClientNo)};
    for (qint64 vendor : VendorNo)
        profileNos << QString::number(vendor);

    PrepareQuery();
    ParamByName(QStringLiteral("RemarksProfileNos")).setAsString(profileNos.join(u','));
    DataSet &rows = GetMainQueryDataset();
    // Has to stand before RunQuery, so that an exception thrown there also closes the rows.
    CloseAtEnd closeRows(rows);
    RunQuery();

    const FieldDefs copied = RemarksFieldDefs();
    for (rows.first(); !rows.eof(); rows.next()) {
        const Field &kind = rows.fieldByName(TdmSelectProfileRemarksServer::RemarksTypeField);
        if ((kind.isNull() ? 0 : kind.asLargeInt()) != SetupInd)
            continue;
        const qint64 profileNo = rows.fieldByName(ProfileLinkNo).asLargeInt();
        DataSet *target = nullptr;
        // Stays null for a vendor remark, which therefore goes to its dataset but not into
        // InvSettings.
        QStringList *lines = nullptr;
        // The agent test comes first: a profile that is agent and client counts as agent.
        if (profileNo == AgentNo) {
            target = &AgentRemarks;
            lines = &InvSettings.FAgentRemarks;
        } else if (profileNo == ClientNo) {
            target = &ClientRemarks;
            lines = &InvSettings.FClientRemarks;
        } else if (VendorNo.contains(profileNo)) {
            target = &VendorRemarks;
        } else {
            continue;
        }

        const QString text = textBeforeNul(rows.fieldByName(Remarks).asString());
        target->append();
        // Values are matched by name, so column order does not matter. REMARKS takes the shortened
        // text, the same one the settings lines receive below.
        for (int i = 0; i < copied.count(); ++i) {
            const QString &name = copied.at(i).name;
            if (name == Remarks)
                target->fieldByName(name).setAsString(text);
            else
                target->fieldByName(name).setValue(rows.fieldByName(name).value());
        }
        target->post();
        if (lines && rows.fieldByName(AlwaysInclude).asString() == QLatin1String("Y"))
            lines->append(text);
    }
}
