#pragma once

#include "paper/stationery_faces.h"
#include "typeset/typeset_engine.h"

#include <functional>
#include <optional>
#include <QDialog>
#include <QFont>

class QListWidget;

// The ensemble lettering choice: the stationery faces first, each showing the current
// wording set in it, then every font of the system behind "All Fonts".
class LetteringDialog : public QDialog {
    Q_OBJECT
public:
    // sample: the current wording as the engine takes it; its font is replaced per face.
    LetteringDialog(QWidget* parent, const StationeryFaces& faces, const TypesetInput& sample,
                    const QFont& initial);

    // The font chosen; nothing when the dialog was cancelled.
    std::optional<QFont> chosen() const { return chosen_; }
    QListWidget* faceList() const { return list_; }
    // Every font of the system; a font dialog unless replaced (tests).
    std::function<std::optional<QFont>(const QFont& initial)> chooseAnyFont;

    // Takes the face chosen in the list; a face not offered for the card is not taken.
    void accept() override;

private:
    void allFontsPressed();

    QVector<StationeryFace> faces_;
    QFont initial_;
    QListWidget* list_ = nullptr;
    std::optional<QFont> chosen_;
};

// The wording set in a face, as a picture of its wording area (for the list).
QImage letteringSample(const TypesetInput& sample, const StationeryFace& face, double dpi);
