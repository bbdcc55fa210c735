/*
 * Builds a one-row summary strip of four five-line label panels and an indicator panel, then lets
 * the Show methods fill the labels in place. Clickable labels carry a group name and a line number
 * as dynamic properties; the event filter reads them back and turns a mouse release into
 * ItemClicked, which the indicator buttons emit directly. ShowAssociatedProfiles also stores the
 * fallback address that ShowAddress uses, so it has to run first for that address to be current.
 * Arrange is not called from within the class: the owner calls it once texts, visibility or width
 * have changed.
 */
#include "features/profiles/ui/tfrtravelerheader.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/ui/travelerformparts.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using TravelerForm::Text;

namespace {

// The headerValue property marks the labels that SetValueColour recolours; captions carry false
// and keep their own colour.
QLabel *travelerHeaderLabel(QWidget *parent, bool value)
{
    auto *label = new QLabel(parent);
    label->setProperty("headerValue", value);
    return label;
}

} // namespace

TfrTravelerHeader::TfrTravelerHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnPreviewInfo"));
    setFixedHeight(90);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);

    pnlAddressHeader = new QWidget(this);
    pnlAddressHeader->setObjectName(QStringLiteral("pnlAddressHeader"));
    auto *addressColumn = new QVBoxLayout(pnlAddressHeader);
    addressColumn->setContentsMargins(0, 0, 0, 0);
    addressColumn->setSpacing(0);
    for (std::size_t i = 0; i < lbAddressLines.size(); ++i) {
        lbAddressLines[i] = travelerHeaderLabel(pnlAddressHeader, true);
        lbAddressLines[i]->setCursor(Qt::PointingHandCursor);
        addressColumn->addWidget(lbAddressLines[i]);
    }
    row->addWidget(pnlAddressHeader);

    pnlCommunications = addGroup("pnlCommunications", nullptr, lbCommLines);
    pnlPassDetails = addGroup("pnlPassDetails", &lbDetailTitles, lbDetailValues);
    pnlAP = addGroup("pnlAP", nullptr, lbAPLines);
    // This caption is created without travelerHeaderLabel, so it has no headerValue property and
    // is left out by SetValueColour. It takes column 0 of the first row, which addGroup leaves
    // empty when it gets no titles; the cast relies on addGroup installing a QGridLayout.
    lbAPTitle = new QLabel(Text("ASSOCIATEDPROFILES", "Associated Profiles") + QLatin1Char(':'), pnlAP);
    lbAPTitle->setCursor(Qt::PointingHandCursor);
    static_cast<QGridLayout *>(pnlAP->layout())->addWidget(lbAPTitle, 0, 0);
    // The stretch takes the spare width, which keeps the indicators at the far end of the row.
    row->addStretch(1);
    // This has to precede the addWidget below and the button connections at the end, since it
    // creates pnlIndicators, imgBirthday and imgExpired.
    buildIndicators();
    row->addWidget(pnlIndicators);

    // The order is shared with ShowDetails, whose values land beside these titles by index, and
    // with SetCaptions, which addresses entries 1 to 3 directly. Moving an entry means changing
    // all three.
    const QString detailTitles[] = {Text("SALUTATION", "Salutation") + QLatin1Char(':'),
                                    Text("RELATIONSHIPTOPROFILE", "Relationship to Profile") + QLatin1Char(':'),
                                    Text("DEPARTMENT", "Department") + QLatin1Char(':'),
                                    Text("PRIMARYTRAVELER", "Primary Traveler") + QLatin1Char(':'),
                                    Text("AGE", "Age") + QLatin1Char(':')};
    for (int i = 0; i < 5; ++i)
        lbDetailTitles[i]->setText(detailTitles[i]);

    // A detail's title and its value get the same group and line, so a click on either one reports
    // the same item.
    for (int i = 0; i < 5; ++i) {
        makeClickable(lbCommLines[i], QStringLiteral("comm"), i);
        makeClickable(lbAPLines[i], QStringLiteral("ap"), i);
        makeClickable(lbDetailValues[i], QStringLiteral("details"), i);
        makeClickable(lbDetailTitles[i], QStringLiteral("details"), i);
        makeClickable(lbAddressLines[i], QStringLiteral("address"), i);
    }
    makeClickable(lbAPTitle, QStringLiteral("aptitle"), 0);
    connect(imgExpired, &QToolButton::clicked, this, [this] { emit ItemClicked(QStringLiteral("expire"), 0); });
    connect(imgBirthday, &QToolButton::clicked, this, [this] { emit ItemClicked(QStringLiteral("birthday"), 0); });
}

