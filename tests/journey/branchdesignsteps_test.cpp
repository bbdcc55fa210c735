// The administrator designs a branch's invoice header from Utilities > Branch: in the Harbour Office's
// settings window she adds a text to the Report Header, writes its caption in the Text Designer with the
// branch's name taken from the merge-field menu, and saves the window; the branch's invoice header row keeps
// the caption.

#include "agentsday.h"

#include <QAbstractItemView>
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

// The element views the designer `designer` shows.
QList<QWidget *> designedElements(const QWidget *designer)
{
    QList<QWidget *> elements;
    for (QWidget *part : designer->findChildren<QWidget *>())
        if (part->inherits("SectionElementView") && part->isVisible())
            elements << part;
    return elements;
}

// Right-clicks `element` and chooses `caption` from the designer's pop-up menu; false when it is not offered.
bool chooseFromElementMenu(QWidget *element, const QString &caption)
{
    auto looked = std::make_shared<bool>(false);
    auto offered = std::make_shared<bool>(false);
    auto *watch = new QTimer(element);
    watch->setInterval(20);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, looked, offered, caption] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        watch->stop();
        watch->deleteLater();
        *looked = true;
        for (QAction *action : menu->actions()) {
            if (QString(action->text()).remove(u'&') == caption && action->isEnabled()) {
                *offered = true;
                // The item opens a dialog of its own: the step's dialog watch answers it meanwhile.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        menu->close();
    });
    watch->start();
    const QPoint at = element->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, element->mapToGlobal(at));
    QApplication::sendEvent(element, &rightClick);
    waitUntil([looked] { return *looked; });
    settle();
    return *offered;
}

// The Report Header design of the branch's invoice header and footer, as the settings window stored it.
QByteArray storedInvoiceReportHeader()
{
    return value(QStringLiteral("select H.REPORTHEADER from REPORTHEADERFOOTER H join BRANCH B on B.BRANCHNO = "
                                "H.BRANCH_LINKNO where B.NAME = :NAME and H.SETUPIND = 0 and H.APPTYPE_LINKNO = 2000"),
                 {{QStringLiteral("NAME"), DesignedBranch}})
        .toByteArray();
}

} // namespace

TEST_F(Journey, a_branchs_invoice_report_header_keeps_a_text_with_a_merge_field_written_in_the_text_designer)
{
    Day day;
    day.messages.attendNamed(QStringLiteral("fmBranchAdmin"));
    choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("Branch")});
    QWidget *admin = waitForShown(QStringLiteral("fmBranchAdmin"));
    ASSERT_NE(admin, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *list = child<QAbstractItemView>(admin, QStringLiteral("gBranchList"));
    doubleClickRow(list, waitForRow(list, DesignedBranch));
    QWidget *window = waitForShown(QStringLiteral("fmBaseSettings"));
    ASSERT_NE(window, nullptr) << day.messages.seen().join(u'\n').toStdString();
    day.messages.attend(window);

    clickTreeNode(child<QTreeWidget>(window, QStringLiteral("tvSetting")), QStringLiteral("Invoice Settings"),
                  QStringLiteral("Header and Footer"));
    auto *page = child<QWidget>(window, QStringLiteral("frBaseHeaderFooter"));
    ASSERT_TRUE(page && page->isVisible());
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
