/*
 * Edits custom paper layouts held in numbered slots, with the CustomPaperEditor member holding the
 * paper state and its rules. Each control forwards its change to the editor and then calls
 * refresh, which copies the editor's state back into the widgets. The refreshing_ flag stops the
 * toggles that refresh itself causes from being taken as user choices. New opens the
 * predefined-shapes panel, whose per-slot choices reach the editor only on Press when Finished.
 * Typed lengths stay in the boxes until Refresh or Return hands all four to the editor, while the
 * spin buttons apply at once.
 */
#include "screens/paper/custom_paper_screen.h"
#include "platform/help_file.h"
#include "screens/common/help_window.h"

#include "platform/ui.h"
#include "screens/common/button_widget.h"
#include "screens/paper/paper_pictures.h"
#include "state/data_module.h"

#include <cmath>
#include <QButtonGroup>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {
// The pointer readout in eventFilter subtracts the same width to find the sheet's corner in the
// drawing.
constexpr int kRuler = 22; // pixels of the rulers beside the drawing

// Typed and pasted text of a length box: only what can be a length in the unit.
class LengthValidator : public QValidator {
public:
    LengthValidator(const CustomPaperEditor& editor, QObject* parent)
        : QValidator(parent), editor_(editor) {}
    // Only Acceptable or Invalid, never Intermediate: a keystroke that leaves text
    // acceptableLengthText rejects in the editor's current unit is refused outright. The unit is
    // read on every call, so a change of unit changes what may be typed.
    State validate(QString& input, int&) const override {
        return acceptableLengthText(input, editor_.unit()) ? Acceptable : Invalid;
    }

private:
    const CustomPaperEditor& editor_;
};

// Fold count passed to layoutPicture: 2 for BiFold, 3 for TriFold, 0 for any other stock.
int foldsOf(StockType s) {
    return s == StockType::BiFold ? 2 : s == StockType::TriFold ? 3 : 0;
}

// The slot at a quarter of its size with rulers above and to the left.
QImage drawingWithRulers(const Layout& l, StockType stock, const Picture* artwork, double dpi,
                         bool metric) {
    // Pixels per inch of paper at quarter size; at 96 dpi this is 24.
    const double px = 0.25 * dpi;
    const QImage sheet = layoutPicture(l, 0.25, dpi, foldsOf(stock), artwork);
    // Room for the rulers above and to the left, plus a 4-pixel border on the right and bottom
    // beyond the sheet.
    QImage image(sheet.width() + kRuler + 4, sheet.height() + kRuler + 4,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(240, 240, 240));
    QPainter p(&image);
    p.drawImage(kRuler, kRuler, sheet);
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    // Long ticks every inch (or 5 cm), short every half inch (or 1 cm).
    const double unit = metric ? 1 / 2.54 : 0.5;
    const int longEvery = metric ? 5 : 2;
    // Tick k lies k x unit x px pixels from the sheet's corner; e.g. in inches at 96 dpi that is
    // every 12 pixels. The loop runs until a tick passes both the width and the height, and each
    // ruler draws only the ticks within its own side.
    for (int k = 0;; ++k) {
        const double at = k * unit * px;
        if (at > sheet.width() && at > sheet.height())
            break;
        const int len = k % longEvery == 0 ? 8 : 4;
        if (at <= sheet.width()) {
            p.drawLine(QPointF(kRuler + at, kRuler - len), QPointF(kRuler + at, kRuler));
            // Each long tick after the first is numbered: k / longEvery whole inches, or that
            // count times 5 centimetres, so k = 10 in metric reads 10.
            if (k % longEvery == 0 && k > 0)
                p.drawText(QPointF(kRuler + at + 1, 9),
                           QString::number(k / longEvery * (metric ? 5 : 1)));
        }
        if (at <= sheet.height()) {
            // The left ruler mirrors the top one, with its numbers just above each long tick.
            p.drawLine(QPointF(kRuler - len, kRuler + at), QPointF(kRuler, kRuler + at));
            if (k % longEvery == 0 && k > 0)
                p.drawText(QPointF(1, kRuler + at - 1),
                           QString::number(k / longEvery * (metric ? 5 : 1)));
        }
    }
    return image;
}
} // namespace

