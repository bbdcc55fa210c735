/*
 * Builds the manager window's widgets and stores them in the fields of TfmManager, then sizes the
 * buttons of its two button bars on request. Build stacks the web bar, the manager's bar, the
 * dashboard bar and a splitter from top to bottom; the splitter has the tabs on its left and the
 * frames' panel on its right. SetButtonSize works from the image number and caption that each
 * button carries as properties, and it reads the bars through the window's fields, so Build has to
 * run first.
 */
#include "features/query/ui/managerwindowlayout.h"

#include "features/query/client/managerview.h"
#include "features/query/sql/sharedcaptions.h"
#include "features/query/ui/tfmmanager.h"
#include "ui/imagesdm.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Adds the button through the parent's layout, so the parent must have been given one before the
// first call. No icon or size is set here: SetButtonSize does both.
QPushButton *toolButton(QWidget *parent, const char *name, const QString &caption, const QString &hint, int image)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    // Inside a dialog a push button is auto-default, and Enter in another field could press it.
    b->setAutoDefault(false);
    b->setProperty("imageIndex", image);
    // Kept apart from the button's text because SetButtonSize blanks the text of small buttons and
    // needs the caption again for big ones.
    b->setProperty("caption", caption);
    parent->layout()->addWidget(b);
    return b;
}

