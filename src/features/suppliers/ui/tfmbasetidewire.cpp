#include "features/suppliers/ui/tfmbasetidewire.h"

#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/model/settingscolumns.h"
#include "features/suppliers/client/tidewireprofilereader.h"
#include "features/suppliers/client/tidewiresectionposts.h"
#include "features/suppliers/ui/tfrtidewroptions.h"
#include "features/suppliers/ui/tfrtidewrtripres.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QCheckBox>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

/// Every card line of `nodes` and below, ticked or not.
template<class Visit>
void forEachTickedCard(QList<TidewireSelectionNode> &nodes, const Visit &visit)
{
    for (TidewireSelectionNode &node : nodes) {
        if (node.Checked && node.Card)
            visit(*node.Card);
        forEachTickedCard(node.Children, visit);
    }
}

} // namespace

TfmBaseTidewire::TfmBaseTidewire(TKSCache &cache, std::unique_ptr<TidewirePostBuilder> posts, QWidget *parent)
    : TfmKSBase(parent)
    , m_cache(cache)
    , m_posts(posts ? std::move(posts) : std::make_unique<TidewirePostBuilder>(cache))
{
    setObjectName(QStringLiteral("fmBaseTidewire"));
    setWindowTitle(tr("Tide Wire"));
    auto *layout = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    new QVBoxLayout(Panel1);
    layout->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    SavePosttoFile1 = PopupMenu1->addAction(tr("Save Post to File"));
    SavePosttoFile1->setObjectName(QStringLiteral("SavePosttoFile1"));
    SavePosttoFile1->setCheckable(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });

    m_posts->BeforeSecurePost = [this] { revealTickedCards(); };
    // Without a logged-in user nothing says the cards may be listed.
    MaskCardNumbers = !cache.IsAvailable(TKSCache::Item::MyLogin) || cache.MyLoginUser().MaskCreditCardNos();
}

TfmBaseTidewire::~TfmBaseTidewire()
{
    m_posts->BeforeSecurePost = {};
}

void TfmBaseTidewire::ShowSelectionFrame(QWidget *page, bool SendItinerary)
{
    if (!m_frPassengers) {
        m_frPassengers = new TfrTidewrOptions(page);
        if (page) {
            if (!page->layout())
                new QVBoxLayout(page);
            page->layout()->addWidget(m_frPassengers);
        }
        m_frPassengers->DoOnCreateFrame();
    }
    LoadSelectionTrees(SendItinerary);
}

QList<TidewireSelectionNode> TfmBaseTidewire::branchNodes() const
{
    TdmSelectBranchClient &branches = m_cache.dmSelectBranch();
    DataSet &rows = branches.GetMainQueryDataset();
    if (!rows.isActive())
        branches.LoadBranches();
    if (!rows.isActive())
        return {};
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(SettingsTables::BranchCols::BranchNo).asLargeInt() == BranchNo) {
            const QString phone = rows.fieldByName(SettingsTables::BranchCols::Phone).asString();
            const QString fax = rows.fieldByName(SettingsTables::BranchCols::Fax).asString();
            rows.first();
            return TidewireSummary::BranchNodes(phone, fax);
        }
    }
    rows.first();
    return {};
}

TidewireSelectionTrees TfmBaseTidewire::branchAndRescardTrees(bool SendItinerary) const
{
    TidewireSelectionTrees trees;
    trees.Branch = branchNodes();
    trees.Rescard = TidewireSummary::RescardNodes(Group, Region, ResStartDate, ResEndDate);
    trees.Reservation = TidewireProfileTrees::PromotionNodes(PromoID);
    if (SendItinerary)
        trees.Reservation.append(TidewireProfileTrees::ItineraryNodes(ResDataReservations));
    return trees;
}

