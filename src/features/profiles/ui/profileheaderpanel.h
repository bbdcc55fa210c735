#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QTimer;

/**
 * The summary above the profile window's tabs: the address card, five
 * communication lines, two columns of details and the buttons panel (the
 * navigation and indicator buttons). The window fills the values; the panel
 * lays its columns out (ArrangeHeader) and reports clicks on its labels by
 * the label's object name.
 */
class ProfileHeaderPanel : public QWidget
{
    Q_OBJECT

public:
    /// The order in which equal widths give up a pixel: communications, left, right, address.
    enum Column { CommColumn, LeftColumn, RightColumn, AddressColumn, ColumnCount };
    using Widths = std::array<int, ColumnCount>;

    explicit ProfileHeaderPanel(QWidget *parent = nullptr);

    /// Takes a pixel from the widest column (ties in Column order) until the sum fits `available`.
    static void ShrinkToFit(Widths &widths, int available);

    /// Sizes and places the columns from the visible labels' texts.
    void ArrangeHeader();
    /// While one lives, ArrangeHeader() only notes that it is due; the last one to go arranges once.
    class DeferredArrange
    {
    public:
        explicit DeferredArrange(ProfileHeaderPanel &panel);
        ~DeferredArrange();
        DeferredArrange(const DeferredArrange &) = delete;
        DeferredArrange &operator=(const DeferredArrange &) = delete;

    private:
        ProfileHeaderPanel &m_panel;
    };
    /// The widths ArrangeHeader gave the columns the last time it ran.
    const Widths &ArrangedWidths() const { return m_widths; }

    /// The font colour of the values (address lines, communication values, value labels).
    void SetValueColor(const QColor &color);
    QColor ValueColor() const { return m_valueColor; }

    QLabel *AddressLine(int n) const { return m_address[n - 1]; }
    QLabel *CommTitle(int n) const { return m_commTitles[n - 1]; }
    QLabel *CommValue(int n) const { return m_commValues[n - 1]; }

    QLabel *lblMarketingCodes = nullptr;
    QLabel *lblMarketingCodesValue = nullptr;
    QLabel *lblPrimaryTraveler = nullptr;
    QLabel *lblPrimaryTravelerValue = nullptr;
    QLabel *lblGroups = nullptr;
    QLabel *lblGroupsValue = nullptr;
    QLabel *lblVoucherBalance = nullptr;
    QLabel *lblVoucherBalanceValue = nullptr;
    QLabel *lblPrimaryAgent = nullptr;
    QLabel *lblPrimaryAgentValue = nullptr;
    QLabel *lblCreated = nullptr;
    QLabel *lblCreatedValue = nullptr;
    QLabel *lblSalutation = nullptr;
    QLabel *lblSalutationValue = nullptr;
    QLabel *lblInterfaceID = nullptr;
    QLabel *lblInterfaceIDValue = nullptr;
    QLabel *lblProfileNo = nullptr;
    QLabel *lblProfileNoValue = nullptr;

    QWidget *pnlButtons = nullptr;
    QPushButton *btnFirst = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnLast = nullptr;
    QPushButton *btnHasActivities = nullptr;
    QPushButton *btnHasResCards = nullptr;
    QPushButton *btnHasTravelHistory = nullptr;

signals:
    /// A label of the header was clicked; `name` is its object name.
    void labelClicked(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct DetailColumn
    {
        QWidget *column = nullptr;
        QWidget *titles = nullptr;
        QWidget *values = nullptr;
        QList<QLabel *> titleLabels;
        QList<QLabel *> valueLabels;
    };

    QLabel *makeLabel(QWidget *parent, const char *name, const QString &text = {});
    void addRow(DetailColumn &column, QLabel *title, QLabel *value);
    /// Title panel width and column width of `column` from its visible labels.
    std::pair<int, int> columnWidths(const DetailColumn &column) const;
    /// The width the label needs for its text; none for an empty one.
    int textWidth(const QLabel *label) const;
    /// Widest visible label of a list; 0 when none is visible.
    int widestVisible(const QList<QLabel *> &labels) const;
    void placeColumn(DetailColumn &column, int titleWidth, int width, int left);

    std::array<QLabel *, 5> m_address{};
    std::array<QLabel *, 5> m_commTitles{};
    std::array<QLabel *, 5> m_commValues{};
    QWidget *m_addressCard = nullptr;
    QWidget *m_details = nullptr;
    DetailColumn m_comm;
    DetailColumn m_left;
    DetailColumn m_right;
    Widths m_widths{};
    /// DeferredArrange scopes alive, and whether an ArrangeHeader() came while one was.
    int m_deferredArranges = 0;
    bool m_arrangeDue = false;
    QColor m_valueColor = Qt::blue;
    QTimer *m_resizeTimer = nullptr;
    QElapsedTimer m_lastResize;
};
