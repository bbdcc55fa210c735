#pragma once

#include "server/settingsdatasetserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency's travel types with the commission rates and amounts of inside
 * and outside agents. Read often and changed rarely: whole-list reads come
 * from the agency cache ("TravelTypeCDS"). Only modifications are written;
 * inserted and deleted rows of a delta are passed over.
 */
class TdmServerTravelType : public SettingsDatasetServer
{
public:
    TdmServerTravelType();

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    /// The record SELECT: the travel type of "RecNo" when given, else all, always of the session's agency.
    QString PrepareQuery() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerTravelTypeRemoteClass{{
    .serverModule = "TdmServerTravelType",
    .clientModule = "TDMLocalTravelType",
    .clientBase = "TDMLocalBaseUpdateDataset",
    .sharedSet = "TdmServerBaseUpdateDataset"}};