CustomPaperScreen::CustomPaperScreen(DataModule& dm, const QString& currentKind, QWidget* opener)
    : ChildWindow(opener), dm_(dm), editor_(dm, currentKind) {
    setObjectName(QStringLiteral("frm_custom"));
    HelpWindow::setHelpContext(this, HelpContext::CustomPaper);
    // Every control is built before the first refresh fills them all from the editor.
    buildControls();
    refresh();
}

void CustomPaperScreen::buildControls() {
    auto* top = new QVBoxLayout(this);
    top->addLayout(buildFunctionRow());
    auto* intro = new QLabel(QStringLiteral("Click a paper below to edit it (right-click or "
                                            "press Delete to remove it). Press New to start "
                                            "from the predefined shapes, Load to start from "
                                            "your current paper or your saved custom paper. "
                                            "Save writes the custom paper at once: Cancel in "
                                            "the paper stock selector does not undo it."),
                             this);
    intro->setWordWrap(true);
    top->addWidget(intro);
    top->addLayout(buildSlotRow());
    top->addWidget(buildShapePanel());
    // Hidden until New opens it.
    shapePanel_->hide();
    // The editing area takes all the spare height.
    top->addLayout(buildEditingArea(), 1);
    resize(1000, 720);
}

QHBoxLayout* CustomPaperScreen::buildFunctionRow() {
    auto* functions = new QHBoxLayout;
    const char* const captions[5] = {"New", "Load", "Exit", "Print Dimensions", "Save"};
    // The button index is what pressFunction switches on: 0 New, 1 Load, 2 Exit, 3 Print
    // Dimensions, 4 Save.
    for (int i = 0; i < 5; ++i) {
        function_[size_t(i)] = makeButton(QStringLiteral("cmd_function_%1").arg(i),
                                          QString::fromLatin1(captions[i]), this);
        functions->addWidget(function_[size_t(i)]);
        connect(function_[size_t(i)], &QPushButton::clicked, this, [this, i] { pressFunction(i); });
    }
    auto* nameLabel = new QLabel(QStringLiteral("Paper name:"), this);
    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("txt_filename"));
    fileName_->setAccessibleName(QStringLiteral("Paper name"));
    fileName_->setMaxLength(40);
    // The filter refuses Return, and characters a file name may not hold, as they are typed.
    fileName_->installEventFilter(this);
    nameLabel->setBuddy(fileName_);
    functions->addWidget(nameLabel);
    functions->addWidget(fileName_, 1);
    connect(fileName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Pasted text keeps only what a file name may hold.
        editor_.setFileName(text);
        // When the editor dropped characters, the box takes its cleaned name and the cursor stays,
        // but no further than the new end; e.g. a cursor at 7 in a name cleaned to 5 characters
        // goes to 5.
        if (editor_.fileName() != text) {
            const int at = fileName_->cursorPosition();
            fileName_->setText(editor_.fileName());
            fileName_->setCursorPosition(std::min<int>(at, int(editor_.fileName().size())));
        }
    });
    return functions;
}

QHBoxLayout* CustomPaperScreen::buildSlotRow() {
    auto* slotRow = new QHBoxLayout;
    for (int n = 1; n <= kCustomSlotCount; ++n) {
        auto* b = new QToolButton(this);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setObjectName(QStringLiteral("pic_layout_%1").arg(n));
        b->setAccessibleName(slotName(n));
        b->setToolTip(slotName(n));
        // Checkable with no button group: refreshSlots checks only the edited slot, and
        // followCheck restores it if the user unchecks it.
        b->setCheckable(true);
        // The filter turns a right-click or Delete on the button into deleting that slot.
        b->installEventFilter(this);
        b->setStyleSheet(QStringLiteral("QToolButton { border: 3px solid transparent; "
                                        "padding: 2px; }"
                                        "QToolButton:checked { border: 3px solid red; }"));
        slots_[size_t(n - 1)] = b;
        slotRow->addWidget(b);
        followCheck(b, [this, n] { selectSlot(n); });
    }
    slotRow->addStretch(1);
    return slotRow;
}

