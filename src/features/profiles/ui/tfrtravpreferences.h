#pragma once

#include "features/profiles/ui/tfrbasepreferences.h"

#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TVendorTravelCatTravelPref;
class TdmTravelerClone;
class TfmPrefVendorAdd;

/**
 * The traveler's Travel Preferences tab: a tree with one root per travel
 * category (Air, Car, Cruise, Hotel, Tour) holding the general preferences of
 * that category, a root "General" (smoking, special services), and under the
 * category roots one node per preferred or avoided vendor. The selected node's
 * preference shows in the editor of its class, a vendor's with its
 * desirability. Each node owns its preference; deleted vendors wait in a list
 * until the tab is written back.
 */
class TfrTravPreferences : public TfrBasePreferences
{
    Q_OBJECT

public:
    explicit TfrTravPreferences(QWidget *parent = nullptr);
    ~TfrTravPreferences() override;

    /// The traveler clone module whose rows the tab reads and writes (not owned).
    void SetdmTravelerClone(TdmTravelerClone *Module) { m_clone = Module; }

    void LoadFrameFromData() override;
    void WriteFrameToData() override;
    void LoadFromPref(const TVendorTravelPref &) override {}
    void WriteToPref(TVendorTravelPref &) override {}

    /// Add: a vendor through "Find Vendor".
    void AddClick();
    /// Delete: the selected vendor, after "Delete?".
    void DeleteClick();
    /// Whether vendor `profileNo` may join category `category` (not there yet).
    void DuplicateCheck(bool &isvalid, int category, qint64 profileNo) const;

    /// The preference a node holds; nullptr for none.
    TVendorTravelPref *NodeObject(QTreeWidgetItem *node) const;
    /// The editor shown now, nullptr before a node was selected.
    TfrBasePreferences *ActiveEditor() const { return m_lastFrame; }
    /// The editor of a preference class, made on first use.
    template <typename Frame>
    Frame *Editor() const
    {
        for (TfrBasePreferences *frame : m_frames)
            if (auto *typed = qobject_cast<Frame *>(frame))
                return typed;
        return nullptr;
    }

    /// Lets a test or another screen drive the vendor dialog before it runs (may be unset).
    void SetVendorDialogHook(std::function<void(TfmPrefVendorAdd &)> hook) { m_vendorDialogHook = std::move(hook); }

    QTreeWidget *tvVendors = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnDelete = nullptr;
    QGroupBox *grpPreferences = nullptr;
    QLabel *lblDesirability = nullptr;
    QComboBox *cmbDesirability = nullptr;
    QWidget *pnlTravOptions = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;

private:
    void fillDesirability();
    void clearTree();
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &text, std::unique_ptr<TVendorTravelPref> pref);
    QTreeWidgetItem *categoryRoot(int category) const;
    void nodeSelected(QTreeWidgetItem *node);
    void storeEditor();
    TfrBasePreferences *editorFor(const TVendorTravelPref &pref);
    void setNodeImage(QTreeWidgetItem *node, int desirability);
    int middleIndex() const;
    void desirabilityChanged();
    std::vector<TVendorTravelCatTravelPref *> vendorObjects() const;

    TdmTravelerClone *m_clone = nullptr;
    std::map<QTreeWidgetItem *, std::unique_ptr<TVendorTravelPref>> m_objects;
    std::vector<std::unique_ptr<TVendorTravelCatTravelPref>> m_deleted;
    QTreeWidgetItem *m_lastNode = nullptr;
    QPointer<TfrBasePreferences> m_lastFrame;
    QList<TfrBasePreferences *> m_frames;
    std::function<void(TfmPrefVendorAdd &)> m_vendorDialogHook;
    bool m_treeEvents = true;
};
