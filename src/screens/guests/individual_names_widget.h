#pragma once

#include <QGroupBox>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

// The individual names of one guest (one per attendee, for name place cards): the box
// cbo_indvnames, "Add New", "Delete" and the label that says where the user is.
class IndividualNamesWidget : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int kMaxNames = 10;

    explicit IndividualNamesWidget(QWidget* parent = nullptr);

    // Shows a guest's names with the first one chosen.
    void setNames(const QStringList& names);
    QStringList names() const;
    void setNameAt(int index, const QString& name);
    void setLabel(const QString& text);
    void clearNames() { setNames({}); }

    QComboBox* box() const { return box_; }
    QLabel* label() const { return label_; }

signals:
    // After Add New and Delete the guest's names are stored at once.
    void storeRequested();

private:
    void enterPressed();
    void addNew();
    void deleteChosen();
    void updateButtons();
    void showPosition();

    QComboBox* box_ = nullptr;
    QPushButton* addNew_ = nullptr;
    QPushButton* delete_ = nullptr;
    QLabel* label_ = nullptr;
};
