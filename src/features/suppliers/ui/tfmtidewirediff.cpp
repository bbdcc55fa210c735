/*
 * Shows what the reservation holds and the imported booking in two read-only columns, and hands
 * the agent's choice back as a number. The constructor builds the grid once, with empty value
 * boxes. SetRescard and SetResData just store their data, and showEvent fills both columns from
 * it, so they must run before the dialog is shown. The rescard is kept as a plain pointer and must
 * still exist at that time. A button click stores its action and accepts, while closing without a
 * choice goes through a confirmation question.
 */
#include "features/suppliers/ui/tfmtidewirediff.h"

#include "features/rescards/model/pnr/tpnrrescard.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/stringfuncs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CruiseProviderType = 3;

QString dateText(const QDate &date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

QString dateTimeText(const QDateTime &value)
{
    return value.isValid() ? QLocale().toString(value, QLocale::ShortFormat) : QString();
}

QLineEdit *readOnlyBox(QWidget *parent, const char *name)
{
    auto *box = Named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    return box;
}

// The caption is a line edit like the value boxes beside it; the tooltip base colour sets it
// apart. The palette is changed on a local copy and set back, since palette() returns a const
// reference.
QLineEdit *captionBox(QWidget *parent, const QString &caption)
{
    auto *box = new QLineEdit(caption, parent);
    box->setReadOnly(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    box->setPalette(palette);
    return box;
}

// The first match in list order wins, and nullptr means there is no cruise. The result points into
// reservation.Providers, so it holds only while that list is neither changed nor destroyed.
const TPnrProvider *firstCruiseProvider(const TPnrReservation &reservation)
{
    for (const TPnrProvider &provider : reservation.Providers)
        if (provider.ProviderType == CruiseProviderType)
            return &provider;
    return nullptr;
}

} // namespace

TfmTidewireDiff::TfmTidewireDiff(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmTidewireDiff"));
    setWindowTitle(tr("Tide Wire"));
    lMessage = Named(new QLabel(tr("The <ProvName> booking details will overwrite your original Inventory booking "
                                   "details upon importing into the Reservation. "),
                                this),
                     "lMessage");
    lMessage->setWordWrap(true);
    auto *question = new QLabel(tr("How would you like to proceed?"), this);

    auto *grid = new QGridLayout;
    edHeader1 = readOnlyBox(this, "edHeader1");
    edHeader1->setText(tr("Kestrovane Inventory Details"));
    edHeader2 = readOnlyBox(this, "edHeader2");
    edHeader2->setText(tr("Details"));
    grid->addWidget(edHeader1, 0, 1);
    grid->addWidget(edHeader2, 0, 2);
    int row = 1;
    // The left and right parameters are references to the member pointers, so each call also sets
    // the two fields passed to it. Row 0 holds the headers, so row starts at 1; the ten calls
    // below leave it at 11, where the itinerary lists go.
    auto addRow = [&](const QString &caption, QLineEdit *&left, const char *leftName, QLineEdit *&right,
                      const char *rightName) {
        left = readOnlyBox(this, leftName);
        right = readOnlyBox(this, rightName);
        grid->addWidget(captionBox(this, caption), row, 0);
        grid->addWidget(left, row, 1);
        grid->addWidget(right, row, 2);
        ++row;
    };
    addRow(tr("Vendor"), edVendor1, "edVendor1", edVendor2, "edVendor2");
    addRow(tr("Pricing"), edPricing1, "edPricing1", edPricing2, "edPricing2");
    addRow(tr("Group ID"), edGroupID1, "edGroupID1", edGroupID2, "edGroupID2");
    addRow(tr("Rate Code"), edRateCode1, "edRateCode1", edRateCode2, "edRateCode2");
    addRow(tr("Service Provider Name"), edProvider1, "edProvider1", edProvider2, "edProvider2");
    addRow(tr("Start Date - End Date"), edDate1, "edDate1", edDate2, "edDate2");
    addRow(tr("Category"), edCategory1, "edCategory1", edCategory2, "edCategory2");
    addRow(tr("Deck"), edDeck1, "edDeck1", edDeck2, "edDeck2");
    addRow(tr("Cabin"), edCabin1, "edCabin1", edCabin2, "edCabin2");
    addRow(tr("Description"), edDesc1, "edDesc1", edDesc2, "edDesc2");
    lbItin1 = Named(new QListWidget(this), "lbItin1");
    lbItin2 = Named(new QListWidget(this), "lbItin2");
    grid->addWidget(captionBox(this, tr("Itinerary")), row, 0, Qt::AlignTop);
    grid->addWidget(lbItin1, row, 1);
    grid->addWidget(lbItin2, row, 2);

    btnRetain = NamedButton(this, "btnRetain", tr("Complete Tide Wire Import and Retain Inventory Pulled"));
    btnRemove = NamedButton(this, "btnRemove", tr("Complete Tide Wire Import but Release Inventory"));
    btnRequery = NamedButton(this, "btnRequery", tr("Pull A Different Inventory Record"));
    // The numbers are what DiffAction() returns. 0 must stay free for "no choice yet", because
    // mayClose tests for it.
    connect(btnRetain, &QPushButton::clicked, this, [this] { choose(1); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { choose(2); });
    connect(btnRequery, &QPushButton::clicked, this, [this] { choose(3); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnRetain);
    buttons->addWidget(btnRemove);
    buttons->addWidget(btnRequery);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lMessage);
    layout->addWidget(question);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

// Works on the texts as they stand, so it is meant for one call per dialog. "Line A" turns
// "Details" into "Line A Details"; a further name would go in front of that, while the message
// would have no placeholder left to fill.
void TfmTidewireDiff::SetProviderName(const QString &name)
{
    edHeader2->setText(name + u' ' + edHeader2->text());
    QString message = lMessage->text();
    const qsizetype at = message.indexOf(u"<ProvName>");
    // 10 is the length of "<ProvName>". If a translation lacks the placeholder, indexOf gives -1
    // and the message stays as it is.
    if (at >= 0)
        message.replace(at, 10, name);
    lMessage->setText(message);
}

// Returns none, one or two lines. Trimming drops the joining space when the city or the time is
// missing: "Miami" with an invalid time gives "Depart Miami", and an empty city with an invalid
// time gives no line at all.
QStringList TfmTidewireDiff::ItineraryLines(const QString &startCity, const QDateTime &start, const QString &endCity,
                                            const QDateTime &end)
{
    QStringList lines;
    const QString depart = (startCity + u' ' + dateTimeText(start)).trimmed();
    if (!depart.isEmpty())
        lines << tr("Depart ") + depart;
    const QString arrive = (endCity + u' ' + dateTimeText(end)).trimmed();
    if (!arrive.isEmpty())
        lines << tr("Arrive ") + arrive;
    return lines;
}

// Runs at every show, so the columns follow the data stored last. Both fill methods clear their
// list first, otherwise a second show would add the legs again.
void TfmTidewireDiff::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    fillInventoryColumn();
    fillImportedColumn();
    btnRetain->setFocus();
}

void TfmTidewireDiff::fillInventoryColumn()
{
    edVendor1->setText(m_facts.VendorName);
    edPricing1->setText(StringFuncs::FormatCents(m_facts.TotalBase + m_facts.TotalTax));
    edGroupID1->setText(m_facts.GroupID);
    edRateCode1->setText(m_facts.RateCode);
    lbItin1->clear();
    // Without a cruise only the four booking boxes above are written; the provider, date,
    // category, deck, cabin and description boxes are left alone.
    if (!m_facts.CruiseProvider)
        return;
    const TidewireInventoryFacts::Cruise &cruise = *m_facts.CruiseProvider;
    edProvider1->setText(cruise.ServiceProviderName);
    // An invalid date becomes an empty text, so a missing start leaves " - " followed by the end
    // date, and two missing dates leave just " - ".
    edDate1->setText(dateText(cruise.StartDate) + QStringLiteral(" - ") + dateText(cruise.EndDate));
    edCategory1->setText(cruise.Category);
    edDeck1->setText(cruise.Deck);
    edCabin1->setText(cruise.Cabin);
    edDesc1->setText(cruise.Description);
    for (const TidewireInventoryFacts::Leg &leg : cruise.Itinerary)
        lbItin1->addItems(ItineraryLines(leg.StartCityName, leg.StartDateTime, leg.EndCityName, leg.EndDateTime));
}

void TfmTidewireDiff::fillImportedColumn()
{
    lbItin2->clear();
    // With no rescard, or one without reservations, the right column gets no values. Otherwise
    // only the first reservation is compared.
    if (!m_rescard || m_rescard->Reservations.isEmpty())
        return;
    const TPnrReservation &reservation = m_rescard->Reservations.at(0);
    edVendor2->setText(reservation.VendorName);
    edPricing2->setText(StringFuncs::FormatCents(reservation.TotalBase + reservation.TotalTax));
    edGroupID2->setText(reservation.GroupID);
    edRateCode2->setText(reservation.RateCode);
    const TPnrProvider *provider = firstCruiseProvider(reservation);
    if (!provider)
        return;
    edProvider2->setText(provider->ServiceProviderName);
    edDate2->setText(dateText(provider->StartDate) + QStringLiteral(" - ") + dateText(provider->EndDate));
    edCategory2->setText(provider->Category);
    edDeck2->setText(provider->Deck);
    edCabin2->setText(provider->CabinRoom);
    edDesc2->setText(provider->Description);
    for (const TPnrSegment &segment : provider->Segments)
        lbItin2->addItems(ItineraryLines(segment.StartCityName, segment.StartDateTime, segment.EndCityName,
                                         segment.EndDateTime));
}

void TfmTidewireDiff::choose(int action)
{
    // Stored before accept(), so that the opener finds the value once the dialog has closed.
    m_diffAction = action;
    accept();
}

bool TfmTidewireDiff::mayClose()
{
    // The test for an action comes first, so the question is skipped once a button has been
    // chosen.
    return m_diffAction != 0 || MessagePresenter::instance().askYesNo(this, tr("Cancel Tide Wire Import?"));
}

void TfmTidewireDiff::reject()
{
    // Answering No skips the base call and the dialog stays open. Answering Yes closes it with
    // DiffAction() still 0.
    if (mayClose())
        TfmKSBase::reject();
}