// Builds a panel of five rows with the values in column 1 and, if `titles` is given, right-aligned
// captions in column 0. The panel is appended to the header's own layout, so that layout must
// already exist and the order of the calls sets the order on screen.
QWidget *TfrTravelerHeader::addGroup(const char *name, std::array<QLabel *, 5> *titles, std::array<QLabel *, 5> &values)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QString::fromLatin1(name));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < 5; ++i) {
        if (titles) {
            (*titles)[i] = travelerHeaderLabel(panel, false);
            (*titles)[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget((*titles)[i], i, 0);
        }
        values[i] = travelerHeaderLabel(panel, true);
        values[i]->setCursor(Qt::PointingHandCursor);
        grid->addWidget(values[i], i, 1);
    }
    layout()->addWidget(panel);
    return panel;
}

void TfrTravelerHeader::buildIndicators()
{
    pnlIndicators = new QWidget(this);
    pnlIndicators->setObjectName(QStringLiteral("pnlIndicators"));
    pnlIndicators->setFixedSize(25, 60);
    auto *indicators = new QVBoxLayout(pnlIndicators);
    indicators->setContentsMargins(0, 0, 0, 0);
    imgBirthday = new QToolButton(pnlIndicators);
    imgBirthday->setObjectName(QStringLiteral("imgBirthday"));
    imgBirthday->setText(QStringLiteral("B"));
    imgBirthday->setToolTip(Text("BIRTHDAYTHISMONTH", "Traveler has a birthday this month."));
    imgExpired = new QToolButton(pnlIndicators);
    imgExpired->setObjectName(QStringLiteral("imgExpired"));
    imgExpired->setText(QStringLiteral("!"));
    imgExpired->setToolTip(Text("EXPIREDDOCUMENTS",
                                "Traveler has an expired Credit Card, Loyalty Program Card and/or Passport."));
    indicators->addWidget(imgBirthday);
    indicators->addStretch();
    indicators->addWidget(imgExpired);
}

void TfrTravelerHeader::makeClickable(QLabel *label, const QString &group, int line)
{
    label->installEventFilter(this);
    label->setProperty("headerGroup", group);
    label->setProperty("headerLine", line);
}