void TfmBaseTidewire::LoadSelectionTrees(bool SendItinerary)
{
    TidewireSelectionTrees trees = branchAndRescardTrees(SendItinerary);
    const bool maskCards = MaskCardNumbers;
    if (m_posts->ProfileNo > 0) {
        TidewireProfileRows profile =
            TidewireProfileReader::Load(*m_cache.dmFactory()->dmDBConnection(), m_posts->ProfileNo);
        if (ProfileType.isEmpty())
            ProfileType = profile.ProfileType;
        profile.ProfileType = ProfileType;
        trees.Profile = TidewireProfileTrees::ProfileTree(profile, BillToAddr, ShipToAddr, maskCards);
        int primary = 0;
        const QList<TidewireResPassenger> passengers =
            TidewireProfileTrees::ReservationPassengers(qRescardPassenger, ResvtnPassList, primary);
        trees.Passengers = TidewireProfileTrees::TravelerTree(profile, passengers, SendItinerary, primary, maskCards);
    }
    m_frPassengers->SetTrees(trees);
    // In "Send Itinerary" mode only what the reservations are may change.
    for (QWidget *fixed : std::initializer_list<QWidget *>{m_frPassengers->ckSelectAll, m_frPassengers->ckSelectProf,
                                                           m_frPassengers->ckSelectPass, m_frPassengers->ckSelectBranch,
                                                           m_frPassengers->tvProfile, m_frPassengers->tvPassengers,
                                                           m_frPassengers->tvBranch})
        fixed->setEnabled(!SendItinerary);
}

namespace {

QList<TidewireRow> rowsKeepingPlace(DataSet &rows)
{
    QList<TidewireRow> result;
    if (!rows.isActive() || rows.isEmpty())
        return result;
    const int at = rows.recNo();
    for (rows.first(); !rows.eof(); rows.next())
        result.append(TidewireProfileReader::CurrentRow(rows));
    rows.setRecNo(at);
    return result;
}

} // namespace

void TfmBaseTidewire::SetResData(TdmRescardClient &ResData)
{
    qRescardPassenger = rowsKeepingPlace(ResData.cdsResPass());
    ResDataReservations = rowsKeepingPlace(ResData.cdsResvtn());
}

void TfmBaseTidewire::SetTWBooked(bool Value)
{
    m_twBooked = Value;
    if (SetCallerBooking)
        SetCallerBooking(Value);
}

void TfmBaseTidewire::revealTickedCards()
{
    if (!m_frPassengers)
        return;
    TidewireSelectionTrees trees = m_frPassengers->Trees();
    TDMAppServerClient &connection = *m_cache.dmFactory()->dmDBConnection();
    bool revealed = false;
    const auto reveal = [&](TidewireRequests::CCInfo &card) {
        if (card.CCNo <= 0 || !card.CCNum.isEmpty())
            return;
        TidewireProfileTrees::RevealCardNumber(
            card, TidewireProfileReader::FullCardNumber(connection, m_posts->ProfileNo, card));
        m_posts->AddSecureValue(card.CCNum);
        revealed = true;
    };
    forEachTickedCard(trees.Profile, reveal);
    forEachTickedCard(trees.Passengers, reveal);
    if (revealed)
        m_frPassengers->SetTrees(trees);
}

void TfmBaseTidewire::PreparePosts()
{
    TidewirePostBuilder &posts = *m_posts;
    posts.HasSelection = m_frPassengers != nullptr;
    posts.CheckedRescard.clear();
    posts.CheckedReservation.clear();
    if (m_frPassengers) {
        posts.CheckedRescard = TidewireSummary::CheckedNodes(m_frPassengers->Trees().Rescard);
        posts.CheckedReservation = TidewireSummary::CheckedNodes(m_frPassengers->Trees().Reservation);
    }
    posts.SavePostToFile = SavePosttoFile1->isChecked();
    if (auto *sections = dynamic_cast<TidewireSectionPostBuilder *>(&posts)) {
        sections->Trees = m_frPassengers ? &m_frPassengers->Trees() : nullptr;
        if (m_cache.IsAvailable(TKSCache::Item::MyLogin))
            sections->DefAgentProfileNo = m_cache.MyLogin().DefAgentProfile_LinkNo();
        sections->Trip.reset();
        if (frTripRes) {
            TidewireTripValues trip;
            trip.TravelCat = frTripRes->TravelCat();
            trip.ConfirmationNo = frTripRes->ConfirmationNo();
            trip.RecordLocNo = frTripRes->RecordLocNo();
            trip.Vendor = frTripRes->cbVendor->currentText();
            trip.Destination = frTripRes->eDestination->text();
            trip.TripCostCents = frTripRes->TripCostCents();
            trip.AirlineCode = frTripRes->cbCode->currentText();
            trip.AirlineName = frTripRes->cbAirline->currentText();
            trip.CarRental = frTripRes->cbCar->currentText();
            trip.DepartDate = frTripRes->dpDepartDate->Date();
            trip.ReturnDate = frTripRes->dpReturnDate->Date();
            trip.DepositDate = frTripRes->dpDeposit->Date();
            trip.FinalPaymentDate = frTripRes->dpFinalPymnt->Date();
            sections->Trip = trip;
        }
    }
}