// The item panel beside the drawing, with the pointer's position above it and the
// artwork below.
QHBoxLayout* CustomPaperScreen::buildEditingArea() {
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildItemPanel());
    auto* right = new QVBoxLayout;
    drawing_ = new QLabel(this);
    drawing_->setObjectName(QStringLiteral("pic_drawing"));
    drawing_->setAccessibleName(QStringLiteral("Layout drawing"));
    drawing_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Mouse tracking makes move events arrive without a button held, for the pointer readout in
    // eventFilter.
    drawing_->setMouseTracking(true);
    drawing_->installEventFilter(this);
    pointer_ = new QLabel(this);
    pointer_->setObjectName(QStringLiteral("lbl_pointer"));
    right->addWidget(pointer_);
    right->addWidget(drawing_, 1);
    right->addWidget(buildArtworkPanel());
    middle->addLayout(right, 1);
    return middle;
}

QGroupBox* CustomPaperScreen::buildShapePanel() {
    shapePanel_ = new QGroupBox(QStringLiteral("Predefined Shapes"), this);
    shapePanel_->setObjectName(QStringLiteral("fr_shapes"));
    auto* l = new QGridLayout(shapePanel_);
    auto* slotGroup = new QButtonGroup(shapePanel_);
    for (int n = 1; n <= kCustomSlotCount; ++n) {
        auto* r = new QRadioButton(slotName(n), shapePanel_);
        r->setObjectName(QStringLiteral("opt_shapeslot_%1").arg(n));
        slotGroup->addButton(r);
        shapeLabels_[size_t(n - 1)] = new QLabel(QStringLiteral("NO SELECTION"), shapePanel_);
        shapeSlots_[size_t(n - 1)] = r;
        l->addWidget(r, n - 1, 0);
        l->addWidget(shapeLabels_[size_t(n - 1)], n - 1, 1);
        // Records which slot the next shape click fills.
        followCheck(r, [this, n] { shapeSlot_ = n; });
    }
    shapeSlots_[0]->setChecked(true);
    const char* const columns[3] = {"NON-FOLD", "BIFOLD", "TRIFOLD or ZFOLD"};
    const char* const rows[3] = {"TALL", "WIDE", "SQUARE"};
    for (int c = 0; c < 3; ++c)
        l->addWidget(new QLabel(QString::fromLatin1(columns[c]), shapePanel_), 0, 3 + c,
                     Qt::AlignHCenter);
    for (int s = 0; s < kShapeCount; ++s) {
        // Shapes run row by row, three to a row: shape s goes in row 1 + s / 3 under column 3 + s
        // % 3, so shape 4 is the WIDE row's BIFOLD button. Each row's label goes in column 2,
        // beside its first shape.
        const int row = s / 3, col = s % 3;
        if (col == 0)
            l->addWidget(new QLabel(QString::fromLatin1(rows[row]), shapePanel_), 1 + row, 2);
        auto* b = new QPushButton(shapePanel_);
        b->setObjectName(QStringLiteral("pic_selectpaper_%1").arg(s));
        b->setAccessibleName(shapeName(s));
        b->setToolTip(shapeName(s));
        b->setAutoDefault(false);
        // Shape icons at 0.06 scale, the same scale as the slot buttons.
        const QImage image =
            layoutPicture(shapeLayout(s), 0.06, logicalDpiX(), foldsOf(shapeStock(s)));
        b->setIcon(QPixmap::fromImage(image));
        b->setIconSize(image.size());
        shapeButtons_[size_t(s)] = b;
        l->addWidget(b, 1 + row, 3 + col);
        connect(b, &QPushButton::clicked, this, [this, s] { chooseShape(shapeSlot_, s); });
    }
    auto* deselect =
        makeButton(QStringLiteral("cmd_deselect"), QStringLiteral("Deselect"), shapePanel_);
    auto* finished = makeButton(QStringLiteral("cmd_finished"),
                                QStringLiteral("Press when Finished"), shapePanel_);
    l->addWidget(deselect, 4, 0);
    l->addWidget(finished, 4, 1);
    // Deselect stores -1 for the chosen slot, the same value New gives every slot.
    connect(deselect, &QPushButton::clicked, this, [this] { chooseShape(shapeSlot_, -1); });
    connect(finished, &QPushButton::clicked, this, [this] { finishShapes(); });
    return shapePanel_;
}

QGroupBox* CustomPaperScreen::buildItemPanel() {
    itemPanel_ = new QGroupBox(QStringLiteral("Paper Stock"), this);
    itemPanel_->setObjectName(QStringLiteral("fr_item"));
    auto* l = new QVBoxLayout(itemPanel_);
    l->addLayout(buildItemButtons());
    itemInfo_ = new QLabel(itemPanel_);
    itemInfo_->setObjectName(QStringLiteral("lbl_iteminfo"));
    itemInfo_->setWordWrap(true);
    l->addWidget(itemInfo_);
    buildLengthBoxes(l);
    l->addWidget(buildUnitPanel());
    l->addWidget(buildStockPanel());
    l->addStretch(1);
    return itemPanel_;
}

