/*
 * Creates a named push button, with auto-default off, as a child of parent.
 */
#include "screens/common/button_widget.h"

#include <QPushButton>

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
