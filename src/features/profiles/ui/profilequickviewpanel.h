#pragma once

#include "features/profiles/ui/tfrprofquickview.h"
#include "ui/sectionviewerpane.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class TfmProfileDSP;

/**
 * The quick view of a leisure or corporate profile in its window: a panel
 * that grows over the header and the tabs and shows the one-page summary
 * the quick-view frame fills (its texts, lists and credit box), with its own
 * Apply, navigation, Refresh, return and "Fit To Screen" controls. The summary
 * is the stored quick-view design shown by the program's section viewer;
 * without a viewer, or when the design does not read, the panel lays out its
 * own built-in summary. While it
 * is open the header and the tabs are disabled.
 */
class ProfileQuickViewPanel : public QWidget
{
    Q_OBJECT

public:
    /// The settings name under which the summary's fit and list settings are kept.
    static const QString QuickViewName;

    explicit ProfileQuickViewPanel(TfmProfileDSP &window);
    ~ProfileQuickViewPanel() override;

    /// How the program prepares a new quick-view frame (its look-ups and settings store).
    static void SetFrameSetup(std::function<void(TfrProfQuickView &)> setup);

    /// The frame, made on first use.
    TfrProfQuickView &QuickViewFrame();
    bool IsActive() const { return m_active; }
    /// Opens (grows over the header and tabs) or closes the panel.
    void SetActive(bool active);
    /// The Q-View command: loads the lists and the summary when needed, then opens or closes.
    void ToolButtonClicked();
    /// Rebuilds the summary (skipped while a rebuild runs).
    void RefreshQuickView();
    /// Stores each sorted list's column count and sort ("SortIdx1").
    void SaveQuickViewListSettings();
    /// The Refresh button: the profile again from the database, unless it has unsaved changes.
    void RefreshClicked();
    /// The quick view's Apply: saves the profile and rebuilds the summary.
    void ApplyClicked();
    /// "Fit To Screen" changed by the user.
    void FitToScreenClicked();
    void SetProfileColor(const QColor &color);
    /// The panel's navigation buttons show like the window's.
    void SyncNavigationButtons(bool visible);
    void ShowLoadingNotice(bool show);
    /// After a move: the open summary is merged again, a closed one cleared.
    void AfterNavigation();
    /// Keeps the open panel over the header and the tabs.
    void FollowHost();

    /// A click on a text element (`linkTable` and its template text decide).
    void TextClicked(const QString &linkTable, const QString &templateText);
    /// A double-click on row `row` of list `listName`.
    void ListDoubleClicked(const QString &listName, int row);

    QPushButton *btnQVApply = nullptr;
    QPushButton *btnQVFirst = nullptr;
    QPushButton *btnQVPrior = nullptr;
    QPushButton *btnQVNext = nullptr;
    QPushButton *btnQVLast = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QToolButton *btnQuickView2 = nullptr;
    QCheckBox *cbExpand = nullptr;
    QLabel *pnLoadingQV = nullptr;
    QScrollArea *svQuickView = nullptr;

    /// The viewer's list of `name`, nullptr when the summary has none.
    QTreeWidget *List(const QString &name) const;
    /// The shown text of the element whose template text is `templateText`.
    QString ElementText(const QString &templateText) const;

private:
    struct Item
    {
        QuickViewElement element;
        /// Texts: the table a click leads to; lists: the list's name.
        QString link;
        QuickViewList list;
        /// Shown for the element (not owned: the rendered widgets are).
        QWidget *widget = nullptr;
        /// The element is the caption of the one after it.
        bool captionsNext = false;
    };
    class Document;
    class ViewerDocument;

    QRect hostRect() const;
    /// Shows the stored design in a section viewer, merged with the profile; false when it cannot.
    bool showStoredDesign();
    void fillViewerList(SectionPaneList &list);
    /// The shown list views by their source table.
    std::vector<std::pair<QString, QTreeWidget *>> shownLists() const;
    void grow(bool open);
    void buildItems();
    void mergeValues();
    void renderItems();
    QLabel *textLabel(Item &item, QWidget *parent);
    /// One line of the summary: the caption, then its value.
    QWidget *captionedValue(Item &caption, Item &value);
    QTreeWidget *listView(Item &item, bool fit);
    void addRendered(QWidget *widget);
    void clearRendered();
    void clearSummary();
    bool hasSummary() const { return !m_items.empty() || m_viewer; }
    bool stretched() const;
    void setStretched(bool on);
    /// Leaves the panel and shows `tab` (with `filter`); false when the tab cannot be shown.
    bool leaveTo(int tab, int filter = -1);
    void focusGeneral(const char *edit, bool onlyVisible = true);
    void openListRow(const QString &listName, const QStringList &row);

    TfmProfileDSP &m_window;
    QPointer<TfrProfQuickView> m_frame;
    QWidget *m_top = nullptr;
    QWidget *m_page = nullptr;
    QVBoxLayout *m_pageLayout = nullptr;
    std::vector<Item> m_items;
    /// The stored design as shown; none while the built-in summary is shown.
    QPointer<SectionViewerPane> m_viewer;
    /// The summary's widgets on the page, in order.
    std::vector<QPointer<QWidget>> m_rendered;
    QColor m_color = Qt::blue;
    bool m_active = false;
    int m_refreshing = 0;
};
