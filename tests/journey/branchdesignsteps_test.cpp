// The administrator designs a branch's invoice header from Utilities > Branch: in the Harbour Office's
// settings window she adds a text to the Report Header, writes its caption in the Text Designer with the
// branch's name taken from the merge-field menu, and saves the window; the branch's invoice header row keeps
// the caption. Later she adds the agency's logo to the Page Footer, which an older workstation designed with a
// frame, a grid, a list view and a progress bar, and sets each of them in its own designer. The agency's report
// page header, written in Reports Page Setup, heads the next report she prints.

#include "agentsday.h"
#include "designelements.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace journey;

namespace {

const QString DesignedBranch = QStringLiteral("Harbour Office");
// The caption as the Text Designer's merge-field menu writes the branch's name into it.
const QString HeaderCaption = QStringLiteral("Welcome to \u00ABBranch Name\u00BB");

// A design column of the branch's invoice header and footer, as the settings window stored it.
QByteArray storedInvoiceDesign(const QString &column)
{
    return value(QStringLiteral("select H.%1 from REPORTHEADERFOOTER H join BRANCH B on B.BRANCHNO = "
                                "H.BRANCH_LINKNO where B.NAME = :NAME and H.SETUPIND = 0 and H.APPTYPE_LINKNO = 2000")
                     .arg(column),
                 {{QStringLiteral("NAME"), DesignedBranch}})
        .toByteArray();
}

QByteArray storedInvoiceReportHeader()
{
    return storedInvoiceDesign(QStringLiteral("REPORTHEADER"));
}

// The Page Footer an older workstation saved in the text form: a frame, a grid, a list view and a progress bar
// side by side, 96 pixels per inch.
const char *const OlderFooterDesign =
    "object : TSDShape\n  Left = 10\n  Top = 10\n  Width = 100\n  Height = 40\n  ShapeType = 0\n"
    "  BrushColor = 16777215\n  BrushStyle = 0\n  PenColor = 0\n  PenStyle = 0\n  PenWidth = 1\n  IndexNo = 0\nend\n\n"
    "object : TSDGrid\n  Caption = Passengers\n  Left = 150\n  Top = 10\n  Width = 110\n  Height = 50\n  IndexNo = 1\nend\n\n"
    "object : TSDListView\n  Caption = Cards\n  Left = 300\n  Top = 10\n  Width = 110\n  Height = 50\n  IndexNo = 2\nend\n\n"
    "object : TSDProgressBar\n  Left = 450\n  Top = 10\n  Width = 150\n  Height = 20\n"
    "  ProgressName = 'PERPROFADDRESS'\n  IndexNo = 3\nend\n";

// The element of the designer whose box starts `left` pixels into the page.
QWidget *elementAt(const QWidget *designer, int left)
{
    for (QWidget *element : designedElements(designer))
        if (element->geometry().left() == left)
            return element;
    return nullptr;
}

// Opens an element's designer through its pop-up menu's "Properties" and lets `act` set it; false when the
// dialog did not come and go.
bool designElement(Day &day, QWidget *element, const QString &dialogName, std::function<void(QWidget *)> act)
{
    day.messages.attendNamed(dialogName);
    whenDialog(dialogName, [act, dialogName](QWidget *dialog) {
        act(dialog);
        screenshot(dialog, QStringLiteral("designer_") + dialogName);
        auto *ok = child<QPushButton>(dialog, QStringLiteral("btnOK"));
        click(ok ? ok : child<QPushButton>(dialog, QStringLiteral("btnOk")));
    });
    if (dialogName == QLatin1String("fmProgressDesigner")) {
        // A progress bar has no pop-up menu: a double-click opens its designer.
        QTest::mouseDClick(element, Qt::LeftButton, {}, element->rect().center());
    } else if (!chooseFromElementMenu(element, QStringLiteral("Properties"))) {
        return false;
    }
    return waitForGone(dialogName);
}

// The branch administration, the designed branch's settings window and its invoice "Header and Footer" page.
struct HeaderFooterPage
{
    QWidget *admin = nullptr;
    QWidget *window = nullptr;
    QWidget *page = nullptr;
};

// Opens Utilities > Branch, the designed branch and its Invoice Settings > Header and Footer, as a user does.
HeaderFooterPage openInvoiceHeaderFooter(Day &day)
{
    HeaderFooterPage opened;
    day.messages.attendNamed(QStringLiteral("fmBranchAdmin"));
    choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("Branch")});
    opened.admin = waitForShown(QStringLiteral("fmBranchAdmin"));
    if (!opened.admin)
        return opened;
    auto *list = child<QAbstractItemView>(opened.admin, QStringLiteral("gBranchList"));
    doubleClickRow(list, waitForRow(list, DesignedBranch));
    opened.window = waitForShown(QStringLiteral("fmBaseSettings"));
    if (!opened.window)
        return opened;
    day.messages.attend(opened.window);
    clickTreeNode(child<QTreeWidget>(opened.window, QStringLiteral("tvSetting")), QStringLiteral("Invoice Settings"),
                  QStringLiteral("Header and Footer"));
    opened.page = child<QWidget>(opened.window, QStringLiteral("frBaseHeaderFooter"));
    return opened;
}

} // namespace

