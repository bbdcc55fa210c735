#include "features/suppliers/ui/tidewireimporter.h"

#include "client/tkscache.h"
#include "features/pnrimport/client/travelermatching.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/suppliers/client/airlinepages.h"
#include "features/suppliers/client/amadeuscruise.h"
#include "features/suppliers/client/packagexml.h"
#include "features/suppliers/client/supplierrowxml.h"
#include "features/suppliers/client/tidewirexml.h"
#include "features/suppliers/ui/tfmtidewire.h"
#include "features/suppliers/ui/tfmtidewirediff.h"
#include "features/rescards/client/supplierbookingtarget.h"
#include "features/suppliers/ui/tidewiredialogs.h"
#include "ui/messagepresenter.h"
#include "ui/messagepresenterconfirm.h"
#include "util/ksenvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TidewireImporter", text);
}

int showCompare(QWidget *parent, const QString &providerName, const TPnrRescard &booking,
                const TidewireInventoryFacts &facts)
{
    TfmTidewireDiff dialog(parent);
    dialog.SetProviderName(providerName);
    dialog.SetRescard(&booking);
    dialog.SetResData(facts);
    dialog.exec();
    return dialog.DiffAction();
}

std::optional<QString> promptForFile(QWidget *parent, const QString &folder)
{
    TfmTidewireFileImportPrompt prompt(parent);
    prompt.SetDirectory(folder);
    if (prompt.flConfNum->count() == 0)
        return QString();
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    return prompt.SelectedFile();
}

QString fileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

TidewireImporter::TidewireImporter(TKSCache &cache, SupplierBookingTarget &target)
    : m_cache(cache)
    , m_target(target)
{
    Compare = [this](const TPnrRescard &booking, const TidewireInventoryFacts &facts) {
        return showCompare(m_target.Window(), LP.Name, booking, facts);
    };
    ChooseFile = [this](const QString &folder) { return promptForFile(m_target.Window(), folder); };
}

bool TidewireImporter::Run(TidewireImportKind kind)
{
    switch (kind) {
    case TidewireImportKind::Generic:
        return ImportGenericTidewire();
    case TidewireImportKind::Insurance:
        return ImportGenericInsurance();
    case TidewireImportKind::OTAPackage:
        return ImportOTAPackage();
    case TidewireImportKind::AirlinePage:
        return ImportAirlinePage();
    case TidewireImportKind::NWAPage:
        return ImportNWAPage();
    case TidewireImportKind::CSA:
        return ImportCSABooking();
    case TidewireImportKind::Vax:
        return ImportVaxBooking();
    case TidewireImportKind::TravelGuard:
        return ImportTravelGuardBooking();
    case TidewireImportKind::Ezforex:
        return ImportEzforexBooking();
    case TidewireImportKind::QIXO:
        return ImportQIXOBooking();
    case TidewireImportKind::AmadeusCruise: {
        TAmadeusCruiseInt cruise;
        return ImportAmadeusCruise(cruise);
    }
    case TidewireImportKind::None:
        break;
    }
    return false;
}

bool TidewireImporter::promptMatch() const
{
    return m_cache.dmVelorSettings().PromptMatchTravelers();
}

QString TidewireImporter::genericXML(const QString &tag)
{
    if (!Session)
        return {};
    QString xml;
    Session->GetGenericXML(tag, xml);
    if (xml.isEmpty()) {
        // A frame of another origin hands its markup to the page through the page's events: read again for a
        // moment, as a booking shown just now may not have reached the page yet.
        QDeadlineTimer deadline(FrameWaitMs);
        while (!deadline.hasExpired() && Session && Session->TWXML().isEmpty()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
            if (Session)
                Session->GetGenericXML(tag, xml);
        }
        if (Session)
            xml = Session->TWXML();
    }
    return xml;
}

bool TidewireImporter::readBookingXml(TPnrRescard &booking, QString &xml, qint64 providerNo, bool insurance)
{
    MessagePresenterConfirm confirm(m_target.Window());
    return TidewireFuncs::ReadTidewireXml(booking, xml, m_target.IsRescard(), insurance, providerNo, 1,
                                          &m_cache.dmCity(), m_cache.dmNewRescardDefault().NewRescardDefaults(),
                                          &confirm);
}

bool TidewireImporter::matchTravelers(TPnrRescard &booking)
{
    if (!promptMatch())
        return true;
    TdmRescardClient *resData = m_target.ResData();
    if (!resData)
        return false;
    return PNRImportFuncs::MatchImportedTravelers(booking.Reservations, booking.Passengers, resData->cdsResPass());
}

