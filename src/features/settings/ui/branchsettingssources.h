#pragma once

#include "util/countrycodetype.h"

#include <QString>

#include <functional>

class DataSet;
class QMenu;
class TDMAppServerClient;
class TKSCache;
class TdmReportHeaderFooterClient;

/// What the Branch Settings window and its pages read from the login.
struct BranchSettingsSources
{
    /// The connection the window's own branch module works on.
    TDMAppServerClient *connection = nullptr;
    TCountryCodeType edition = TCountryCodeType::Ver_US;
    /// The database is a synchronised copy: only the next numbers can be typed.
    bool syncCopy = false;
    /// The agency keeps amounts in several currencies: the invoice page shows its "Multi-Currency" group.
    bool multiCurrency = false;
    /// The PNR settings rows (CRS, SPECIALKEYS, FONTNAME, FONTSIZE), not owned; null: no special keys.
    DataSet *pnrSettings = nullptr;
    /// The workstation's GDS, as shown.
    QString workstationCRS;
    /// Where the PNR entry grid keeps its column layout; empty: it is not kept.
    QString pnrEntryGridKey;
    /// Where the remark grids keep their column layout; empty: it is not kept.
    QString remarksGridKey;
    /// The application's header/footer module, whose design files the header/footer pages write; may be null.
    TdmReportHeaderFooterClient *headerFooters = nullptr;
    /// The words of the city/state/zip caption.
    QString cityWord = QStringLiteral("City");
    QString stateWord = QStringLiteral("State");
    QString zipWord = QStringLiteral("Zip Code");
    /// Loads the application's branch list again after a save the opener is not told of.
    std::function<void()> reloadBranches;
    /// The main window's Windows menu, which lists the open branch windows; may be null.
    QMenu *windowsMenu = nullptr;

    /// The sources of the login behind `cache`.
    static BranchSettingsSources FromCache(TKSCache &cache, bool syncCopy);
};
