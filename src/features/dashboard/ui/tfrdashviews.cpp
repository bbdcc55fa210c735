/*
 * Fills the left side of the Dashboard tab with a greeting, the date and the agency bulletin, and
 * keeps the inherited views tree hidden. The constructor builds the widgets and an idle timer;
 * FillViewsTree then refreshes the texts and has refreshBulletin read the settings row. The time
 * of the last display, m_lastBulletinUpdate, decides whether the bulletin is set again and whether
 * its label starts to blink. The saved-view operations all end in one helper that throws.
 */
#include "features/dashboard/ui/tfrdashviews.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/dashboard/client/tdmdashsettingsclient.h"
#include "features/query/model/querycolumns.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Milliseconds between two colour changes, so a full cycle of red and normal takes one second.
constexpr int DashBlinkInterval = 500;

// Being noreturn lets GetDeleteViewPrompt, which must yield a QString, end with this call and no
// return statement.
[[noreturn]] void refuseDashViewOperation(const char *text)
{
    throw Exception(QCoreApplication::translate("TfrDashViews", text));
}

} // namespace

// --- the bulletin browser and the label ----------------------------------------------------------

TDashBulletinBrowser::TDashBulletinBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("wbBulletin"));
    // With this off, a click on a link only emits anchorClicked, and the browser keeps its page.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

// QTextBrowser asks here for each image, style sheet or document the HTML names, so this override
// decides what gets loaded.
QVariant TDashBulletinBrowser::loadResource(int type, const QUrl &name)
{
    // Only what the text itself carries is shown: an image inlined as a data address.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return QTextBrowser::loadResource(type, name);
    // An empty variant tells the browser that the resource is unavailable, and nothing is read
    // from disk or network.
    return {};
}

void TDashClickLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    // Reported on the press, not the release, and for the left button only.
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

// --- the frame -------------------------------------------------------------------------------------

TfrDashViews::TfrDashViews(QWidget *parent) : TfrViews(parent)
{
    setObjectName(QStringLiteral("frDashViews"));
    buildDashControls();
}

TfrDashViews::~TfrDashViews() = default;

// Runs once, from the constructor. The frame's layout must already be a QVBoxLayout, because the
// three new parts are appended to it.
void TfrDashViews::buildDashControls()
{
    // The views tree stays on the frame, out of the way and disabled; the title above it goes.
    bgViews()->hide();
    tvViews()->setEnabled(false);
    tvViews()->hide();

    m_bgTabsDashboard = new QFrame(this);
    m_bgTabsDashboard->setObjectName(QStringLiteral("bgTabsDashboard"));
    m_lDashWelcome = new QLabel(tr("Welcome System Administrator"), m_bgTabsDashboard);
    m_lDashWelcome->setObjectName(QStringLiteral("lDashWelcome"));
    m_lDashWelcome->setAlignment(Qt::AlignCenter);
    QFont welcomeFont = m_lDashWelcome->font();
    welcomeFont.setBold(true);
    // A 10 point font becomes 12 point.
    welcomeFont.setPointSizeF(welcomeFont.pointSizeF() * 1.2);
    m_lDashWelcome->setFont(welcomeFont);
    m_lDashToday = new QLabel(tr("Today is "), m_bgTabsDashboard);
    m_lDashToday->setObjectName(QStringLiteral("lDashToday"));
    m_lDashToday->setAlignment(Qt::AlignCenter);
    m_lDashDate = new QLabel(tr("Date"), m_bgTabsDashboard);
    m_lDashDate->setObjectName(QStringLiteral("lDashDate"));
    m_lDashDate->setAlignment(Qt::AlignCenter);

    m_pDashBulleting = new QFrame(this);
    m_pDashBulleting->setObjectName(QStringLiteral("pDashBulleting"));
    m_lDashBulletin = new TDashClickLabel(tr("Agency Bulletin"), m_pDashBulleting);
    m_lDashBulletin->setObjectName(QStringLiteral("lDashBulletin"));
    m_lDashBulletin->setAlignment(Qt::AlignCenter);
    // A label doesn't paint its Window colour by itself; without this the red phase of the
    // blinking would show no background.
    m_lDashBulletin->setAutoFillBackground(true);
    m_lDashBulletin->setCursor(Qt::PointingHandCursor);

    m_wbBulletin = new TDashBulletinBrowser(this);

    auto *header = new QVBoxLayout(m_bgTabsDashboard);
    header->addWidget(m_lDashWelcome);
    header->addWidget(m_lDashToday);
    header->addWidget(m_lDashDate);
    auto *bulletinBar = new QHBoxLayout(m_pDashBulleting);
    bulletinBar->setContentsMargins(2, 2, 2, 2);
    bulletinBar->addWidget(m_lDashBulletin);
    auto *frameLayout = qobject_cast<QVBoxLayout *>(layout());
    frameLayout->addWidget(m_bgTabsDashboard);
    frameLayout->addWidget(m_pDashBulleting);
    frameLayout->addWidget(m_wbBulletin, 1);

    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setInterval(DashBlinkInterval);
    connect(m_blinkTimer, &QTimer::timeout, this, [this] {
        m_blinkLit = !m_blinkLit;
        // Each tick starts from the frame's own palette, so the unlit phase gets the normal
        // colours back without having to store them.
        QPalette look = palette();
        if (m_blinkLit) {
            look.setColor(QPalette::Window, QColor(Qt::red));
            look.setColor(QPalette::WindowText, QColor(Qt::white));
        }
        m_lDashBulletin->setPalette(look);
    });
    connect(m_lDashBulletin, &TDashClickLabel::clicked, this, &TfrDashViews::lDashBulletinClick);
}

