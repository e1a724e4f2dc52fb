#pragma once

#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The help window "frm_help": the help document with Back, Forward, Contents and Close;
// Esc closes it. Screen readers meet the document as a document, with its text.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(const QString& helpFile, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }
    void showAnchor(const QString& anchor);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QUrl document_;
    QTextBrowser* browser_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
};

// Registers the accessible interface that gives the help document the role of a
// document; called once before the first viewer is shown.
void installHelpDocumentAccessibility();
