/*
 * Edits travel preferences as a tree of nodes beside one editor that changes with the selected
 * node. LoadFrameFromData builds the nodes from the clone's passenger and vendor rows, and
 * m_objects ties each node to the preference object it owns. nodeSelected first stores the open
 * editor into the node being left, then loads the new node's object into the editor for its class.
 * Edits therefore sit in the widgets until storeEditor runs, which is why adding and writing back
 * call it first. Deleted vendors move to m_deleted, and WriteFrameToData passes them on after the
 * remaining ones.
 */
#include "features/profiles/ui/tfrtravpreferences.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmtravelerclone.h"
#include "features/profiles/client/vendortravelprefs.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmprefvendoradd.h"
#include "features/profiles/ui/tfrtravprefframes.h"
#include "platform/exception.h"
#include "ui/imagesdm.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Positions in MainImageList; setNodeImage checks them against the list's size before use.
constexpr int FavorableImage = 25;
constexpr int UnfavorableImage = 29;
// Used both to fill the combo and to find the neutral entry again in nodeSelected, so the two
// lookups must keep the same key and text.
const char *const NoPreference = "No Preference";

QString tabText(const char *key, const char *text)
{
    return LookupString(QLatin1String(key), QLatin1String(text));
}

} // namespace

TfrTravPreferences::TfrTravPreferences(QWidget *parent)
    : TfrBasePreferences(parent)
{
    setObjectName(QStringLiteral("frTravPreferences"));
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));

    auto *left = new QWidget(splitter);
    tvVendors = new QTreeWidget(left);
    tvVendors->setObjectName(QStringLiteral("tvVendors"));
    tvVendors->setHeaderHidden(true);
    tvVendors->setColumnCount(1);
    tvVendors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvVendors->setSelectionMode(QAbstractItemView::SingleSelection);
    btnAdd = new QPushButton(tabText("ADD", "Add"), left);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnDelete = new QPushButton(tabText("DELETE", "Delete"), left);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(tvVendors, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDelete);
    buttons->addStretch();
    leftLayout->addLayout(buttons);

    grpPreferences = new QGroupBox(splitter);
    grpPreferences->setObjectName(QStringLiteral("grpPreferences"));
    lblDesirability = new QLabel(tabText("DESIRABILITY", "Desirability"), grpPreferences);
    lblDesirability->setObjectName(QStringLiteral("lblDesirability"));
    cmbDesirability = new QComboBox(grpPreferences);
    cmbDesirability->setObjectName(QStringLiteral("cmbDesirability"));
    cmbDesirability->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblDesirability->setBuddy(cmbDesirability);
    pnlTravOptions = new QWidget(grpPreferences);
    pnlTravOptions->setObjectName(QStringLiteral("pnlTravOptions"));
    auto *options = new QVBoxLayout(pnlTravOptions);
    options->setContentsMargins(0, 0, 0, 0);
    auto *right = new QVBoxLayout(grpPreferences);
    auto *desirability = new QHBoxLayout;
    desirability->addWidget(lblDesirability);
    desirability->addWidget(cmbDesirability);
    desirability->addStretch();
    right->addLayout(desirability);
    right->addWidget(pnlTravOptions, 1);

    // Both panes are already children of the splitter; adding them again fixes their order, on
    // which the stretch factors by index rely. Spare width is shared 1 to 3 in favor of the editor
    // side.
    splitter->addWidget(left);
    splitter->addWidget(grpPreferences);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    fillDesirability();
    // These three apply to vendor nodes only, and nodeSelected shows them when one is chosen.
    lblDesirability->hide();
    cmbDesirability->hide();
    btnDelete->hide();

    connect(tvVendors, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (m_treeEvents)
            nodeSelected(node);
    });
    // A click on the node that is already current does not change the current item, so clicks are
    // followed too. When both signals arrive for one click, nodeSelected ignores the second
    // because the node is already m_lastNode.
    connect(tvVendors, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        if (m_treeEvents)
            nodeSelected(node);
    });
    connect(cmbDesirability, &QComboBox::currentIndexChanged, this, [this] { desirabilityChanged(); });
    // Exceptions must not escape into Qt's event loop. AddClick can throw, for instance through
    // nodeSelected when the desirability list is out of order.
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        try {
            AddClick();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
}

