#pragma once

#include "server/tdmbasedsupdateprovider.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The res card pick list of the session's agency: one res card by number
 * (LOOKUPVALUE, no other criterion applies), or the res cards matching the
 * given criteria, ordered by title. Texts match the start of the upper-cased
 * column (STARTING WITH on upper-cased values, so "%" and "_" are plain
 * characters); a res card matching the destination criterion through several
 * destinations is listed once. A user limited to own res cards sees those of
 * the allowed agents; with branch restriction, those of the allowed branches.
 * With INCDEST "Y" each row carries its destinations in the nested dataset
 * "qRescardDest". A login without the read right on res cards is refused
 * ("No permission to view res cards."). Every value is a bound parameter; the user's agent and
 * branch lists are bound as 64-bit numbers, an item that is no number refuses
 * the request.
 */
class TdmSelectRescardServer : public TdmBaseDSUpdateProvider
{
public:
    QString ClassName() const override { return QStringLiteral("TdmSelectRescardServer"); }

    /// The nested dataset of a row's destinations.
    static const QString DestinationsField;

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    /// The list writes nothing; a login without the res card rights is refused all the same.
    void BeforeApplyUpdates() override;
    void InternalDeleteRecord(qint64 recNo) override;

private:
    /// The FROM and WHERE part shared by the rows and their destinations.
    QString fromAndWhere();
    QString text(const QString &name);
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectRescardServerRemoteClass{{
    .serverModule = "TdmSelectRescardServer",
    .clientModule = "TdmSelectRescardClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