// Paper Stock, Wording, Artwork, Envelope: which part of the slot the boxes measure.
QHBoxLayout* CustomPaperScreen::buildItemButtons() {
    auto* itemRow = new QHBoxLayout;
    const char* const itemCaptions[4] = {"Paper Stock", "Wording", "Artwork", "Envelope"};
    for (int i = 0; i < 4; ++i) {
        items_[size_t(i)] = makeButton(QStringLiteral("cmd_item_%1").arg(i),
                                       QString::fromLatin1(itemCaptions[i]), itemPanel_);
        items_[size_t(i)]->setCheckable(true);
        itemRow->addWidget(items_[size_t(i)]);
        // The index is cast to EditItem, and refreshBoxes checks the button at int(item), so the
        // caption order follows that enum.
        followCheck(items_[size_t(i)], [this, i] { chooseItem(EditItem(i)); });
    }
    return itemRow;
}

// The four length boxes with their spin buttons, then Refresh.
void CustomPaperScreen::buildLengthBoxes(QVBoxLayout* l) {
    auto* grid = new QGridLayout;
    const char* const names[4] = {"Left", "Top", "Width", "Height"};
    for (int i = 0; i < 4; ++i) {
        boxLabels_[size_t(i)] = new QLabel(QString::fromLatin1(names[i]), itemPanel_);
        boxes_[size_t(i)] = new QLineEdit(itemPanel_);
        boxes_[size_t(i)]->setObjectName(QStringLiteral("txt_value_%1").arg(i));
        boxes_[size_t(i)]->setAccessibleName(QString::fromLatin1(names[i]));
        boxes_[size_t(i)]->setValidator(new LengthValidator(editor_, boxes_[size_t(i)]));
        boxLabels_[size_t(i)]->setBuddy(boxes_[size_t(i)]);
        grid->addWidget(boxLabels_[size_t(i)], i, 0);
        grid->addWidget(boxes_[size_t(i)], i, 1);
        // d = 0 is the down button and d = 1 the up one, in columns 2 and 3 of the box's row.
        for (int d = 0; d < 2; ++d) {
            const bool up = d == 1;
            auto* b = makeButton(QStringLiteral("spin_%1_%2").arg(i).arg(up ? "up" : "down"),
                                 up ? QStringLiteral("+") : QStringLiteral("-"), itemPanel_);
            b->setAccessibleName(QString::fromLatin1(names[i]) +
                                 (up ? QStringLiteral(" up") : QStringLiteral(" down")));
            // Auto-repeat keeps clicking while the button is held, each click one spin step.
            b->setAutoRepeat(true);
            b->setMaximumWidth(32);
            spins_[size_t(i)][size_t(d)] = b;
            grid->addWidget(b, i, 2 + d);
            connect(b, &QPushButton::clicked, this, [this, i, up] { spin(i, up ? 1 : -1); });
        }
        // Typing only marks the boxes and arms Refresh; nothing reaches the editor until Refresh
        // or Return.
        connect(boxes_[size_t(i)], &QLineEdit::textEdited, this, [this] {
            boxesTyped_ = true;
            refresh_->setText(QStringLiteral("Press to Refresh"));
            refresh_->setEnabled(true);
        });
        // Return in any box applies all four boxes at once.
        connect(boxes_[size_t(i)], &QLineEdit::returnPressed, this, [this] { pressRefresh(); });
    }
    l->addLayout(grid);
    refresh_ = makeButton(QStringLiteral("cmd_refresh"), QStringLiteral("Refresh"), itemPanel_);
    refresh_->setEnabled(false);
    l->addWidget(refresh_);
    connect(refresh_, &QPushButton::clicked, this, [this] { pressRefresh(); });
}