TfrTravPreferences::~TfrTravPreferences()
{
    // The tree's nodes go with the widget; their objects go first, and no selection reaches this frame any more.
    m_treeEvents = false;
    // Child widgets are destroyed by the base class, after this class's members are gone, so a
    // late selection signal would reach a destroyed m_objects.
    disconnect(tvVendors, nullptr, this, nullptr);
    m_objects.clear();
}

// The order of the entries is the data: a desirability is the entry's distance from the middle
// one. "Do Not Use" at index 0 gives 0 - 2 = -2, "Very Favorable" at index 4 gives 4 - 2 = 2.
// Inserting or moving an entry would change the meaning of stored values.
void TfrTravPreferences::fillDesirability()
{
    // Clearing and refilling changes the current index; without the blocker that would pass for an
    // edit by the user.
    const QSignalBlocker quiet(cmbDesirability);
    cmbDesirability->clear();
    cmbDesirability->addItems({tabText("DONOTUSE", "Do Not Use"), tabText("DISLIKES", "Dislikes"),
                               tabText("NOPREFERENCE", NoPreference), tabText("FAVORABLE", "Favorable"),
                               tabText("VERYFAVORABLE", "Very Favorable")});
}

int TfrTravPreferences::middleIndex() const
{
    // With five entries this is 5 / 2 = 2. The list needs an odd count to have a true middle.
    return cmbDesirability->count() / 2;
}

// Nodes and their objects go together, because m_objects is keyed by node address and a later node
// could be given the same address. The previous event flag is restored rather than set to true, so
// a caller that had switched events off keeps them off.
void TfrTravPreferences::clearTree()
{
    m_lastNode = nullptr;
    const bool events = m_treeEvents;
    m_treeEvents = false;
    tvVendors->clear();
    m_objects.clear();
    m_treeEvents = events;
}

QTreeWidgetItem *TfrTravPreferences::addNode(QTreeWidgetItem *parent, const QString &text,
                                             std::unique_ptr<TVendorTravelPref> pref)
{
    auto *node = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tvVendors, {text});
    // From here on the map owns the preference, and the caller's pointer is empty. Top-level
    // nodes, which stand for categories, are set in bold.
    m_objects[node] = std::move(pref);
    if (!parent) {
        QFont font = node->font(0);
        font.setBold(true);
        node->setFont(0, font);
    }
    return node;
}

// Finds the top-level node of a category by the category of its preference object, not by its
// caption, which may be translated. Roots holding another kind of preference are passed over, and
// nullptr means no root has that category.
QTreeWidgetItem *TfrTravPreferences::categoryRoot(int category) const
{
    for (int i = 0; i < tvVendors->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = tvVendors->topLevelItem(i);
        if (const auto *pref = dynamic_cast<const TVendorTravelCatTravelPref *>(NodeObject(root)))
            if (pref->TravelCategory() == category)
                return root;
    }
    return nullptr;
}

// A null or unknown node simply is not found, so callers may pass currentItem() unchecked. The
// pointer is borrowed and ends with the node's entry in m_objects.
TVendorTravelPref *TfrTravPreferences::NodeObject(QTreeWidgetItem *node) const
{
    const auto found = m_objects.find(node);
    return found == m_objects.end() ? nullptr : found->second.get();
}

// Only the sign counts: 1 and 2 share one icon, -1 and -2 the other, and 0 gives image -1 and an
// empty icon. The image number is kept in the node's user data even when the list has no such
// picture.
void TfrTravPreferences::setNodeImage(QTreeWidgetItem *node, int desirability)
{
    const QList<QPixmap> &images = dmImages().MainImageList;
    const int image = desirability > 0 ? FavorableImage : desirability < 0 ? UnfavorableImage : -1;
    node->setIcon(0, image >= 0 && image < images.size() ? QIcon(images.at(image)) : QIcon());
    node->setData(0, Qt::UserRole, image);
}

