#pragma once

#include "features/templates/client/sections/pagealign.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <vector>

enum class TSecRulerType { rtHorizontal, rtVertical };

/**
 * A ruler beside the section designer: a white strip with unit ticks (12 pixels), quarter ticks
 * (8 pixels) and the other fraction ticks (4 pixels), sixteen parts to the inch or ten to the
 * centimeter, and the unit numbers. Its first pixel shows the design position StartAt (in its unit),
 * which the designer sets in pixels from its scroll position (StartAtPix).
 */
class TSectionRuler : public QWidget
{
    Q_OBJECT

public:
    struct Tick
    {
        int at = 0; ///< x of a horizontal ruler, y of a vertical one
        int length = 0;
    };
    struct Number
    {
        QPoint at;
        QString text;
    };

    explicit TSectionRuler(QWidget *parent = nullptr);

    TSecRulerType RulerType() const { return m_rulerType; }
    void SetRulerType(TSecRulerType type);
    TScaleType ScaleType() const { return m_scaleType; }
    void SetScaleType(TScaleType type);
    bool ShowNumerics() const { return m_showNumerics; }
    void SetShowNumerics(bool show);
    double StartAt() const { return m_startAt; }
    void SetStartAt(double startAt);
    int StartAtPix() const { return m_startAtPix; }
    void SetStartAtPix(int pixels);
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    int PartsPerUnit() const { return m_scaleType == TScaleType::stCentimeters ? 10 : 16; }

    /// The ticks and numbers as painted, for the ruler's present length.
    std::vector<Tick> Ticks() const;
    std::vector<Number> Numbers() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int ppi() const;
    int length() const;
    /// The place of unit `unit` along the ruler, before rounding.
    double unitAt(int unit) const;

    TSecRulerType m_rulerType = TSecRulerType::rtHorizontal;
    TScaleType m_scaleType = TScaleType::stInches;
    bool m_showNumerics = true;
    double m_startAt = 0;
    int m_startAtPix = 0;
    QColor m_color = Qt::white;
};