QGroupBox* CustomPaperScreen::buildUnitPanel() {
    auto* unitBox = new QGroupBox(QStringLiteral("Units"), itemPanel_);
    auto* ul = new QGridLayout(unitBox);
    const char* const unitNames[3] = {"Decimals", "Fractions", "Millimeters"};
    auto* unitGroup = new QButtonGroup(unitBox);
    auto* stepGroup = new QButtonGroup(unitBox);
    for (int i = 0; i < 3; ++i) {
        units_[size_t(i)] = new QRadioButton(QString::fromLatin1(unitNames[i]), unitBox);
        units_[size_t(i)]->setObjectName(QStringLiteral("opt_decfrac_%1").arg(i));
        unitGroup->addButton(units_[size_t(i)]);
        // The step radios get no text here; refresh writes their captions for the current unit.
        steps_[size_t(i)] = new QRadioButton(unitBox);
        steps_[size_t(i)]->setObjectName(QStringLiteral("opt_spin_incr_%1").arg(i));
        stepGroup->addButton(steps_[size_t(i)]);
        ul->addWidget(units_[size_t(i)], 0, i);
        ul->addWidget(steps_[size_t(i)], 1, i);
        // The index is cast to LengthUnit, and refresh checks the radio at int(editor_.unit()), so
        // the order follows that enum.
        followCheck(units_[size_t(i)], [this, i] { chooseUnit(LengthUnit(i)); });
        followCheck(steps_[size_t(i)], [this, i] { chooseStep(i); });
    }
    return unitBox;
}

QGroupBox* CustomPaperScreen::buildStockPanel() {
    auto* stockBox = new QGroupBox(QStringLiteral("Stock Type"), itemPanel_);
    auto* sl = new QHBoxLayout(stockBox);
    const char* const stockNames[3] = {"NonFold", "BiFold", "TriFold"};
    auto* stockGroup = new QButtonGroup(stockBox);
    for (int i = 0; i < 3; ++i) {
        stock_[size_t(i)] = new QRadioButton(QString::fromLatin1(stockNames[i]), stockBox);
        stock_[size_t(i)]->setObjectName(QStringLiteral("opt_stocktype_%1").arg(i));
        stockGroup->addButton(stock_[size_t(i)]);
        sl->addWidget(stock_[size_t(i)]);
        // A stock change redraws only the drawing; the boxes and the slot icons wait for the next
        // refresh.
        followCheck(stock_[size_t(i)], [this, i] {
            editor_.setStock(StockType(i));
            refreshDrawing();
        });
    }
    orientation_ = new QLabel(stockBox);
    orientation_->setObjectName(QStringLiteral("lbl_orientation"));
    sl->addWidget(orientation_);
    return stockBox;
}

QGroupBox* CustomPaperScreen::buildArtworkPanel() {
    artworkPanel_ = new QGroupBox(QStringLiteral("Artwork"), this);
    artworkPanel_->setObjectName(QStringLiteral("fr_artwork"));
    auto* l = new QVBoxLayout(artworkPanel_);
    auto* row = new QHBoxLayout;
    const char* const sources[4] = {"BMP", "WMF", "JPG", "Internal Stock"};
    for (int i = 0; i < 4; ++i) {
        artworkSources_[size_t(i)] =
            new QRadioButton(QString::fromLatin1(sources[i]), artworkPanel_);
        artworkSources_[size_t(i)]->setObjectName(QStringLiteral("opt_artsource_%1").arg(i));
        row->addWidget(artworkSources_[size_t(i)]);
        followCheck(artworkSources_[size_t(i)], [this, i] { chooseArtworkSource(i); });
    }
    holdAspect_ = new QCheckBox(QStringLiteral("Hold Aspect"), artworkPanel_);
    holdAspect_->setObjectName(QStringLiteral("ck_aspect"));
    row->addWidget(holdAspect_);
    connect(holdAspect_, &QCheckBox::toggled, this, [this](bool on) { editor_.setHoldAspect(on); });
    l->addLayout(row);
    artworkList_ = new QListWidget(artworkPanel_);
    artworkList_->setObjectName(QStringLiteral("lst_artwork"));
    artworkList_->setAccessibleName(QStringLiteral("Artwork pictures"));
    artworkList_->setMaximumHeight(110);
    l->addWidget(artworkList_);
    // itemActivated, not a single click, picks a picture, so moving through the list does not
    // change the artwork.
    connect(artworkList_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { chooseArtworkRow(artworkList_->row(item)); });
    // Shown only while the Artwork item is chosen; chooseItem sets this.
    artworkPanel_->hide();
    return artworkPanel_;
}