// Rebuilds the whole tree from the clone's rows. Tree events stay off until every node exists, and
// the loading scope keeps combo changes from marking the record as changed.
void TfrTravPreferences::LoadFrameFromData()
{
    if (!m_clone)
        return;
    const LoadingScope loading(*this);
    m_treeEvents = false;
    // Forgotten before the rebuild, so the first selection below does not store the old editor's
    // contents into an object that no longer exists.
    m_lastNode = nullptr;
    m_lastFrame = nullptr;
    fillDesirability();
    clearTree();
    m_treeEvents = false;

    DataSet &passenger = m_clone->dsPassengerCLONE();
    const std::pair<const char *, std::unique_ptr<TVendorTravelPref> (*)()> roots[] = {
        {"Air", [] { return std::unique_ptr<TVendorTravelPref>(std::make_unique<TAirVendorTravelPref>()); }},
        {"Car", [] { return std::unique_ptr<TVendorTravelPref>(std::make_unique<TCarVendorTravelPref>()); }},
        {"Cruise", [] { return std::unique_ptr<TVendorTravelPref>(std::make_unique<TCruiseVendorTravelPref>()); }},
        {"Hotel", [] { return std::unique_ptr<TVendorTravelPref>(std::make_unique<THotelVendorTravelPref>()); }},
        {"Tour", [] { return std::unique_ptr<TVendorTravelPref>(std::make_unique<TTourVendorTravelPref>()); }},
        {"General", [] { return std::unique_ptr<TVendorTravelPref>(std::make_unique<TGeneralTravelPref>()); }},
    };
    // Each root gets an object of its own class, which later decides its editor. Without a
    // passenger row the objects keep their initial values, and the roots still appear.
    for (const auto &[caption, make] : roots) {
        std::unique_ptr<TVendorTravelPref> pref = make();
        if (passenger.isActive() && !passenger.isEmpty())
            TravelPrefStorage::readGeneral(passenger, *pref);
        // The lookup key is the caption in upper case, so "Air" is looked up as "AIR" with "Air"
        // as the default.
        addNode(nullptr, tabText(QByteArray(caption).toUpper().constData(), caption), std::move(pref));
    }
    DataSet &vendors = m_clone->dsPassVendorPrefsCLONE();
    for (std::unique_ptr<TVendorTravelCatTravelPref> &pref : TravelPrefStorage::readVendors(vendors)) {
        QTreeWidgetItem *root = categoryRoot(pref->TravelCategory());
        // A vendor whose category has no root gets no node.
        if (!root)
            continue;
        // Both values are read before addNode takes the object, since pref is empty after the
        // move.
        const int desirability = pref->Desirability();
        const QString name = pref->ProfileName();
        QTreeWidgetItem *node = addNode(root, name, std::move(pref));
        setNodeImage(node, desirability);
    }
    tvVendors->expandAll();
    m_treeEvents = true;
    if (tvVendors->topLevelItemCount() > 0) {
        tvVendors->setCurrentItem(tvVendors->topLevelItem(0));
        // Selecting the first node normally gets here through the signal as well; the direct call
        // covers the case where it was already current. The second call does nothing.
        nodeSelected(tvVendors->topLevelItem(0));
    }
}

