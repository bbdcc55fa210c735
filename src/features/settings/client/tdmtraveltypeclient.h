#pragma once

#include "client/datasetkeyindex.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmlocaltraveltype.h"
#include "util/lookuplist.h"

#include <memory>

class TdmTravelCatDefaultsClient;

/**
 * The cached travel types of the agency the invoice editor, the settings
 * forms and the agency settings object read: loaded once (LoadTravelTypes)
 * with the travel categories and their default types, and answered from
 * memory. The look-ups never move the travel types' cursor, so a screen
 * editing them is not disturbed.
 */
class TdmTravelTypeClient : public TDMLocalTravelType, public TravelTypeSource
{
public:
    explicit TdmTravelTypeClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmTravelTypeClient() override;

    QString ClassName() const override { return QStringLiteral("TdmTravelTypeClient"); }

    /// The travel categories with the agency's default travel types; made on the first read.
    TdmTravelCatDefaultsClient &dmTravelCatDefaults();
    /// One entry per travel type: its number as text, object 1 when PRINTIND is 'Y', else 0. Empty until loaded.
    const LookupList &VaviRezezPrintInd() const { return m_printInd; }

    /**
     * Runs the travel type query, prepares and loads the category defaults,
     * rebuilds VaviRezezPrintInd and leaves the travel types on their first
     * row. A failed load leaves no travel types to answer from.
     */
    void LoadTravelTypes();
    /**
     * Clears `L` and adds the travel types of category `TravelCat` (name,
     * number). A category of 0 or more starts with an empty entry with 0;
     * below 0 lists every travel type without it.
     */
    void GetTravelTypePerCat(LookupList &L, qint64 TravelCat);
    /**
     * Clears `L` and adds each travel category once, by number: its trimmed
     * name, "Other" shown as "Miscellaneous".
     */
    void GetTravelCats(LookupList &L);
    void GetTravelCats(NumberedTextList &list) const override;
    /// True when some travel type's default submit-to is 'S' or 'C'.
    bool GetSubmitToDefExist();
    /// The first travel type of the category marked default; -1 and an empty name when none.
    void GetDefaultTravelTypeForCategory(qint64 TravelCatNo, qint64 &TravelTypeNo, QString &TravelType);
    /// "VaviRezez" for a default submit-to of 'C', "Supplier" for 'S', else (or for an unknown type) empty.
    QString GetDefaultSubmitToForTravelType(qint64 TravelTypeNo);
    /// The type's PRINTIND; empty for an unknown type.
    QString GetVaviRezezPrintForTravelType(qint64 TravelTypeNo);

private:
    /// The loaded travel types, or null before a successful load.
    DataSet *travelTypes();
    QVariant travelTypeValue(qint64 travelTypeNo, const QString &fieldName);
    void rebuildPrintInd();

    std::unique_ptr<TdmTravelCatDefaultsClient> m_catDefaults;
    LookupList m_printInd;
    DatasetKeyIndex m_typeRows;
};