void CustomPaperScreen::followCheck(QAbstractButton* button, std::function<void()> act) {
    // Checked by a click, the keyboard or assistive technology alike. A chosen button the
    // user unchecks is checked again by the refresh: one of them is always the choice.
    connect(button, &QAbstractButton::toggled, this, [this, button, act = std::move(act)](bool on) {
        if (refreshing_)
            return;
        // Toggles caused by refresh setting the check states are ignored. A grouped or
        // auto-exclusive button loses its check only when another gains it, and that button's own
        // toggle carries the action.
        if (on)
            act();
        else if (!button->group() && !button->autoExclusive())
            refresh();
    });
}

void CustomPaperScreen::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    if (opener() && opener()->isVisible())
        opener()->hide();
    // The editor is activated on every show, then the controls are filled from it.
    editor_.activate();
    refresh();
}

bool CustomPaperScreen::aboutToClose() {
    // Read before close, since close may save and clear the pending changes.
    const bool wasPending = editor_.changesPending();
    if (!editor_.close()) {
        // Saved at the user's word; the editor stays open.
        if (wasPending && !editor_.changesPending())
            emit saved();
        refresh();
        // Returning false keeps the window open.
        return false;
    }
    return true;
}

bool CustomPaperScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fileName_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter are swallowed, so they do nothing in the name box.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
        const QString text = key->text();
        // A printable character a file name may not hold is refused with a message before it
        // reaches the box; control and editing keys pass through.
        if (!text.isEmpty() && text.at(0).isPrint() && !isFileNameChar(text.at(0))) {
            dm_.ui.message(QStringLiteral("This is used as a file name and the character you "
                                          "pressed is not permitted!"),
                           QStringLiteral("INVALID CHARACTER"), MsgIcon::Information);
            return true;
        }
        return false;
    }
    // A right-click (a context-menu event) or Delete on a slot button deletes that slot and is
    // consumed.
    for (int n = 1; n <= kCustomSlotCount; ++n) {
        if (watched != slots_[size_t(n - 1)])
            continue;
        if (event->type() == QEvent::ContextMenu) {
            deleteSlot(n);
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            deleteSlot(n);
            return true;
        }
    }
    if (watched == drawing_ && event->type() == QEvent::MouseMove) {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        const double px = 0.25 * logicalDpiX();
        const QRect shown = drawing_->contentsRect();
        // The pointer in inches of paper from the sheet's corner, undoing the quarter scale and
        // the ruler offset of drawingWithRulers; e.g. at 96 dpi, 24 pixels to the inch, a pointer
        // 22 + 48 pixels from the left reads 2 inches. Over the rulers the readout keeps its last
        // text.
        const double x = (at.x() - shown.left() - kRuler) / px;
        const double y = (at.y() - shown.top() - kRuler) / px;
        if (x >= 0 && y >= 0)
            pointer_->setText(QLatin1Char(' ') + editor_.format(x) + QStringLiteral("  x ") +
                              editor_.format(y) + QLatin1Char(' '));
    }
    // Each event not consumed above, the mouse moves included, also goes to ChildWindow's filter.
    return ChildWindow::eventFilter(watched, event);
}

void CustomPaperScreen::pressFunction(int index) {
    switch (index) {
    case 0:
        // New clears every slot's shape choice to -1 and shows the shape panel; the paper itself
        // changes only in finishShapes.
        shapes_ = {-1, -1, -1, -1};
        for (QLabel* l : shapeLabels_)
            l->setText(QStringLiteral("NO SELECTION"));
        shapePanel_->show();
        shapeSlots_[0]->setFocus();
        break;
    case 1:
        editor_.load();
        break;
    case 2:
        // Exit returns without a refresh: close runs aboutToClose, which refreshes by itself if
        // the window stays open.
        close();
        return;
    case 3:
        editor_.printDimensions();
        break;
    case 4:
        // saved is emitted only when the editor reports a save.
        if (editor_.save())
            emit saved();
        break;
    default:
        break;
    }
    refresh();
}

void CustomPaperScreen::chooseShape(int slot, int shape) {
    // Ignores a slot outside 1..kCustomSlotCount; shape -1 means no shape for the slot.
    if (slot < 1 || slot > kCustomSlotCount)
        return;
    shapes_[size_t(slot - 1)] = shape;
    shapeLabels_[size_t(slot - 1)]->setText(shapeName(shape));
}

