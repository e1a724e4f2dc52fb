#pragma once

class QPushButton;
class QString;
class QWidget;

// A push button named for tests and the tour; it never takes Enter as the form's default,
// so Enter in a text box does not press it.
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent);
