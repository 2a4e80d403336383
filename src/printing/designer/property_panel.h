#pragma once

#include "printing/designer/object_properties.h"

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;

namespace designer {

class DesignScene;
class TemplateDocument;

// The properties of the selection: the first selected object shows its values, and an
// edit goes to every selected object that has that property. Below, the current band.
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    PropertyPanel(TemplateDocument& document, DesignScene& scene, QWidget* parent = nullptr);

    // The datasets a data band can walk.
    void setDatasets(const QStringList& datasets);
    void refresh();

private:
    struct Row {
        Property property;
        QWidget* editor;
        std::function<void(const QVariant&)> show;
    };

    void apply(Property property, const QVariant& value);
    void addRow(QFormLayout* form, const QString& label, Property property, QWidget* editor,
                std::function<void(const QVariant&)> show);
    void addNumber(QFormLayout* form, const QString& label, Property property, double minimum, double maximum,
                   const QString& suffix);
    void addCheck(QFormLayout* form, const QString& label, Property property);
    void addChoice(QFormLayout* form, const QString& label, Property property, const QStringList& choices);
    void addLine(QFormLayout* form, const QString& label, Property property);
    void addColour(QFormLayout* form, const QString& label, Property property, bool canBeNone);
    void addText(QFormLayout* form);
    void addFont(QFormLayout* form);
    void buildBandRows(QFormLayout* form);
    void refreshBand();

    TemplateDocument& m_document;
    DesignScene& m_scene;
    std::vector<Row> m_rows;
    QDoubleSpinBox* m_bandHeight = nullptr;
    QComboBox* m_bandDataset = nullptr;
};

} // namespace designer