bool TfmBaseTidewire::BuildPosts(QString &LogonPost, QString &ProfilePost, const QString &ResNo)
{
    PreparePosts();
    TidewirePostBuilder &posts = *m_posts;
    const qsizetype told = posts.Messages().size();
    bool built = false;
    try {
        built = posts.BuildPosts(LogonPost, ProfilePost, ResNo);
    } catch (const std::exception &error) {
        showNewMessages(told);
        MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
        return false;
    }
    showNewMessages(told);
    return built;
}

void TfmBaseTidewire::LogPost(const QString &URL, const QString &Post)
{
    m_posts->SavePostToFile = SavePosttoFile1->isChecked();
    const qsizetype told = m_posts->Messages().size();
    m_posts->LogPost(URL, Post);
    showNewMessages(told);
}

void TfmBaseTidewire::showNewMessages(qsizetype from)
{
    const QStringList &messages = m_posts->Messages();
    for (qsizetype i = from; i < messages.size(); ++i)
        MessagePresenter::instance().showError(this, messages.at(i));
}

QList<TidewireSummaryLine> TfmBaseTidewire::BuildSelectionSummary(bool &FullCardShown) const
{
    if (!m_frPassengers)
        return {};
    if (!frTripRes)
        return TidewireSummary::BuildSelectionSummary(m_frPassengers->Trees(), FullCardShown);
    TidewireTripSummary trip;
    trip.Vendor = frTripRes->cbVendor->currentText();
    trip.Destination = frTripRes->eDestination->text();
    trip.TripCost = frTripRes->eTripCost->text();
    trip.TripCostCents = frTripRes->TripCostCents();
    trip.Airline = frTripRes->cbAirline->currentText();
    trip.CarRental = frTripRes->cbCar->currentText();
    trip.DepartDate = frTripRes->dpDepartDate->text();
    trip.ReturnDate = frTripRes->dpReturnDate->text();
    trip.DepositDate = frTripRes->dpDeposit->text();
    trip.FinalPaymentDate = frTripRes->dpFinalPymnt->text();
    return TidewireSummary::BuildSelectionSummary(m_frPassengers->Trees(), FullCardShown, &trip);
}

QByteArray TfmBaseTidewire::PostData(const QString &Post)
{
    QByteArray data(Post.size() + 1, '\0');
    for (qsizetype i = 0; i < Post.size(); ++i)
        data[i] = char(Post.at(i).unicode() & 0xFF);
    return data;
}

QString TfmBaseTidewire::PostHeaders()
{
    return QStringLiteral("Content-Type: application/x-www-form-urlencoded") + QLatin1Char('\n')
        + QLatin1Char('\r') + QChar(u'\0');
}

bool TfmBaseTidewire::PostToBrowser(const QString &Post, const QString &WaitMessage)
{
    Q_UNUSED(Post);
    Q_UNUSED(WaitMessage);
    return false;
}

bool TfmBaseTidewire::WaitForBrowser(const QString &WaitMessage)
{
    Q_UNUSED(WaitMessage);
    return false;
}