void CustomPaperScreen::finishShapes() {
    // Hands every per-slot choice to the editor at once.
    editor_.newFromShapes(shapes_);
    shapePanel_->hide();
    refresh();
}

void CustomPaperScreen::selectSlot(int slot) {
    // An empty slot is not selected; the refresh unchecks its button, since it is not the edited
    // slot.
    if (editor_.paper().slot(slot).isEmpty()) {
        refresh();
        return;
    }
    editor_.selectSlot(slot);
    refresh();
}

void CustomPaperScreen::deleteSlot(int slot) {
    editor_.deleteSlot(slot);
    refresh();
}

void CustomPaperScreen::chooseItem(EditItem item) {
    editor_.setItem(item);
    artworkPanel_->setVisible(item == EditItem::Artwork);
    refresh();
}

void CustomPaperScreen::chooseUnit(LengthUnit unit) {
    editor_.setUnit(unit);
    refresh();
}

void CustomPaperScreen::chooseStep(int index) {
    editor_.setStepIndex(index);
    refresh();
}

void CustomPaperScreen::spin(int box, int direction) {
    // Boxes 0 and 1 (Left, Top) move the item and boxes 2 and 3 (Width, Height) size it; even
    // boxes are horizontal. E.g. box 3 spins the size vertically.
    const bool position = box < 2;
    const bool horizontal = box % 2 == 0;
    editor_.spin(position ? SpinTarget::Position : SpinTarget::Size,
                 horizontal ? Qt::Horizontal : Qt::Vertical, direction);
    // Only the boxes and the drawing are redrawn, not the slot icons.
    refreshBoxes();
    refreshDrawing();
}

void CustomPaperScreen::typeValue(int box, const QString& text) {
    // setText does not emit textEdited, so the typed flag is set here directly.
    boxes_[size_t(box)]->setText(text);
    boxesTyped_ = true;
}

void CustomPaperScreen::pressRefresh() {
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[size_t(i)] = boxes_[size_t(i)]->text();
    // All four texts go to the editor, including boxes hidden for the current item.
    editor_.applyTyped(texts);
    // Clears the typed state and disarms the button until the next edit.
    boxesTyped_ = false;
    refresh_->setText(QStringLiteral("Refresh"));
    refresh_->setEnabled(false);
    refresh();
}

void CustomPaperScreen::chooseArtworkSource(int source) {
    if (source < 0 || source > 3)
        return;
    artworkSource_ = source;
    artworkSources_[size_t(source)]->setChecked(true);
    // Both lists are cleared, so a row always indexes the list of the current source.
    artworkList_->clear();
    artworkNames_.clear();
    internal_.clear();
    // Source 3 lists the editor's internal stock designs; 0 to 2 list artwork files with the
    // matching extension.
    if (source == 3) {
        internal_ = editor_.internalStock();
        for (const SourceDesign& d : internal_)
            artworkList_->addItem(d.listText());
    } else {
        const char* const ext[3] = {"bmp", "wmf", "jpg"};
        artworkNames_ = editor_.artworkFiles(QString::fromLatin1(ext[source]));
        artworkList_->addItems(artworkNames_);
    }
}

void CustomPaperScreen::chooseArtworkRow(int row) {
    // Internal designs for source 3, files otherwise; a row outside the list chooses nothing but
    // still refreshes.
    if (artworkSource_ == 3 && row >= 0 && row < internal_.size())
        editor_.chooseInternal(internal_[row]);
    else if (row >= 0 && row < artworkNames_.size())
        editor_.chooseArtworkFile(artworkNames_[row]);
    refresh();
}

void CustomPaperScreen::refresh() {
    // The guard stops re-entry and, through followCheck, keeps the check states set below from
    // acting as choices.
    if (refreshing_)
        return;
    refreshing_ = true;
    setWindowTitle(editor_.caption());
    // The name is set only when it differs, so an edit in progress keeps its cursor.
    if (fileName_->text() != editor_.fileName())
        fileName_->setText(editor_.fileName());
    units_[size_t(int(editor_.unit()))]->setChecked(true);
    // Step captions depend on the unit, so they are rewritten before the step radio is checked.
    for (int i = 0; i < 3; ++i)
        steps_[size_t(i)]->setText(stepCaption(editor_.unit(), i));
    steps_[size_t(editor_.stepIndex())]->setChecked(true);
    refreshSlots();
    refreshBoxes();
    refreshDrawing();
    refreshing_ = false;
}