int TidewireImporter::GetDiffAction(const TPnrRescard &booking)
{
    TdmRescardClient *resData = m_target.ResData();
    if (!ResLinkedToInv || !resData || booking.Reservations.isEmpty())
        return 1;
    TidewireInventoryFacts facts = TidewireImport::ReadInventoryFacts(*resData, ResLinkedToInv);
    facts.VendorCode = VendorCode;
    facts.GroupID = GroupID;
    facts.RateCode = RateCode;
    if (!TidewireImport::NeedsCompare(facts, booking))
        return 1;
    return Compare(booking, facts);
}

bool TidewireImporter::saveMatched(TPnrRescard &booking, bool DefResPass, bool FromResvn, bool withDiff)
{
    TdmRescardClient *resData = m_target.ResData();
    if (resData)
        resData->IsPNRImport = promptMatch();
    const int diffAction = m_target.IsRescard() || !withDiff ? 1 : GetDiffAction(booking);
    // A cancelled compare imports nothing: the reservation stays as it was.
    if (diffAction != 0)
        m_target.SavePNR(booking, DefResPass, diffAction, FromResvn);
    if (resData)
        resData->IsPNRImport = false;
    return diffAction != 0;
}

void TidewireImporter::showCount(const TPnrRescard &booking)
{
    const QString message = TidewireImport::ImportedCountMessage(int(booking.Reservations.count()));
    if (!message.isEmpty())
        MessagePresenter::instance().showInformation(m_target.Window(), message);
}

void TidewireImporter::notAvailable()
{
    MessagePresenter::instance().showInformation(m_target.Window(),
                                                 tr("Reservation details are not available for import."));
}

void TidewireImporter::finish()
{
    if (Finished)
        Finished();
}

bool TidewireImporter::ImportGenericTidewire()
{
    return importGeneric(false);
}

bool TidewireImporter::ImportGenericInsurance()
{
    return importGeneric(true);
}

bool TidewireImporter::importGeneric(bool insurance)
{
    if (LP.XMLImportInd == 1)
        return ImportFromXMLFolder();
    if (Session)
        Session->ClearLogFile();
    TPnrRescard booking;
    QString xml = genericXML();
    const qint64 providerNo = Session ? Session->CurrentProviderNo() : LP.ProviderNo;
    if (xml.isEmpty() || !readBookingXml(booking, xml, providerNo, insurance)) {
        if (insurance && Session)
            Session->SaveLogFile();
        notAvailable();
        return false;
    }
    if (!matchTravelers(booking))
        return false;
    if (!insurance && !m_target.IsRescard() && TidewireImport::IsVaxProvider(LP)) {
        try {
            if (TidewireImport::VaxBookingCancelled(booking))
                m_target.SetVAXCancelled(true);
        } catch (const std::exception &) {
            // The status test never stops an import.
        }
    }
    if (!saveMatched(booking, insurance, true, !insurance))
        return false;
    showCount(booking);
    finish();
    return true;
}

bool TidewireImporter::ImportFromXMLFolder()
{
    const QString folder = TKSEnvironment().GetTidewireGenXMLPath();
    if (folder.trimmed().isEmpty() || !QDir(folder).exists()) {
        MessagePresenter::instance().showInformation(
            m_target.Window(), tr("Tide Wire XML Path does not exist. No Reservations to import."));
        return false;
    }
    const std::optional<QString> chosen = ChooseFile(folder);
    if (!chosen)
        return false;
    const QString content = chosen->isEmpty() ? QString() : fileText(*chosen);
    if (content.isEmpty()) {
        notAvailable();
        return false;
    }
    TPnrRescard booking;
    bool parsed = false;
    if (TidewireImport::IsAmadeusCruiseFile(QFileInfo(*chosen).fileName())) {
        MessagePresenterConfirm confirm(m_target.Window());
        TAmadeusCruiseInt cruise(ProgramCruiseExchange(), &confirm);
        cruise.FromRescard = m_target.IsRescard();
        cruise.TidewireNo = LP.ProviderNo;
        parsed = cruise.ParseCruiseDetail(content, booking);
    } else {
        QString xml = content;
        parsed = readBookingXml(booking, xml, LP.ProviderNo, LP.TravelCat == TidewireImport::InsuranceCategory);
    }
    if (!parsed || !matchTravelers(booking)) {
        notAvailable();
        return false;
    }
    if (TdmRescardClient *resData = m_target.ResData())
        resData->RestoreResvnSavePointBeforeAddInsurance();
    if (!saveMatched(booking, false, false, true))
        return false;
    showCount(booking);
    QFile::remove(*chosen);
    if (FolderFinished)
        FolderFinished();
    return true;
}