// Moves the editor side from the previous node to this one. Storing comes first, because an editor
// is shared by all nodes of its class and loading would overwrite what was typed.
void TfrTravPreferences::nodeSelected(QTreeWidgetItem *node)
{
    if (node == m_lastNode)
        return;
    if (m_lastNode && m_lastFrame) {
        storeEditor();
        // Stays null until the new editor is filled. If something below throws, storeEditor then
        // finds no node and does not write a half-loaded editor into a preference.
        m_lastNode = nullptr;
    }
    TVendorTravelPref *pref = NodeObject(node);
    // This also covers a null node, as when the tree loses its current item, before node is
    // dereferenced below.
    if (!pref)
        return;
    const LoadingScope loading(*this);
    // Vendor nodes are the ones with a parent; category roots have no desirability.
    const bool vendor = node->parent() != nullptr;
    lblDesirability->setVisible(vendor);
    cmbDesirability->setVisible(vendor);
    btnDelete->setVisible(vendor);
    QString caption = node->text(0);
    // A group box title treats a single ampersand as a shortcut marker, so "A & B" is passed as "A
    // && B" to appear as written.
    caption.replace(u'&', QStringLiteral("&&"));
    grpPreferences->setTitle(tabText("PREFERENCESCAPTION", "%1 Preferences").arg(caption));
    if (auto *vendorPref = dynamic_cast<TVendorTravelCatTravelPref *>(pref); vendor && vendorPref) {
        const int middle = cmbDesirability->findText(tabText("NOPREFERENCE", NoPreference));
        // Desirability is computed as a distance from the middle, so a neutral entry at any other
        // place, or missing (-1), would shift the values shown and stored. It stops here instead.
        if (middle != middleIndex())
            throw Exception(QLatin1Char('"') + tabText("NOPREFERENCE", NoPreference) + QLatin1Char('"')
                            + QStringLiteral(" is not in the middle of ") + cmbDesirability->objectName());
        // Keeps values outside the scale on the list: with middle 2, a desirability of 5 gives 7
        // and is limited to index 4, and -1 gives index 1.
        const int index = std::clamp(middle + vendorPref->Desirability(), 0, cmbDesirability->count() - 1);
        const QSignalBlocker quiet(cmbDesirability);
        cmbDesirability->setCurrentIndex(index);
    }
    TfrBasePreferences *editor = editorFor(*pref);
    for (TfrBasePreferences *frame : std::as_const(m_frames))
        if (frame != editor)
            frame->hide();
    {
        // The outer scope was opened on this frame, so the editor needs one of its own while its
        // controls are filled. It ends before the editor is shown and open to edits.
        const LoadingScope editorLoading(*editor);
        editor->LoadFromPref(*pref);
    }
    editor->show();
    m_lastNode = node;
    m_lastFrame = editor;
}

// Returns the one editor for the preference's class, creating it on first need. A category root
// and its vendors share it, since their objects have the same class. The comparison is by exact
// meta-object, and a preference matching none of the five vendor classes gets the general editor.
TfrBasePreferences *TfrTravPreferences::editorFor(const TVendorTravelPref &pref)
{
    const auto find = [this](const QMetaObject &kind) -> TfrBasePreferences * {
        for (TfrBasePreferences *frame : std::as_const(m_frames))
            if (frame->metaObject() == &kind)
                return frame;
        return nullptr;
    };
    const QMetaObject *kind = nullptr;
    std::function<TfrBasePreferences *()> make;
    if (dynamic_cast<const TAirVendorTravelPref *>(&pref)) {
        kind = &TfrTravPrefAirFrame::staticMetaObject;
        make = [this] { return new TfrTravPrefAirFrame(pnlTravOptions); };
    } else if (dynamic_cast<const TCarVendorTravelPref *>(&pref)) {
        kind = &TfrTravPrefCarFrame::staticMetaObject;
        make = [this] { return new TfrTravPrefCarFrame(pnlTravOptions); };
    } else if (dynamic_cast<const TCruiseVendorTravelPref *>(&pref)) {
        kind = &TfrTravPrefCruiseFrame::staticMetaObject;
        make = [this] { return new TfrTravPrefCruiseFrame(pnlTravOptions); };
    } else if (dynamic_cast<const THotelVendorTravelPref *>(&pref)) {
        kind = &TfrTravPrefHotelFrame::staticMetaObject;
        make = [this] { return new TfrTravPrefHotelFrame(pnlTravOptions); };
    } else if (dynamic_cast<const TTourVendorTravelPref *>(&pref)) {
        kind = &TfrTravPrefTourFrame::staticMetaObject;
        make = [this] { return new TfrTravPrefTourFrame(pnlTravOptions); };
    } else {
        kind = &TfrTravPrefGeneralFrame::staticMetaObject;
        make = [this] { return new TfrTravPrefGeneralFrame(pnlTravOptions); };
    }
    if (TfrBasePreferences *frame = find(*kind))
        return frame;
    TfrBasePreferences *frame = make();
    // The sources are handed over before DoOnCreateFrame, as an editor's combos take their lists
    // from them. The read-only mode is set here because SetControlsReadOnly reaches only editors
    // already in m_frames.
    frame->SetSources(Sources());
    pnlTravOptions->layout()->addWidget(frame);
    frame->DoOnCreateFrame();
    frame->SetReadOnlyMode(ReadOnlyMode());
    m_frames << frame;
    return frame;
}

