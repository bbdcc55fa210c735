#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QStringList>

#include <functional>

class THyperLabel;

/// Asks the owning form for data; setting `valid` false stops the label's return handler.
using TOnMasterClickEvent = std::function<void(THyperLabel *sender, QStringList &buffer, bool &valid)>;
/// Hands the data the form gave back to the label's own handler.
using TOnMasterReturnEvent = std::function<void(THyperLabel *sender, QStringList &buffer)>;

/**
 * Shares one link colour and one click handler among hyperlink labels. It
 * does not own its labels; whichever of a label and its controller goes
 * first detaches from the other.
 */
class THyperControler : public QObject
{
    Q_OBJECT

public:
    explicit THyperControler(QObject *parent = nullptr);
    ~THyperControler() override;

    QColor MasterColor() const { return m_masterColor; }
    /// Colours every attached label.
    void SetMasterColor(const QColor &color);
    const TOnMasterClickEvent &OnMasterLabelClick() const { return m_onMasterLabelClick; }
    void SetOnMasterLabelClick(TOnMasterClickEvent handler) { m_onMasterLabelClick = std::move(handler); }

    /// Adds a label once.
    void AddLabelToList(THyperLabel *label);
    void RemoveLabelFromList(THyperLabel *label);
    const QList<THyperLabel *> &Labels() const { return m_labelList; }

private:
    QList<THyperLabel *> m_labelList;
    TOnMasterClickEvent m_onMasterLabelClick;
    QColor m_masterColor = QColor(Qt::blue);
};

/**
 * A clickable, underlined label. A click goes to the label's own clicked()
 * connections when it has any; otherwise its controller's OnMasterLabelClick
 * fills a buffer that, when still valid, goes to the label's OnMasterReturn.
 */
class THyperLabel : public QLabel
{
    Q_OBJECT

public:
    explicit THyperLabel(QWidget *parent = nullptr);
    ~THyperLabel() override;

    THyperControler *MasterControler() const { return m_masterControler; }
    /// Moves the label to `controler` and takes its colour; nullptr just detaches.
    void SetMasterControler(THyperControler *controler);
    const TOnMasterReturnEvent &OnMasterReturn() const { return m_onMasterReturn; }
    void SetOnMasterReturn(TOnMasterReturnEvent handler) { m_onMasterReturn = std::move(handler); }
    /// A free number the owning form tells its labels apart by.
    qint32 BufferID() const { return m_bufferID; }
    void SetBufferID(qint32 id) { m_bufferID = id; }

    /// The link colour (the hover colour shows only while the mouse is over the label).
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &color);

    /// What a mouse click does.
    void Click();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class THyperControler;
    void applyColor(const QColor &color);

    THyperControler *m_masterControler = nullptr;
    TOnMasterReturnEvent m_onMasterReturn;
    qint32 m_bufferID = 0;
    QColor m_fontColor = QColor(Qt::blue);
};
