/*
 * Gives combo boxes an accessible interface that exposes the popup list and the line edit as
 * children, reports whether the list is open, lets both actions open or close it, and takes the
 * name from a buddy label when the box has no accessible name of its own. installComboBoxNames
 * registers comboBoxFactory with QAccessible. Qt then asks the factory by class name, and only a
 * widget whose class name is QComboBox gets NamedComboBox; for any other name the factory returns
 * null.
 */
#include "screens/common/combo_box_names.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A combo box as assistive technology sees it: the list of its items as its first child,
// its line edit as the second when it is editable, and an action that opens the list.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QComboBox* box() const { return static_cast<QComboBox*>(object()); }

    // The popup view is always child 0, and the line edit is child 1 only when the box is
    // editable; child and indexOfChild keep the same numbering.
    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point arrives in global coordinates and is mapped into the box's coordinates, where
        // the line edit's geometry lives. Only the line edit is found by position.
        if (box()->isEditable() &&
            box()->lineEdit()->geometry().contains(box()->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return nameOf(box());
        case QAccessible::Value:
            // An editable box reports the typed text, which may not match any item.
            return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        // Expanded and collapsed both follow whether the popup view is visible.
        s.collapsed = !s.expanded;
        s.editable = box()->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        // Both action names toggle the popup, and any other name is ignored.
        if (action != showMenuAction() && action != pressAction())
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Its own accessible name, else the label that names it.
    static QString nameOf(QComboBox* box) {
        if (!box->accessibleName().isEmpty())
            return box->accessibleName();
        // The window's first label whose buddy is this box wins, with every & removed from its
        // text.
        if (QWidget* top = box->window())
            for (QLabel* label : top->findChildren<QLabel*>())
                if (label->buddy() == box)
                    return label->text().remove(QLatin1Char('&')).trimmed();
        return {};
    }
};

QAccessibleInterface* comboBoxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new NamedComboBox(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

void installComboBoxNames() {
    // The static initializer runs once per process, so repeated calls install the factory only
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxFactory);
        return true;
    }();
    (void)installed;
}