void CustomPaperScreen::refreshSlots() {
    for (int n = 1; n <= kCustomSlotCount; ++n) {
        QToolButton* b = slots_[size_t(n - 1)];
        const Layout& l = editor_.paper().slot(n);
        // Only the edited slot's button is checked.
        b->setChecked(n == editor_.edited());
        // An empty slot shows no picture and a (none) caption.
        if (l.isEmpty()) {
            b->setIcon(QIcon());
            b->setText(slotName(n) + QStringLiteral("\n(none)"));
            continue;
        }
        b->setText(slotName(n));
        // Each slot icon uses that slot's own stock folds and artwork, at 0.06 scale.
        const QImage image =
            layoutPicture(l, 0.06, logicalDpiX(), foldsOf(editor_.paper().stock[size_t(n - 1)]),
                          editor_.artworkPicture(n));
        b->setIcon(QPixmap::fromImage(image));
        b->setIconSize(image.size());
    }
}

void CustomPaperScreen::refreshBoxes() {
    const EditItem item = editor_.item();
    const char* const titles[4] = {"Paper Stock", "Wording Area", "Artwork", "Envelope"};
    itemPanel_->setTitle(QString::fromLatin1(titles[int(item)]) + QStringLiteral(" - ") +
                         slotName(editor_.edited()));
    // Left and Top apply only to Wording and Artwork; Paper Stock and Envelope show just Width and
    // Height.
    const bool positions = item == EditItem::Wording || item == EditItem::Artwork;
    for (int i = 0; i < 4; ++i)
        items_[size_t(i)]->setChecked(i == int(item));
    const auto texts = editor_.boxTexts();
    for (int i = 0; i < 4; ++i) {
        const bool shown = i >= 2 || positions;
        boxes_[size_t(i)]->setVisible(shown);
        boxLabels_[size_t(i)]->setVisible(shown);
        for (QPushButton* b : spins_[size_t(i)])
            b->setVisible(shown);
        // Every box, hidden or not, takes the editor's text, so text typed but not yet applied is
        // replaced.
        boxes_[size_t(i)]->setText(texts[size_t(i)]);
    }
    // With the aspect held only the height is stepped.
    for (QPushButton* b : spins_[2])
        b->setEnabled(!(item == EditItem::Artwork && editor_.holdAspect()));
    const Layout& l = editor_.layout();
    QString info;
    switch (item) {
    case EditItem::PaperStock:
        info = slotName(editor_.edited()) + QStringLiteral(" / ") +
               editor_.paper().design.design_description;
        break;
    case EditItem::Artwork:
        info = l.hasArtwork() ? editor_.artworkDisplayName(editor_.edited()) +
                                    QStringLiteral(": ") + editor_.format(l.artwork_width) +
                                    QStringLiteral(" x ") + editor_.format(l.artwork_height)
                              : QStringLiteral("No artwork: choose a picture below.");
        break;
    case EditItem::Envelope:
        // The height is given before the width here.
        info = QStringLiteral("Minimum Envelope Size ") + editor_.format(l.envelope_height) +
               QStringLiteral(" by ") + editor_.format(l.envelope_width);
        break;
    case EditItem::Wording:
        break;
    }
    itemInfo_->setText(info);
    const SheetShape shape = sheetShape(l);
    orientation_->setText(shape == SheetShape::Tall   ? QStringLiteral("Tall")
                          : shape == SheetShape::Wide ? QStringLiteral("Wide")
                                                      : QStringLiteral("Square"));
    // A square sheet disables all three stock radios; tall and wide sheets enable them.
    for (QRadioButton* r : stock_)
        r->setEnabled(shape != SheetShape::Square);
    stock_[size_t(int(editor_.stock()))]->setChecked(true);
}

void CustomPaperScreen::refreshDrawing() {
    const Layout& l = editor_.layout();
    // An empty slot shows no drawing.
    if (l.isEmpty()) {
        drawing_->clear();
        return;
    }
    // The rulers are in centimetres only for Millimeters; Decimals and Fractions use inches.
    drawing_->setPixmap(QPixmap::fromImage(
        drawingWithRulers(l, editor_.stock(), editor_.artworkPicture(editor_.edited()),
                          logicalDpiX(), editor_.unit() == LengthUnit::Millimeters)));
}