QDateTime TfrDashViews::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

bool TfrDashViews::BulletinBlinking() const
{
    return m_blinkTimer->isActive();
}

void TfrDashViews::startBlinking()
{
    // Starting unlit makes the first timeout the red one: normal at 0 ms, red at 500 ms, normal
    // again at 1000 ms.
    m_blinkLit = false;
    m_blinkTimer->start();
}

void TfrDashViews::stopBlinking()
{
    m_blinkTimer->stop();
    m_blinkLit = false;
    // The timer may stop during a red phase, so the normal colours are put back here.
    m_lDashBulletin->setPalette(palette());
}

// Leaves m_lastBulletinUpdate alone, so after a click the label does not blink again for the life
// of this frame.
void TfrDashViews::lDashBulletinClick()
{
    stopBlinking();
}

void TfrDashViews::FillViewsTree()
{
    m_lDashWelcome->setText(tr("Welcome") + u' ' + (m_login ? m_login->UserName() : QString()));
    // The clock is read once for both labels, so weekday and date agree even around midnight.
    const QDate today = now().date();
    m_lDashToday->setText(tr("Today is") + u' ' + QLocale().dayName(today.dayOfWeek(), QLocale::LongFormat));
    m_lDashDate->setText(today.toString(StringFuncs::ShortDateFormat()));
    // Must come before refreshBulletin, which starts the blinking on a first display; the other
    // way round it would be stopped at once.
    stopBlinking();
    refreshBulletin();
}

void TfrDashViews::refreshBulletin()
{
    // Leaves before the time stamp is set, so the first display still happens once a connection is
    // there.
    if (!m_connection)
        return;
    auto settings = CreateClientDM<TdmDashSettingsClient>(m_connection);
    settings->PrepareQuery();
    settings->LoadDashSettings();
    DataSet &rows = settings->GetMainQueryDataset();
    // Only the first row counts; an empty result leaves haveRow false.
    rows.first();
    const bool haveRow = !rows.eof();
    const Field *modified = haveRow ? &rows.fieldByName(QueryTables::DashSettingsCols::ModifyDateTime) : nullptr;
    const bool firstDisplay = !m_lastBulletinUpdate.isValid();
    // After a display at 10:00, a row saved at 09:55 or exactly 10:00 changes nothing, while one
    // saved at 10:05 is shown. A missing row or a null time keeps the old bulletin on screen. The
    // first display skips this test and, without a row, shows an empty page.
    if (!firstDisplay && (!modified || modified->isNull() || modified->asDateTime() <= m_lastBulletinUpdate))
        return;
    // The bulletin is HTML the administrator wrote; it goes to the browser as it is, straight from memory.
    m_wbBulletin->setHtml(haveRow ? rows.fieldByName(QueryTables::DashSettingsCols::AgencyBulletin).asString() : QString());
    if (firstDisplay)
        startBlinking();
    // Holds the moment of display, not the row's ModifyDateTime. Setting it also ends the
    // first-display state, so later bulletins appear without blinking.
    m_lastBulletinUpdate = now();
}

// --- refused operations ------------------------------------------------------------------------------

void TfrDashViews::SaveViewAs()
{
    refuseDashViewOperation("Save Not Allowed with Dashboard");
}

void TfrDashViews::SaveViewFrom(QTreeWidgetItem *)
{
    refuseDashViewOperation("Replace Not Allowed with Dashboard");
}

// Throws before touching the title, so the caller's text stays as it was.
void TfrDashViews::RenameView(TManagerView &, QString &)
{
    refuseDashViewOperation("Rename Not Allowed with Dashboard");
}

void TfrDashViews::ChangeViewSortNo(QTreeWidgetItem *, qint64)
{
    refuseDashViewOperation("Changing Sort No Not Allowed with Dashboard");
}

void TfrDashViews::DeleteView(QTreeWidgetItem *)
{
    refuseDashViewOperation("Delete Tree Node Not Allowed with Dashboard");
}

QString TfrDashViews::GetDeleteViewPrompt() const
{
    refuseDashViewOperation("Delete Message Not Allowed with Dashboard");
}

void TfrDashViews::RunSelectedNode(bool)
{
    refuseDashViewOperation("Select and Run Not Allowed with Dashboard");
}