void buildToolbar(TfmManager &w)
{
    w.tbManager = new QWidget(&w);
    w.tbManager->setObjectName(QStringLiteral("tbManager"));
    auto *layout = new QHBoxLayout(w.tbManager);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    w.btnNewProfile = toolButton(w.tbManager, "btnNewProfile", TfmManager::tr("Profile"), TfmManager::tr("Create Profile"), 30);
    w.btnNewReminder = toolButton(w.tbManager, "btnNewReminder", TfmManager::tr("Remind"), TfmManager::tr("New Reminder"), 5);
    w.btnNewNote = toolButton(w.tbManager, "btnNewNote", TfmManager::tr("Note"), TfmManager::tr("New Note"), 20);
    w.btnNewMailer = toolButton(w.tbManager, "btnNewMailer", TfmManager::tr("Mailer"), TfmManager::tr("New Mailer"), 17);
    w.btnNewResCard = toolButton(w.tbManager, "btnNewResCard", TfmManager::tr("Res Card"), TfmManager::tr("New Res Card"), 6);
    w.btnPrintQueryResult = toolButton(w.tbManager, "btnPrintQueryResult", TfmManager::tr("Print"), TfmManager::tr("Print Query Results"), 14);
    w.btnLabel = toolButton(w.tbManager, "btnLabel", TfmManager::tr("Label"), TfmManager::tr("Merge to Label"), 7);
    w.btnDocTemp = toolButton(w.tbManager, "btnDocTemp", TfmManager::tr("Letter"), TfmManager::tr("Merge to Document Template"), 8);
    w.btnPNR = toolButton(w.tbManager, "btnPNR", TfmManager::tr("PNR"), TfmManager::tr("Merge to PNR"), 11);
    w.btnEMail = toolButton(w.tbManager, "btnEMail", TfmManager::tr("E-mail"), TfmManager::tr("Merge to E-mail"), 21);
    w.btnAtGlanceTool = toolButton(w.tbManager, "btnAtGlanceTool", TfmManager::tr("Glance"), TfmManager::tr("At a Glance"), 26);
    w.btnGotoProfile = toolButton(w.tbManager, "btnGotoProfile", TfmManager::tr("Go To"), TfmManager::tr("Go to Profile"), 19);
    w.btnDelete = toolButton(w.tbManager, "btnDelete", TfmManager::tr("Delete"), TfmManager::tr("Delete"), 13);
    w.btnNewInventory = toolButton(w.tbManager, "btnNewInventory", TfmManager::tr("Inventory"), TfmManager::tr("New Inventory"), 27);
    // The stretch takes the spare width, so the buttons stay packed at the left.
    layout->addStretch();

    w.pmNewProfile = new QMenu(&w);
    w.pmNewProfile->setObjectName(QStringLiteral("pmNewProfile"));
    w.Individual1 = w.pmNewProfile->addAction(SharedCaptions::TextIndividual());
    w.Individual1->setObjectName(QStringLiteral("Individual1"));
    w.Commercial1 = w.pmNewProfile->addAction(SharedCaptions::TextCommercial());
    w.Commercial1->setObjectName(QStringLiteral("Commercial1"));
    w.Vendor1 = w.pmNewProfile->addAction(TfmManager::tr("Vendor"));
    w.Vendor1->setObjectName(QStringLiteral("Vendor1"));
    w.Agent1 = w.pmNewProfile->addAction(TfmManager::tr("Agent"));
    w.Agent1->setObjectName(QStringLiteral("Agent1"));
    w.Other1 = w.pmNewProfile->addAction(TfmManager::tr("Other"));
    w.Other1->setObjectName(QStringLiteral("Other1"));
    // With a menu set, pressing the button opens the menu, so the work hangs on the actions and
    // not on a click of the button.
    w.btnNewProfile->setMenu(w.pmNewProfile);
    // The numbers are the profile types handed to AddManagerRecord, not menu positions: Agent is
    // the fourth entry but passes 5, and Other passes 6.
    const std::pair<QAction *, int> types[] = {{w.Individual1, 1}, {w.Commercial1, 2}, {w.Vendor1, 3}, {w.Agent1, 5}, {w.Other1, 6}};
    for (const auto &entry : types) {
        // The handler outlives this array, so it captures its own copy of the number. It holds the
        // window by reference, which is sound because the window is also the connection's context:
        // the connection ends with it.
        const int type = entry.second;
        QObject::connect(entry.first, &QAction::triggered, &w, [&w, type] { w.AddManagerRecord(ActiveManagerWindow::Kind::Profile, type); });
    }

    w.pmNewInventory = new QMenu(&w);
    w.pmNewInventory->setObjectName(QStringLiteral("pmNewInventory"));
    w.CreateKestrovaneInventory1 = w.pmNewInventory->addAction(TfmManager::tr("Create Kestrovane Inventory"));
    w.CreateKestrovaneInventory1->setObjectName(QStringLiteral("CreateKestrovaneInventory1"));
    w.ImportGroupContract1 = w.pmNewInventory->addAction(TfmManager::tr("Import Group Contract from Teskar Cruises"));
    w.ImportGroupContract1->setObjectName(QStringLiteral("ImportGroupContract1"));
    w.btnNewInventory->setMenu(w.pmNewInventory);

    // Print and New Profile are left out of the list disabled below, so these two can be used from
    // the start.
    QObject::connect(w.btnPrintQueryResult, &QPushButton::clicked, &w, [&w] { w.PrintQueryResults(); });

    // Enabled by the managers that serve them; the inventory manager and the glance tool are not part of this version.
    for (QPushButton *b : {w.btnNewReminder, w.btnNewNote, w.btnNewMailer, w.btnNewResCard, w.btnLabel,
                           w.btnDocTemp, w.btnPNR, w.btnEMail, w.btnAtGlanceTool, w.btnGotoProfile, w.btnDelete, w.btnNewInventory})
        b->setEnabled(false);
}

} // namespace

