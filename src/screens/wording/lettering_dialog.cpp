/*
 * Shows the stationery faces as a list, each row's icon the caller's wording typeset in that face
 * at a small resolution, with its label, description and family. Faces not offered for the card's
 * item are disabled and carry the reason as a tooltip. The face matching the initial font starts
 * selected. OK or a double-click goes through accept(), which takes only an enabled face. "All
 * Fonts..." runs the replaceable chooseAnyFont and takes whatever it returns, and chosen_ stays
 * empty when the dialog is cancelled.
 */
#include "screens/wording/lettering_dialog.h"

#include "platform/qt_canvas.h"
#include "platform/text_measure.h"
#include "typeset/typeset_layout.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Resolution of the list's sample pictures: the wording area's twip size is turned into pixels at
// this rate rather than at the screen's.
constexpr double kSampleDpi = 48;

QFont fontOf(const StationeryFace& face) {
    QFont f(face.family);
    f.setBold(face.bold);
    f.setItalic(face.italic);
    f.setPointSize(8); // the size is the typesetting's, never the dialog's
    return f;
}
} // namespace

// Sets a copy of the wording in the face alone: the font name, bold and italic are swapped in, the
// artwork is dropped, and the layout fitted with Qt's text measure is drawn on a white picture the
// size of the wording area.
QImage letteringSample(const TypesetInput& sample, const StationeryFace& face, double dpi) {
    TypesetInput in = sample;
    in.letteringFont.name = face.family;
    in.letteringFont.bold = face.bold;
    in.letteringFont.italic = face.italic;
    in.drawArtwork = nullptr;
    in.artworkAt.reset();
    const DeviceResolution resolution(dpi, dpi);
    const QSize size = resolution.toPixels(TwipSize{Twips(in.areaWidth), Twips(in.areaHeight)});
    // A zero or negative area gives a null image, and the list row then gets an empty icon.
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QtTextMeasure measure;
    const TypesetLayout layout = fitTypeset(in, measure);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QtCanvas canvas(&painter, resolution);
    canvas.setTextTransparent(true);
    drawTypesetLayout(canvas, layout);
    return image;
}

LetteringDialog::LetteringDialog(QWidget* parent, const StationeryFaces& faces,
                                 const TypesetInput& sample, const QFont& initial)
    : QDialog(parent), faces_(faces.faces), initial_(initial) {
    setObjectName(QStringLiteral("dlg_lettering"));
    setWindowTitle(QStringLiteral("Ensemble Lettering Font"));
    // Default for "All Fonts..."; being a public member set here, a test can replace it after
    // construction and before the button is pressed.
    chooseAnyFont = [this](const QFont& from) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(
            &ok, from, this, QStringLiteral("Ensemble Lettering Font"), QFontDialog::ScalableFonts);
        return ok ? std::optional<QFont>(f) : std::nullopt;
    };
    auto* v = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Stationery faces, showing your wording:"), this);
    v->addWidget(heading);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lst_faces"));
    list_->setAccessibleName(QStringLiteral("Stationery faces"));
    list_->setIconSize(QSize(220, 160));
    list_->setMinimumSize(520, 420);
    // Rows are added in faces_ order, so a row number is also an index into faces_, which accept()
    // relies on.
    for (const StationeryFace& face : faces_) {
        auto* row = new QListWidgetItem(
            QIcon(QPixmap::fromImage(letteringSample(sample, face, kSampleDpi))),
            face.label + QStringLiteral("\n") + face.description + QStringLiteral("\n(") +
                face.family + (face.italic ? QStringLiteral(" Italic)") : QStringLiteral(")")),
            list_);
        if (!face.offeredFor(sample.item)) {
            row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
            row->setToolTip(QStringLiteral("Not offered for this card: ") +
                            face.withheld.value(sample.item));
        }
        // Preselects the face matching the initial font by family (case ignored), bold and italic;
        // if several faces match, the last one stays current.
        if (face.family.compare(initial.family(), Qt::CaseInsensitive) == 0 &&
            face.italic == initial.italic() && face.bold == initial.bold())
            list_->setCurrentItem(row);
    }
    v->addWidget(list_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* all = buttons->addButton(QStringLiteral("All Fonts..."), QDialogButtonBox::ActionRole);
    all->setObjectName(QStringLiteral("cmd_allfonts"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmd_ok"));
    v->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &LetteringDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(all, &QPushButton::clicked, this, &LetteringDialog::allFontsPressed);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

// With no current row, or a disabled one, the dialog stays open and chosen_ is unchanged; the font
// is rebuilt from the face by fontOf.
void LetteringDialog::accept() {
    const int row = list_->currentRow();
    if (row < 0 || row >= faces_.size() || !(list_->item(row)->flags() & Qt::ItemIsEnabled))
        return;
    chosen_ = fontOf(faces_[row]);
    QDialog::accept();
}

// Calls QDialog::accept directly, so a system font is taken as returned, without the list's
// offered check; an unset function or a cancelled choice leaves the dialog open.
void LetteringDialog::allFontsPressed() {
    const std::optional<QFont> font = chooseAnyFont ? chooseAnyFont(initial_) : std::nullopt;
    if (!font)
        return;
    chosen_ = font;
    QDialog::accept();
}