// Copies the controls into the object of m_lastNode, the node the editor was loaded from, which
// need not be the tree's current item. Without such a node or editor it does nothing, so it can be
// called at any time.
void TfrTravPreferences::storeEditor()
{
    TVendorTravelPref *pref = NodeObject(m_lastNode);
    if (!pref || !m_lastFrame)
        return;
    // isVisibleTo asks whether the combo would show if this frame did, so a vendor's value is
    // stored even while the tab is in the background. For a category root the combo is hidden, and
    // its leftover index is not taken over.
    if (cmbDesirability->isVisibleTo(this))
        if (auto *vendor = dynamic_cast<TVendorTravelCatTravelPref *>(pref))
            vendor->SetDesirability(cmbDesirability->currentIndex() - middleIndex());
    m_lastFrame->WriteToPref(*pref);
}

// Updates the icon at once, but the preference itself gets the new value only when storeEditor
// runs.
void TfrTravPreferences::desirabilityChanged()
{
    if (IsLoading())
        return;
    SetRecordChanged(true);
    if (m_lastNode && m_lastNode->parent())
        setNodeImage(m_lastNode, cmbDesirability->currentIndex() - middleIndex());
}

// The answer comes back in isvalid. Category and profile must both match to count as a duplicate:
// a profile listed under Car can still be added under Hotel.
void TfrTravPreferences::DuplicateCheck(bool &isvalid, int category, qint64 profileNo) const
{
    isvalid = true;
    for (int i = 0; i < tvVendors->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = tvVendors->topLevelItem(i);
        for (int j = 0; j < root->childCount(); ++j) {
            const auto *vendor = dynamic_cast<const TVendorTravelCatTravelPref *>(NodeObject(root->child(j)));
            if (vendor && vendor->TravelCategory() == category && vendor->ProfileNo() == profileNo) {
                isvalid = false;
                return;
            }
        }
    }
}