bool TfrTravelerHeader::eventFilter(QObject *watched, QEvent *event)
{
    // Only labels passed through makeClickable have a valid headerGroup; other events go on to the
    // base class. The button is not examined, so a release of any mouse button counts, and the
    // event is consumed.
    if (event->type() == QEvent::MouseButtonRelease && watched->property("headerGroup").isValid()) {
        emit ItemClicked(watched->property("headerGroup").toString(), watched->property("headerLine").toInt());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrTravelerHeader::ShowDetails(const std::array<QString, 5> &values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        lbDetailValues[i]->setText(values[i]);
}

void TfrTravelerHeader::ShowCommunications(DataSet &comms)
{
    // All lines are emptied first, so an inactive data set or one with fewer than five rows leaves
    // no text from an earlier traveler.
    for (QLabel *line : lbCommLines)
        line->clear();
    if (!comms.isActive())
        return;
    const int count = std::min(5, comms.recordCount());
    for (int row = 0; row < count; ++row) {
        const auto value = [&comms, row](const char *column) {
            return comms.valueAt(row, comms.fieldByName(QString::fromLatin1(column)));
        };
        QString description = value("DESCRIPTION").toString();
        // Without a description the label falls back on the type, and for type 5 on the subtype.
        // Type 3 gives kinds[2], "E-mail"; type 5 with subtype 3 gives media[2], "LinkedIn". A
        // null counts as 0, which matches neither branch, so the line then starts with the colon.
        if (description.isEmpty()) {
            const QVariant type = value("COMMTYPE_LINKNO");
            const QVariant subType = value("SOCMEDSUBTYPE_LINKNO");
            static const char *const kinds[] = {"FAX", "Phone", "E-mail", "Web Site"};
            static const char *const media[] = {"Facebook", "Twitter", "LinkedIn", "Google+"};
            const int t = type.isNull() ? 0 : type.toInt();
            const int s = subType.isNull() ? 0 : subType.toInt();
            if (t >= 1 && t <= 4)
                description = QString::fromLatin1(kinds[t - 1]);
            else if (t == 5 && s >= 1 && s <= 4)
                description = QString::fromLatin1(media[s - 1]);
        }
        lbCommLines[row]->setText(description + QLatin1Char(':') + value("COMMVALUE").toString());
    }
}

void TfrTravelerHeader::ShowAssociatedProfiles(DataSet *rows, qint64 profileNo,
                                               const MailingLabelFuncs::TAddressItem &profileAddress)
{
    for (QLabel *line : lbAPLines)
        line->clear();
    // The passed address is the default until a row below matches; without rows the stored address
    // is emptied, so none is carried over from an earlier call.
    m_profileAddress = rows ? profileAddress : MailingLabelFuncs::TAddressItem();
    const int count = rows ? std::min(5, rows->recordCount()) : 0;
    for (int row = 0; row < count; ++row) {
        // A column the data set lacks reads as empty text instead of failing.
        const auto value = [rows, row](const char *column) {
            const Field *field = rows->findField(QString::fromLatin1(column));
            return field ? rows->valueAt(row, *field).toString() : QString();
        };
        lbAPLines[row]->setText(value("NAME"));
        if (value("PROFILENO").toLongLong() != profileNo)
            continue;
        // Starting from an empty item keeps parts of the default address from mixing with the
        // matching row's, for example an old second line under a new first one.
        m_profileAddress = MailingLabelFuncs::TAddressItem();
        m_profileAddress.Address1 = value("ADDRESS1");
        m_profileAddress.Address2 = value("ADDRESS2");
        m_profileAddress.City = value("CITY");
        m_profileAddress.State = value("STATE");
        m_profileAddress.Zip = value("ZIP");
        m_profileAddress.Country = value("COUNTRY");
    }
}

void TfrTravelerHeader::ShowAddress(const MailingLabelFuncs::TAddressItem *own, const QString &title,
                                    const QString &first, const QString &middle, const QString &last)
{
    // A null `own` selects the address stored by the last ShowAssociatedProfiles call.
    const std::array<QString, 5> lines = MailingLabelFuncs::FillAddressLabels(
        QString(), QString(), title, first, middle, last, QString(), own ? own : &m_profileAddress);
    bool shown = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lbAddressLines[i]->setText(lines[i]);
        shown = shown || (i > 0 && !lines[i].trimmed().isEmpty());
    }
    pnlAddressHeader->setVisible(shown);
}

void TfrTravelerHeader::ShowBirthday(bool shown)
{
    imgBirthday->setVisible(shown);
    updateIndicators();
}

void TfrTravelerHeader::ShowExpired(bool shown)
{
    imgExpired->setVisible(shown);
    updateIndicators();
}

void TfrTravelerHeader::updateIndicators()
{
    // isHidden reads each button's own hidden state. isVisible would also be false while the panel
    // or the window is not shown, and the panel could then never come back.
    pnlIndicators->setVisible(!imgBirthday->isHidden() || !imgExpired->isHidden());
}

// The indexes follow the order of the titles set in the constructor: 1 is the relationship, 2 the
// department, 3 the primary flag. The department's title and value are hidden together so that
// neither is left alone in its row.
void TfrTravelerHeader::SetCaptions(const QString &primary, const QString &relationship, bool department)
{
    lbDetailTitles[3]->setText(primary + QLatin1Char(':'));
    lbDetailTitles[2]->setVisible(department);
    lbDetailValues[2]->setVisible(department);
    lbDetailTitles[1]->setText(relationship + QLatin1Char(':'));
}

void TfrTravelerHeader::SetValueColour(const QColor &colour)
{
    // The search goes through nested panels as well. A label without the headerValue property
    // yields an invalid variant, which reads as false and is skipped.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (!label->property("headerValue").toBool())
            continue;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
}

void TfrTravelerHeader::Arrange()
{
    // An earlier Arrange fixed the panel's width, so both limits are lifted before its layout is
    // measured. A hidden panel counts as 0 and takes no room.
    const auto natural = [](QWidget *panel) {
        if (panel->isHidden())
            return 0;
        panel->setMinimumWidth(0);
        panel->setMaximumWidth(QWIDGETSIZE_MAX);
        return panel->layout()->sizeHint().width() + 3;
    };
    QWidget *const panels[4] = {pnlCommunications, pnlPassDetails, pnlAP, pnlAddressHeader};
    int widths[4];
    for (int i = 0; i < 4; ++i)
        widths[i] = natural(panels[i]);
    // Activating the parent's layout applies pending geometry first, so that width() below is the
    // current one.
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->activate();
    const QMargins margins = layout()->contentsMargins();
    // What is left for the four panels after the margins, the indicators if shown, and four gaps.
    // If nothing is left, the loop below is skipped and the natural widths stand.
    const int room = width() - margins.left() - margins.right()
                     - (pnlIndicators->isHidden() ? 0 : pnlIndicators->width()) - 4 * layout()->spacing();
    // The widest gives up a pixel at a time until all fit; on equal widths in the order of the panels.
    while (room > 0 && widths[0] + widths[1] + widths[2] + widths[3] > room) {
        // With widths 120, 200, 80 and 100 and a room of 460, the second panel alone shrinks by 40
        // to 160 and the others keep their width. Only once it reached 120 would the first begin
        // to share the loss.
        int at = 0;
        for (int i = 1; i < 4; ++i)
            if (widths[i] > widths[at])
                at = i;
        if (widths[at] == 0)
            break;
        --widths[at];
    }
    for (int i = 0; i < 4; ++i)
        if (!panels[i]->isHidden())
            panels[i]->setFixedWidth(widths[i]);
}