// Call once for a window: it installs the window's top layout and appends to m_tabs without
// clearing it.
void ManagerWindowLayout::Build(TfmManager &w)
{
    auto *outer = new QVBoxLayout(&w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    w.cbWeb = new QWidget(&w);
    w.cbWeb->setObjectName(QStringLiteral("cbWeb"));
    auto *web = new QHBoxLayout(w.cbWeb);
    web->setContentsMargins(0, 0, 0, 0);
    w.tbWeb = new QWidget(w.cbWeb);
    w.tbWeb->setObjectName(QStringLiteral("tbWeb"));
    // Its buttons take the bar's whole height (SetButtonSize), as those of the manager's own bar do.
    auto *webButtons = new QHBoxLayout(w.tbWeb);
    webButtons->setContentsMargins(0, 0, 0, 0);
    webButtons->setSpacing(0);
    // These buttons have no field in the window and can be reached only by object name. The image
    // number -1 means no glyph, so SetButtonSize leaves their captions on at both sizes.
    for (const auto &[name, caption] : {std::pair{"btnWebBack", "Back"}, std::pair{"btnWebNext", "Forward"},
                                        std::pair{"btnWebStop", "Stop"}, std::pair{"btnWebRefresh", "Refresh"},
                                        std::pair{"btnWebHome", "Home"}, std::pair{"btnWebPrint", "Print"}})
        toolButton(w.tbWeb, name, TfmManager::tr(caption), TfmManager::tr(caption), -1);
    web->addWidget(w.tbWeb);
    w.pnWebAddress = new QWidget(w.cbWeb);
    w.pnWebAddress->setObjectName(QStringLiteral("pnWebAddress"));
    auto *address = new QHBoxLayout(w.pnWebAddress);
    address->addWidget(new QLabel(TfmManager::tr("Address:"), w.pnWebAddress));
    w.cbInternetAddr = new QComboBox(w.pnWebAddress);
    w.cbInternetAddr->setObjectName(QStringLiteral("cbInternetAddr"));
    w.cbInternetAddr->setEditable(true);
    // Text typed and confirmed with Enter is not added to the list by the box itself; entries have
    // to be added by code.
    w.cbInternetAddr->setInsertPolicy(QComboBox::NoInsert);
    address->addWidget(w.cbInternetAddr, 1);
    w.btnGoWeb = new QPushButton(TfmManager::tr("Go"), w.pnWebAddress);
    w.btnGoWeb->setObjectName(QStringLiteral("btnGoWeb"));
    address->addWidget(w.btnGoWeb);
    web->addWidget(w.pnWebAddress, 1);
    // A hidden widget takes no room in a layout, so the bars below move up until this one is
    // shown.
    w.cbWeb->hide();
    outer->addWidget(w.cbWeb);

    buildToolbar(w);
    outer->addWidget(w.tbManager);
    w.tbDashboard = new QWidget(&w);
    w.tbDashboard->setObjectName(QStringLiteral("tbDashboard"));
    w.tbDashboard->hide();
    outer->addWidget(w.tbDashboard);

    w.spManagers = new QSplitter(Qt::Horizontal, &w);
    w.spManagers->setObjectName(QStringLiteral("spManagers"));
    w.spManagers->setHandleWidth(7);
    // Either side can be dragged shut, even past its minimum width.
    w.spManagers->setChildrenCollapsible(true);
    w.pcMain = new QTabWidget(w.spManagers);
    w.pcMain->setObjectName(QStringLiteral("pcMain"));
    // Has to come before the scroll-button call below, because the styling switches those buttons
    // off.
    ManagerView::StyleManagerControl(w.pcMain);
    // The manager's tabs scroll when the splitter narrows them: all the tabs side by side would make the
    // window wider than a 1280 pixel screen's MDI area.
    w.pcMain->tabBar()->setUsesScrollButtons(true);
    // Each row ties a window field to its caption and manager. The field is given by address so
    // that the loop can store the new sheet in it; the order of the rows is the order of the tabs.
    const std::pair<QWidget **, std::pair<const char *, TManager>> tabs[] = {
        {&w.tabDashboard, {"Dashboard", TManager::mDashboard}},  {&w.tabPrivLabHome, {"Home", TManager::mPrivLabHome}},
        {&w.tabProfiles, {"Profiles", TManager::mProfile}},      {&w.tabActivity, {"Activities", TManager::mActivity}},
        {&w.tabResCards, {"Res Cards", TManager::mResCard}},     {&w.tabInventory, {"Inventory", TManager::mInventory}},
        {&w.tabInternet, {"Internet", TManager::mInternet}},
    };
    // Needs one name for each row above, in the same order: the loop steps through it with its own
    // counter and no bounds check.
    const char *names[] = {"tabDashboard", "tabPrivLabHome", "tabProfiles", "tabActivity",
                           "tabResCards",  "tabInventory",   "tabInternet"};
    int at = 0;
    for (const auto &[sheet, tab] : tabs) {
        *sheet = new QWidget;
        (*sheet)->setObjectName(QLatin1String(names[at++]));
        auto *layout = new QVBoxLayout(*sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        // Profiles and Activities take their captions from SharedCaptions instead of the text in
        // their row; the other tabs translate theirs.
        const QString caption = tab.second == TManager::mProfile ? SharedCaptions::TextProfiles()
                                : tab.second == TManager::mActivity ? SharedCaptions::TextActivities()
                                                                    : TfmManager::tr(tab.first);
        // The sheet was made without a parent, and the tab widget takes ownership of it here. The
        // entry added to m_tabs next follows the same order, so tab 2 and entry 2 are both the
        // Profiles sheet.
        w.pcMain->addTab(*sheet, caption);
        w.m_tabs.push_back({*sheet, tab.second});
    }
    w.pnMain = new QWidget(w.spManagers);
    w.pnMain->setObjectName(QStringLiteral("pnMain"));
    auto *main = new QVBoxLayout(w.pnMain);
    main->setContentsMargins(0, 0, 0, 0);
    // Both widgets already have the splitter as parent; adding them explicitly fixes their order,
    // on which the indexes 0 and 1 of the stretch factors depend.
    w.spManagers->addWidget(w.pcMain);
    w.spManagers->addWidget(w.pnMain);
    w.spManagers->setStretchFactor(0, 0);
    // When the window is resized the frames' side takes the change in width, and the tabs keep
    // theirs as far as they can.
    w.spManagers->setStretchFactor(1, 1);
    outer->addWidget(w.spManagers, 1);
}

// Big buttons are 65 by 50 pixels and show a caption, small ones 30 by 30 with the glyph alone
// where there is one. It sets text and sizes afresh at each call, so it can be run again when the
// choice changes.
void ManagerWindowLayout::SetButtonSize(TfmManager &w, bool bigButtons)
{
    const int height = bigButtons ? 50 : 30;
    const int width = bigButtons ? 65 : 30;
    const QList<QPixmap> &images = bigButtons ? dmImages().BigImageList : dmImages().MainImageList;
    for (QWidget *panel : {w.tbManager, w.tbWeb}) {
        // Only buttons placed directly on a bar are resized. Go sits on the address panel and
        // keeps its natural size.
        for (QPushButton *b : panel->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
            // A button without this property would read as 0 and get the first image, so one added
            // to a bar should come from toolButton.
            const int image = b->property("imageIndex").toInt();
            // The upper bound counts too: a number past the end of the chosen list leaves the
            // button with its caption instead of an icon.
            const bool glyph = image >= 0 && image < images.size();
            if (glyph)
                b->setIcon(QIcon(images.at(image)));
            // Without a glyph the caption is the only thing that tells the buttons apart.
            b->setText(bigButtons || !glyph ? b->property("caption").toString() : QString());
            // The two buttons that open a menu are 15 pixels wider: 80 instead of 65 when big, 45
            // instead of 30 when small.
            const int wide = width + (b == w.btnNewProfile || b == w.btnNewInventory ? 15 : 0);
            b->setFixedHeight(height);
            // A small button without a glyph gets this minimum and no fixed width below, since a
            // caption may need more than 30 pixels.
            b->setMinimumWidth(wide);
            if (glyph || bigButtons)
                b->setFixedWidth(wide);
        }
        // The bars' layouts have no vertical margins, so a bar is exactly as high as its buttons.
        panel->setFixedHeight(height);
    }
}
