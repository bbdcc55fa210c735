#pragma once

#include "features/reference/client/lookupproviderclient.h"

class LookupList;

/// The airline meals with their codes, loaded once (LoadAirMeals).
class TdmAirMealsClient : public LookupProviderClient
{
public:
    explicit TdmAirMealsClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmAirMealsClient() override;

    QString ClassName() const override { return QStringLiteral("TdmAirMealsClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    void LoadAirMeals();
    /**
     * Clears both lists, then adds every row's meal name to `Meals` and its
     * code to `Codes`, each with the row's AIRMEALNO, leaving out empty texts.
     */
    void PopulateAirMeals(LookupList &Meals, LookupList &Codes);
    /// Appends a meal row with a temporary key and answers the key.
    qint64 InsertAirMeal();
};
