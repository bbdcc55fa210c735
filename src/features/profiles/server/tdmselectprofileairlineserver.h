#pragma once

#include "server/tdmbasedsprovider.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The airline codes and names of the session's agency: the airline profiles
 * (the airline view, AIRLINENO above 0) tagged 1 and, unless "INCPROFILE"
 * is 'N', the agency's active vendor profiles tagged 2, as TAG, INTERFACEID,
 * NAME, PROFILENO, AIRLINENO in INTERFACEID order. "INTERFACEID", when
 * given, keeps only that code. Only profiles of kinds the login may read
 * are listed; a login that may read none is refused ("No permission to view
 * profiles."). Read-only.
 */
class TdmSelectProfileAirlineServer : public TdmBaseDSProvider
{
public:
    QString ClassName() const override { return QStringLiteral("TdmSelectProfileAirlineServer"); }

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectProfileAirlineServerRemoteClass{{
    .serverModule = "TdmSelectProfileAirlineServer",
    .clientModule = "TdmSelectProfileAirlineClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