TEST_F(Journey, a_branchs_invoice_report_header_keeps_a_text_with_a_merge_field_written_in_the_text_designer)
{
    Day day;
    const HeaderFooterPage opened = openInvoiceHeaderFooter(day);
    QWidget *admin = opened.admin;
    QWidget *window = opened.window;
    QWidget *page = opened.page;
    ASSERT_TRUE(page && page->isVisible()) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(page, QStringLiteral("pcHeaderFooter")), QStringLiteral("Report Header"));
    auto *designer = child<QWidget>(page, QStringLiteral("SectionDesigner3"));
    ASSERT_TRUE(designer && designer->isVisible());
    const qsizetype elementsBefore = designedElements(designer).size();
    click(child<QPushButton>(page, QStringLiteral("bAddText")));
    const QList<QWidget *> elements = designedElements(designer);
    ASSERT_EQ(elements.size(), elementsBefore + 1);
    QWidget *text = elements.last();
    QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());

    // The Text Designer: "Welcome to " typed, the branch's name from its merge-field menu, then OK.
    auto merged = std::make_shared<bool>(false);
    day.messages.attendNamed(QStringLiteral("fmTextDesigner"));
    whenDialog(QStringLiteral("fmTextDesigner"), [merged](QWidget *dialog) {
        auto *memo = child<QPlainTextEdit>(dialog, QStringLiteral("mmText"));
        typeInto(memo, QStringLiteral("Welcome to "));
        *merged = chooseFromButtonMenu(child<QToolButton>(dialog, QStringLiteral("btnMergeFields")),
                                       QStringLiteral("\u00ABBranch Name\u00BB"));
        screenshot(dialog, QStringLiteral("text_designer"));
        click(child<QPushButton>(dialog, QStringLiteral("btnOK")));
    });
    ASSERT_TRUE(chooseFromElementMenu(text, QStringLiteral("Properties")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmTextDesigner"))) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(*merged) << "the Text Designer offers the branch's name among its merge fields";
    screenshot(window, QStringLiteral("branch_settings_invoice_header"));

    click(child<QPushButton>(window, QStringLiteral("btnOK")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmBaseSettings"))) << day.messages.seen().join(u'\n').toStdString();
    const QByteArray design = storedInvoiceReportHeader();
    EXPECT_TRUE(design.contains(HeaderCaption.toUtf8())) << design.toHex().toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from REPORTHEADERFOOTER H join BRANCH B on B.BRANCHNO = "
                                   "H.BRANCH_LINKNO where B.NAME = :NAME and H.SETUPIND = 0"),
                    {{QStringLiteral("NAME"), DesignedBranch}})
                  .toInt(),
              1);
    click(child<QPushButton>(admin, QStringLiteral("btnOK")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmBranchAdmin")));
}

TEST_F(Journey, a_branchs_invoice_page_footer_takes_a_logo_and_sets_its_frame_grid_list_view_and_progress_bar_in_their_designers)
{
    execute(QStringLiteral("update REPORTHEADERFOOTER H set H.FOOTER = :DESIGN where H.SETUPIND = 0 and "
                           "H.APPTYPE_LINKNO = 2000 and H.BRANCH_LINKNO = (select B.BRANCHNO from BRANCH B where "
                           "B.NAME = :NAME)"),
            {{QStringLiteral("DESIGN"), QByteArray(OlderFooterDesign)}, {QStringLiteral("NAME"), DesignedBranch}});
    // The agency's logo, 60 x 30 pixels, in the administrator's own folder.
    const QString logoFile = QDir(qEnvironmentVariable("KV_JOURNEY_HOME")).filePath(QStringLiteral("agency-logo.png"));
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(QColor(0x10, 0x50, 0xA0));
    ASSERT_TRUE(logo.save(logoFile));
    QFile logoBytes(logoFile);
    ASSERT_TRUE(logoBytes.open(QIODevice::ReadOnly));
    const QByteArray logoPng = logoBytes.readAll();

    Day day;
    const HeaderFooterPage opened = openInvoiceHeaderFooter(day);
    QWidget *admin = opened.admin;
    QWidget *window = opened.window;
    QWidget *page = opened.page;
    ASSERT_TRUE(page && page->isVisible()) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(page, QStringLiteral("pcHeaderFooter")), QStringLiteral("Page Footer"));
    auto *designer = child<QWidget>(page, QStringLiteral("SectionDesigner2"));
    ASSERT_TRUE(designer && designer->isVisible());
    ASSERT_EQ(designedElements(designer).size(), 4) << day.messages.seen().join(u'\n').toStdString();

    // "Add Picture" opens the Picture Designer, where the logo is loaded from its file.
    auto loaded = std::make_shared<bool>(false);
    day.messages.attendNamed(QStringLiteral("fmBmpDesigner"));
    whenDialog(QStringLiteral("fmBmpDesigner"), [&day, loaded, logoFile](QWidget *dialog) {
        day.messages.attendNamed(QStringLiteral("dlgOpen"));
        whenDialog(QStringLiteral("dlgOpen"), [logoFile](QWidget *open) {
            auto *name = child<QLineEdit>(open, QStringLiteral("fileNameEdit"));
            typeInto(name, logoFile);
            QTest::keyClick(name, Qt::Key_Return);
        });
        click(child<QPushButton>(dialog, QStringLiteral("btnOpen")));
        *loaded = waitForGone(QStringLiteral("dlgOpen"));
        screenshot(dialog, QStringLiteral("picture_designer"));
        day.messages.attendNamed(QStringLiteral("fmBmpDesigner"));
        click(child<QPushButton>(dialog, QStringLiteral("btnOK")));
    });
    click(child<QPushButton>(page, QStringLiteral("btnAddBmpFile")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmBmpDesigner"))) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(*loaded);
    ASSERT_EQ(designedElements(designer).size(), 5) << day.messages.seen().join(u'\n').toStdString();

    QWidget *frame = elementAt(designer, 10);
    QWidget *grid = elementAt(designer, 150);
    QWidget *listView = elementAt(designer, 300);
    QWidget *bar = elementAt(designer, 450);
    ASSERT_TRUE(frame && grid && listView && bar);
    EXPECT_TRUE(designElement(day, frame, QStringLiteral("fmShapeDesigner"), [](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbShape")), QStringLiteral("stRoundRect"));
    }));
    EXPECT_TRUE(designElement(day, grid, QStringLiteral("fmGridDesigner"), [](QWidget *dialog) {
        typeInto(child<QLineEdit>(dialog, QStringLiteral("edMaxRows")), QStringLiteral("4"));
    }));
    EXPECT_TRUE(designElement(day, listView, QStringLiteral("fmListViewDesigner"), [](QWidget *dialog) {
        typeInto(child<QLineEdit>(dialog, QStringLiteral("edMaxRows")), QStringLiteral("6"));
    }));
    EXPECT_TRUE(designElement(day, bar, QStringLiteral("fmProgressDesigner"), [](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbProgName")), QStringLiteral("% of Profiles with email"));
    }));
    screenshot(window, QStringLiteral("branch_settings_invoice_page_footer"));

    click(child<QPushButton>(window, QStringLiteral("btnOK")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmBaseSettings"))) << day.messages.seen().join(u'\n').toStdString();
    const QByteArray footer = storedInvoiceDesign(QStringLiteral("FOOTER"));
    EXPECT_TRUE(footer.contains(logoPng)) << "the logo is kept as its file holds it";
    for (const char *setting : {"ShapeType = 2", "Caption = Passengers", "MaxRows = 4", "MaxRows = 6",
                                "ProgressName = 'PERPROFEMAIL'"})
        EXPECT_TRUE(footer.contains(setting)) << setting;
    click(child<QPushButton>(admin, QStringLiteral("btnOK")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmBranchAdmin")));
}

// Global Defaults > General Setup > Header and Footer > Reports: the administrator writes the agency's report page
// header in "Reports Page Setup"; the row is stored agency-wide and the next report she prints carries it.
TEST_F(Journey, the_reports_page_header_written_in_reports_page_setup_is_stored_and_printed_on_the_next_report)
{
    Day day;
    // Short enough for the text's own box, which a report page cuts its lines to.
    const QString caption = QStringLiteral("Kestrel");
    bool captioned = false;
    QString title;
    whenDialog(QStringLiteral("fmBasePageSetup"), [&](QWidget *dialog) {
        title = dialog->windowTitle();
        chooseTab(child<QTabWidget>(dialog, QStringLiteral("PageControl1")), QStringLiteral("Page Header"));
        auto *designer = child<QWidget>(dialog, QStringLiteral("SectionDesigner1"));
        click(child<QPushButton>(dialog, QStringLiteral("bAddText")));
        const QList<QWidget *> elements = designer ? designedElements(designer) : QList<QWidget *>();
        if (!elements.isEmpty()) {
            QWidget *text = elements.last();
            QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
            day.messages.attendNamed(QStringLiteral("fmTextDesigner"));
            whenDialog(QStringLiteral("fmTextDesigner"), [caption](QWidget *textDialog) {
                typeInto(child<QPlainTextEdit>(textDialog, QStringLiteral("mmText")), caption);
                click(child<QPushButton>(textDialog, QStringLiteral("btnOK")));
            });
            captioned = chooseFromElementMenu(text, QStringLiteral("Properties"))
                        && waitForGone(QStringLiteral("fmTextDesigner"));
        }
        screenshot(dialog, QStringLiteral("reports_page_setup"));
        click(child<QPushButton>(dialog, QStringLiteral("bOK")));
    });
    day.messages.attendNamed(QStringLiteral("fmBasePageSetup"));
    choose(*day.main, {QStringLiteral("Global Defaults"), QStringLiteral("General Setup"),
                       QStringLiteral("Header and Footer"), QStringLiteral("Reports")});
    ASSERT_TRUE(waitForGone(QStringLiteral("fmBasePageSetup"))) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(title, QStringLiteral("Reports Page Setup"));
    ASSERT_TRUE(captioned) << day.messages.seen().join(u'\n').toStdString();
    const QByteArray header = value(QStringLiteral("select HEADER from REPORTHEADERFOOTER where SETUPIND = 4 and "
                                                   "BRANCH_LINKNO is null and DOCTEMP_LINKNO is null and "
                                                   "APPTYPE_LINKNO = 2000"))
                                  .toByteArray();
    EXPECT_TRUE(header.contains(caption.toUtf8())) << header.toHex().toStdString();

    // The profile manager's clients in the Referred By Statistics, saved as a PDF: the header heads its page.
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_GE(findClientInLevel1(manager), 0);
    whenDialog(QStringLiteral("fmProfListDialog"), [](QWidget *options) {
        click(child<QPushButton>(options, QStringLiteral("bOK")));
    });
    choose(*day.main, {QStringLiteral("Reports"), QStringLiteral("Profile Reports"), QStringLiteral("Statistics"),
                       QStringLiteral("Referred By Statistics")});
    QWidget *report = waitForShown(QStringLiteral("fmProfReferredByStat"));
    ASSERT_NE(report, nullptr);
    const QString pdf = saveReportAsPdf(report, QStringLiteral("kv-journey-reports-page-header"));
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = pdfText(pdf);
    QFile::remove(pdf);
    EXPECT_TRUE(text.contains(caption)) << text.toStdString();
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfReferredByStat")));
}