bool TidewireImporter::savePageBooking(TPnrRescard &booking)
{
    m_target.SavePNR(booking, true, 1, true);
    finish();
    return true;
}

bool TidewireImporter::ImportOTAPackage()
{
    QString xml;
    if (Session)
        Session->GetOTAXMLandEscapeHTML(xml);
    TPnrRescard booking;
    if (xml.isEmpty() || !TidewireFuncs::ReadOTAPackageXml(booking, xml, m_target.IsRescard(), LP.ProviderNo)) {
        notAvailable();
        return false;
    }
    return savePageBooking(booking);
}

bool TidewireImporter::ImportAirlinePage()
{
    QString page;
    if (Session)
        Session->GetSource(page);
    TPnrRescard booking;
    if (page.isEmpty() || !TidewireFuncs::ReadSouthwestPage(booking, page, m_target.IsRescard(), LP.ProviderNo)) {
        notAvailable();
        return false;
    }
    return savePageBooking(booking);
}

bool TidewireImporter::ImportNWAPage()
{
    QString page;
    if (Session)
        Session->GetSource(page);
    TPnrRescard booking;
    if (page.isEmpty() || !TidewireFuncs::ReadNorthwestPage(booking, page, m_target.IsRescard(), LP.ProviderNo)) {
        notAvailable();
        return false;
    }
    return savePageBooking(booking);
}

bool TidewireImporter::ImportAmadeusCruise(TAmadeusCruiseInt &cruise)
{
    cruise.TidewireNo = LP.ProviderNo;
    const QString data = cruise.GetData();
    cruise.ClearData();
    TPnrRescard booking;
    if (data.isEmpty() || !cruise.ParseCruiseDetail(data, booking))
        return false;
    return savePageBooking(booking);
}

bool TidewireImporter::AmadeusCruiseNotify(TAmadeusCruiseInt &cruise, const QString &Text)
{
    try {
        cruise.TidewireNo = LP.ProviderNo;
        TPnrRescard booking;
        if (Text.isEmpty() || !cruise.ParseCruiseDetail(Text, booking))
            return false;
        if (!m_target.IsRescard())
            if (TdmRescardClient *resData = m_target.ResData())
                TidewireImport::ClearReservationProviders(*resData);
        return savePageBooking(booking);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(m_target.Window(), QString::fromUtf8(error.what()));
        return false;
    }
}

bool TidewireImporter::saveConverted(TPnrRescard &booking, bool converted, bool silentForRescard)
{
    if (!converted) {
        if (!(silentForRescard && m_target.IsRescard()))
            notAvailable();
        return false;
    }
    return savePageBooking(booking);
}

bool TidewireImporter::ImportCSABooking()
{
    TPnrRescard booking;
    const QString xml = genericXML();
    return saveConverted(booking,
                         !xml.isEmpty() && TidewireFuncs::ReadCSAXml(booking, xml, m_target.IsRescard(), LP.ProviderNo),
                         true);
}

bool TidewireImporter::ImportTravelGuardBooking()
{
    QString page;
    if (Session)
        Session->GetGenericXMLAllWindows(page);
    TPnrRescard booking;
    return saveConverted(booking, !page.isEmpty() && TidewireFuncs::ReadTGIPage(booking, page, m_target.IsRescard()),
                         true);
}

bool TidewireImporter::ImportEzforexBooking()
{
    TPnrRescard booking;
    const QString xml = genericXML();
    return saveConverted(booking,
                         !xml.isEmpty() && TidewireFuncs::ReadEzforexXml(booking, xml, m_target.IsRescard()), true);
}

bool TidewireImporter::ImportVaxBooking()
{
    TPnrRescard booking;
    const QString xml = genericXML();
    if (xml.isEmpty() || !TidewireFuncs::ReadVAXXml(booking, xml, false, LP.ProviderNo)) {
        notAvailable();
        return false;
    }
    if (TidewireImport::VaxBookingCancelled(booking))
        m_target.SetVAXCancelled(true);
    return savePageBooking(booking);
}

bool TidewireImporter::ImportQIXOBooking()
{
    // A QIXO booking belongs to a res card; a reservation has nothing to take it.
    if (!m_target.IsRescard())
        return false;
    TPnrRescard booking;
    const QString page = genericXML(QStringLiteral("QIXO"));
    return saveConverted(booking, !page.isEmpty() && TidewireFuncs::ReadQIXOXml(booking, page), true);
}
