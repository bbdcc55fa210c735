#pragma once

#include "ui/tfmksbase.h"
#include "ui/tfrbase.h"

#include <QLineEdit>
#include <QVBoxLayout>

// A form that records the colours its hooks are given.
class ProbeForm : public TfmKSBase
{
    Q_OBJECT

public:
    explicit ProbeForm(QWidget *parent = nullptr) : TfmKSBase(parent) { new QVBoxLayout(this); }

    QLineEdit *addEdit(const QString &name)
    {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        layout()->addWidget(edit);
        return edit;
    }

    QList<QColor> colors;

protected:
    void SetColors(const QColor &color) override { colors << color; }
};

// A frame with one watched edit, recording its colours like the form.
class ProbeFrame : public TfrBase
{
    Q_OBJECT

public:
    explicit ProbeFrame(QWidget *parent) : TfrBase(parent)
    {
        setObjectName("frProbe");
        edit = new QLineEdit(this);
        edit->setObjectName("edInFrame");
        (new QVBoxLayout(this))->addWidget(edit);
        parent->layout()->addWidget(this);
        watchOwnedEdits();
        DoOnCreateFrame();
    }

    QLineEdit *edit;
    QList<QColor> colors;

protected:
    void SetColors(const QColor &color) override { colors << color; }
};

