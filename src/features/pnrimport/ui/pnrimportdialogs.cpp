/*
 * Puts the questions of a PNR import to the user through modal dialogs and hands the answers back
 * through return values and reference parameters. The free function bundles connection, login and
 * a new-vendor callback; the class keeps that bundle and passes it to each vendor query it opens.
 * Every dialog lives on the stack for one call, so its answers are read before the method returns.
 */
#include "features/pnrimport/ui/pnrimportdialogs.h"

#include "features/pnrimport/client/pnrnewvendor.h"
#include "features/pnrimport/client/pnrvendormatcher.h"
#include "features/pnrimport/ui/tfmpnrtraveler.h"
#include "features/pnrimport/ui/tfmpnrvendor.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "platform/exception.h"

#include <QApplication>
#include <QLineEdit>

PnrVendorQuerySources MakeVendorQuerySources(TDMAppServerClient *connection, const TLoginSecurity *login)
{
    PnrVendorQuerySources sources;
    sources.connection = connection;
    sources.login = login;
    // The callback holds `connection` as a raw pointer, so the connection must outlive the
    // returned sources.
    sources.createVendor = [connection](QWidget *parent, TVendorInfo &info, bool fromTW) {
        NewVendorProfileEditor *editor = NewVendorProfileEditor::Instance();
        if (!editor)
            throw Exception(QCoreApplication::translate("PnrImportDialogs", "The profile windows are not installed."));
        // Each save (Ok and Apply) reads the saved vendor back into the booking's vendor information.
        const auto saved = [connection, &info](qint64 profileNo) {
            // `info` is captured by reference and must stay alive as long as the editor can report
            // a save. Without a connection it is left unchanged here.
            if (connection)
                PnrNewVendor::UpdateVendorInfoFromProfile(*connection, profileNo, info);
        };
        return editor->CreateVendorProfile(parent, PnrNewVendor::PrefillOf(info, fromTW), saved);
    };
    return sources;
}

PnrImportDialogs::PnrImportDialogs(PnrVendorQuerySources sources, QWidget *parent)
    : m_sources(std::move(sources)), m_parent(parent)
{
}

QWidget *PnrImportDialogs::parent() const
{
    // The QPointer turns null when its widget is destroyed, so a deleted parent also falls back to
    // the active window.
    return m_parent ? m_parent.data() : QApplication::activeWindow();
}

bool PnrImportDialogs::ShowVendorQuery(TVendorInfo &info, const VendorQuery &query)
{
    TfmPNRVendorQuery dialog(m_sources, parent());
    TfrPNRVendorQuery *frame = dialog.QueryFrame();
    frame->SetVendorInfo(&info, query.multipleFound, query.fromSupplierConnection);
    if (!query.listKey.isEmpty()) {
        // Provider number 0 counts as a provider: 0 with key "A1" queries by TW vendor code, -1
        // with "A1" by interface ID.
        if (query.listProviderNo >= 0)
            frame->RunQueryByTWVendorCode(query.listProviderNo, query.listKey);
        else
            frame->RunQueryByInterfaceID(query.listKey);
        frame->btnUseVendor->setEnabled(true);
    }
    if (!query.message.isEmpty())
        frame->SetMessage(query.message);
    return dialog.exec() == QDialog::Accepted;
}

bool PnrImportDialogs::ShowVendorNotFound(const TVendorInfo &info, bool fromSupplierConnection)
{
    TfmPNRVendor dialog(parent());
    dialog.SetFromTW(fromSupplierConnection);
    dialog.eName->setText(info.VendorName);
    dialog.eIntID->setText(info.VendorID);
    dialog.edTravelCat->setText(PnrVendorMatcher::TravelCategoryOfResType(info.ResType));
    return dialog.exec() == QDialog::Accepted;
}

PnrImportPickers::TravelerChoice PnrImportDialogs::ShowTravelerMatch(const TPnrPassengerList &candidates,
                                                                     TPnrPassenger &traveler, int &scrollPosition)
{
    TfmPNRTraveler dialog(candidates, traveler, scrollPosition, parent());
    TravelerChoice choice;
    choice.accepted = dialog.exec() == QDialog::Accepted;
    if (!choice.accepted)
        return choice;
    // Reached only on acceptance; a cancelled dialog leaves the caller's scroll position as it
    // was.
    scrollPosition = dialog.CurrentIndex();
    choice.isNew = dialog.New();
    choice.remember = dialog.Save();
    return choice;
}