void TfrTravPreferences::AddClick()
{
    // The new vendor copies the category's general preferences further down, so edits still in the
    // open editor have to reach their object first.
    storeEditor();
    QTreeWidgetItem *selected = tvVendors->currentItem();
    const auto *selectedPref = dynamic_cast<const TVendorTravelCatTravelPref *>(NodeObject(selected));
    TfmPrefVendorAdd dialog(Sources().selectProfile, this);
    dialog.SetOnDuplicateCheck(
        [this](bool &isvalid, int category, qint64 profileNo) { DuplicateCheck(isvalid, category, profileNo); });
    // The dialog starts with the category of the selected node, be it root or vendor, or with -1
    // when the node has none.
    dialog.SetTravelCat(selectedPref ? selectedPref->TravelCategory() : -1);
    if (m_vendorDialogHook)
        m_vendorDialogHook(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTreeWidgetItem *root = categoryRoot(dialog.TravelCat());
    std::unique_ptr<TVendorTravelCatTravelPref> pref = TravelPrefStorage::createForCategory(dialog.TravelCat());
    if (!root || !pref)
        return;
    pref->SetProfileNo(dialog.ProfileNo());
    pref->SetProfileName(dialog.ProfileName());
    // A new vendor starts out with the preferences set for its category in general.
    if (const TVendorTravelPref *general = NodeObject(root))
        pref->CopyFrom(*general);
    QTreeWidgetItem *node = addNode(root, dialog.ProfileName(), std::move(pref));
    root->setExpanded(true);
    tvVendors->setCurrentItem(node);
    nodeSelected(node);
    setNodeImage(node, 0);
    SetRecordChanged(true);
}

void TfrTravPreferences::DeleteClick()
{
    QTreeWidgetItem *node = tvVendors->currentItem();
    // Category roots have no parent and cannot be deleted.
    if (!node || !node->parent() || !dynamic_cast<TVendorTravelCatTravelPref *>(NodeObject(node)))
        return;
    if (!MessagePresenter::instance().askYesNo(this, tabText("DELETEQUESTION", "Delete?")))
        return;
    const auto found = m_objects.find(node);
    // The object outlives its node, because writing back needs it to remove the vendor's row. The
    // static_cast relies on the dynamic_cast made above.
    m_deleted.emplace_back(static_cast<TVendorTravelCatTravelPref *>(found->second.release()));
    m_objects.erase(found);
    // Deleting the node changes the current item and so calls nodeSelected. A pointer kept to the
    // deleted node would dangle, and a new node at the same address would be taken for the one
    // already shown.
    if (m_lastNode == node)
        m_lastNode = nullptr;
    delete node;
    SetRecordChanged(true);
}

// Collects the vendors still in the tree, in tree order. The pointers are borrowed from m_objects.
std::vector<TVendorTravelCatTravelPref *> TfrTravPreferences::vendorObjects() const
{
    std::vector<TVendorTravelCatTravelPref *> vendors;
    for (int i = 0; i < tvVendors->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = tvVendors->topLevelItem(i);
        for (int j = 0; j < root->childCount(); ++j)
            if (auto *vendor = dynamic_cast<TVendorTravelCatTravelPref *>(NodeObject(root->child(j))))
                vendors.push_back(vendor);
    }
    return vendors;
}

// Writes general preferences first, then the remaining vendors, then the deleted ones. A tree that
// was never loaded has no roots, and the method leaves the rows untouched.
void TfrTravPreferences::WriteFrameToData()
{
    if (!m_clone)
        return;
    storeEditor();
    DataSet &passenger = m_clone->dsPassengerCLONE();
    std::vector<TVendorTravelPref *> roots;
    for (int i = 0; i < tvVendors->topLevelItemCount(); ++i)
        if (TVendorTravelPref *pref = NodeObject(tvVendors->topLevelItem(i)))
            roots.push_back(pref);
    if (roots.empty())
        return;
    TravelPrefStorage::writeGeneral(passenger, roots);
    const qint64 passengerNo = passenger.fieldByName(ProfilesTables::PassengerCols::PassengerNo).asLargeInt();
    DataSet &vendors = m_clone->dsPassVendorPrefsCLONE();
    const std::vector<TVendorTravelCatTravelPref *> remaining = vendorObjects();
    TravelPrefStorage::writeVendors(vendors, passengerNo, remaining);
    std::vector<TVendorTravelCatTravelPref *> deleted;
    for (const auto &gone : m_deleted)
        deleted.push_back(gone.get());
    TravelPrefStorage::writeDeletedVendors(vendors, passengerNo, deleted, remaining);
    // Cleared only after the writes have gone through; if one throws, the deleted vendors are kept
    // for the next attempt.
    m_deleted.clear();
}

// The tree stays enabled, so a read-only user can still move between nodes and look at their
// preferences.
void TfrTravPreferences::SetControlsReadOnly(bool readOnly)
{
    btnAdd->setEnabled(!readOnly);
    btnDelete->setEnabled(!readOnly);
    cmbDesirability->setEnabled(!readOnly);
    for (TfrBasePreferences *frame : std::as_const(m_frames))
        frame->SetReadOnlyMode(readOnly);
}

void TfrTravPreferences::SetColors(const QColor &color)
{
    // Base is the palette role for the background of lists and entry fields.
    for (QWidget *control : {static_cast<QWidget *>(tvVendors), static_cast<QWidget *>(cmbDesirability)}) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, color);
        control->setPalette(palette);
    }
}
