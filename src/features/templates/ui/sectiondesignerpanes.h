#pragma once

#include "ui/sectiondesignerpane.h"

class TSectionDesigner;
class TSectionRuler;

/// A section designer between a horizontal and a vertical ruler in inches, as other features' screens hold it.
class RuledSectionDesignerPane final : public SectionDesignerPane
{
    Q_OBJECT

public:
    explicit RuledSectionDesignerPane(QWidget *parent = nullptr);

    void SetFieldNames(const QStringList &names) override;
    QStringList FieldNames() const override;
    void SetImageFieldNames(const QStringList &names) override;
    QStringList ImageFieldNames() const override;
    void SetPageWidthInch(double inches) override;
    double PageWidthInch() const override;
    void SetReadOnly(bool readOnly) override;
    bool IsReadOnly() const override;
    bool LoadDesign(const QByteArray &bytes) override;
    QByteArray SaveDesign() override;
    int ElementCount() const override;
    void AddText(double left, double top) override;
    void AddRichText(double left, double top) override;
    bool AddPicture(double left, double top, double width, double height) override;

    TSectionDesigner *Designer() const { return m_designer; }

private:
    TSectionDesigner *m_designer = nullptr;
    TSectionRuler *m_horzRuler = nullptr;
    TSectionRuler *m_vertRuler = nullptr;
    bool m_loading = false;
};

/// Installs the ruled designer panes as the program's SectionDesignerPanes.
void InstallSectionDesignerPanes();
