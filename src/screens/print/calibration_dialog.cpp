/*
 * Runs the printer calibration dialog: a printer panel (printer and feed choice, print and view
 * the sheet, the saved profile) beside a measure panel whose two radio buttons switch a stacked
 * pair of four-entry pages, plus a Save/Remove/Close row. Every edit of an entry and every change
 * of the measuring way runs recompute, which parses the four active entries, hands them to
 * calibrationFromReadings or calibrationFromRuler, keeps the result in entered_ and shows it or
 * the reason there is none. Every change of printer or feed runs showSaved, which looks up the
 * stored profile for that pair and enables Remove. Save and Remove write through Calibration_Save
 * and Calibration_Remove and refresh the saved text only when they succeed.
 */
#include "screens/print/calibration_dialog.h"
#include "platform/help_file.h"
#include "screens/common/help_window.h"

#include "platform/printer.h"
#include "platform/qt_canvas.h"
#include "platform/ui.h"
#include "screens/common/button_widget.h"
#include "state/data_module.h"
#include "state/print/calibration_store.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Example: system printers {A, B}, current printer B, profiles on {C, B} gives {B, A, C, B} before
// cleanup and {B, A, C} after, because removeDuplicates keeps the first copy.
QStringList offeredPrinters(const DataModule& dm) {
    QStringList names = QPrinterInfo::availablePrinterNames();
    if (dm.printer && dm.printer->available() && dm.printer->takesCalibration())
        names.prepend(dm.printer->name());
    for (const CalibrationProfile& p : dm.print.calibrationProfiles.all())
        names.append(p.printer);
    names.removeDuplicates();
    // Profiles or the system can supply an empty name; dropping it keeps an empty row out of the
    // combo.
    names.removeAll(QString());
    return names;
}

// Twelve characters are enough for any reading or distance such as "-0.035 in".
QLineEdit* entry(const QString& name, const QString& accessible, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(accessible);
    e->setMaxLength(12);
    e->setMaximumWidth(110);
    return e;
}

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    // Plain text, so an '&' or '<' in the text is shown as typed.
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

// Pixel size is the sheet's size in inches times dpi, truncated; e.g. a width of 8.5 at 96 dpi
// gives 816 pixels.
QImage calibrationSheetPicture(double dpi) {
    QImage picture(int(kCalibrationPaperWidth * dpi), int(kCalibrationPaperHeight * dpi),
                   QImage::Format_RGB32);
    // An RGB32 image starts with undefined pixels, so it is whitened before drawing.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The canvas gets the same dpi on both axes as the image size, so the sheet fills the picture
    // exactly.
    QtCanvas canvas(&painter, DeviceResolution(dpi, dpi));
    drawCalibrationSheet(canvas);
    return picture;
}

// Trace: " +.035 IN " trims to "+.035 IN", loses the unit to "+.035", loses the plus to ".035" and
// parses as 0.035. A bare unit such as "in" leaves nothing and gives no value.
std::optional<double> parseInchesEntry(const QString& text) {
    QString t = text.trimmed();
    t.replace(QChar(0x2212), QLatin1Char('-')); // a typographic minus
    static const QRegularExpression unit(QStringLiteral("\\s*(in|inch|inches|\")$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Removes the unit and any spaces before it, only at the end, in any case.
    t.remove(unit);
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale always takes '.' as the decimal point whatever the user's locale, so "0,55" is
    // rejected.
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

CalibrationDialog::CalibrationDialog(DataModule& dm, QWidget* parent,
                                     std::optional<QStringList> printers)
    : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("frm_calibration"));
    HelpWindow::setHelpContext(this, HelpContext::Calibration);
    setWindowTitle(QStringLiteral("Printer Calibration"));
    setAccessibleName(QStringLiteral("Printer Calibration"));
    auto* root = new QVBoxLayout(this);
    // Word-wrapped texts: the dialog never shrinks below what its contents need.
    root->setSizeConstraint(QLayout::SetMinimumSize);
    root->addWidget(wrapped(
        QStringLiteral("Every printer puts its ink a little off, and each tray differently. "
                       "Measure it once per printer and feed: print the calibration sheet, "
                       "read it, and save. Every printout on that printer and feed is then "
                       "moved so that it lands where the preview shows it."),
        this));
    auto* columns = new QHBoxLayout;
    // A given printer list replaces the offered one entirely.
    columns->addWidget(buildPrinterPanel(printers ? *printers : offeredPrinters(dm_)), 1);
    columns->addWidget(buildMeasurePanel(), 1);
    root->addLayout(columns);
    root->addLayout(buildButtonRow());

    // The printer's own name and feed first, when it is a printer.
    if (dm_.printer && dm_.printer->available() && dm_.printer->takesCalibration())
        choosePrinter(dm_.printer->name(), dm_.printer->feed());

    // Connected only after the initial choosePrinter, so that choice does not fire showSaved; the
    // explicit call below covers it.
    connect(printer_, &QComboBox::currentTextChanged, this, [this] { showSaved(); });
    connect(feed_, &QComboBox::currentTextChanged, this, [this] { showSaved(); });
    for (QLineEdit* e : readings_)
        connect(e, &QLineEdit::textChanged, this, &CalibrationDialog::recompute);
    for (QLineEdit* e : ruler_)
        connect(e, &QLineEdit::textChanged, this, &CalibrationDialog::recompute);
    // recompute runs first so entered_ is settled before showSaved also decides whether Save is
    // enabled.
    recompute();
    showSaved();
}

QGroupBox* CalibrationDialog::buildPrinterPanel(const QStringList& printers) {
    auto* which = new QGroupBox(QStringLiteral("Printer"), this);
    auto* form = new QFormLayout(which);
    printer_ = new QComboBox(which);
    printer_->setObjectName(QStringLiteral("cbo_printer"));
    printer_->setAccessibleName(QStringLiteral("Printer"));
    printer_->addItems(printers);
    feed_ = new QComboBox(which);
    feed_->setObjectName(QStringLiteral("cbo_feed"));
    feed_->setAccessibleName(QStringLiteral("Feed"));
    // The feed list comes from calibrationFeeds; choosePrinter selects a printer's feed only if it
    // appears here.
    feed_->addItems(calibrationFeeds());
    auto* printerLabel = new QLabel(QStringLiteral("&Printer:"), which);
    printerLabel->setBuddy(printer_);
    auto* feedLabel = new QLabel(QStringLiteral("&Feed:"), which);
    feedLabel->setBuddy(feed_);
    form->addRow(printerLabel, printer_);
    form->addRow(feedLabel, feed_);
    btnPrint_ = makeButton(QStringLiteral("btn_printsheet"),
                           QStringLiteral("Pri&nt Calibration Sheet..."), which);
    btnPrint_->setAccessibleName(QStringLiteral("Print Calibration Sheet"));
    auto* btnShow =
        makeButton(QStringLiteral("btn_showsheet"), QStringLiteral("Show the S&heet..."), which);
    btnShow->setAccessibleName(QStringLiteral("Show the calibration sheet"));
    form->addRow(QString(), btnPrint_);
    form->addRow(QString(), btnShow);
    QLabel* how = wrapped(QStringLiteral("Print it on plain Letter paper from the tray you "
                                         "will use. The print dialog's printer and tray are "
                                         "taken over here."),
                          which);
    // A wrapped label in a form is given one line's height unless told otherwise.
    how->setMinimumHeight(how->fontMetrics().lineSpacing() * 5);
    form->addRow(QString(), how);
    saved_ = new QLabel(which);
    saved_->setObjectName(QStringLiteral("lbl_saved"));
    saved_->setWordWrap(true);
    saved_->setTextFormat(Qt::PlainText);
    saved_->setMinimumHeight(saved_->fontMetrics().lineSpacing() * 5);
    form->addRow(QString(), saved_);
    connect(btnPrint_, &QPushButton::clicked, this, &CalibrationDialog::printSheet);
    connect(btnShow, &QPushButton::clicked, this, &CalibrationDialog::showSheet);
    return which;
}

QGroupBox* CalibrationDialog::buildMeasurePanel() {
    auto* measure = new QGroupBox(QStringLiteral("What the sheet shows"), this);
    auto* mv = new QVBoxLayout(measure);
    auto* ways = new QHBoxLayout;
    // The radio ids 0 and 1 match the stacked page indices, because the scales page is added
    // before the ruler page.
    way_[0] = new QRadioButton(QStringLiteral("Crease s&cales (sheet folded)"), measure);
    way_[1] = new QRadioButton(QStringLiteral("R&uler (corner crosses)"), measure);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        way_[std::size_t(i)]->setObjectName(QStringLiteral("opt_way_%1").arg(i));
        group->addButton(way_[std::size_t(i)], i);
        ways->addWidget(way_[std::size_t(i)]);
    }
    way_[0]->setAccessibleName(QStringLiteral("Measure with the crease scales"));
    way_[1]->setAccessibleName(QStringLiteral("Measure with a ruler"));
    // Checked before the group's signal is connected, so the startup state does not run the
    // handler; the constructor's recompute covers it.
    way_[0]->setChecked(true);
    ways->addStretch(1);
    mv->addLayout(ways);

    // Must exist before the page builders run, since they parent their pages to entries_.
    entries_ = new QStackedWidget(measure);
    entries_->addWidget(buildScalesPage());
    entries_->addWidget(buildRulerPage());
    mv->addWidget(entries_);
    result_ = new QLabel(measure);
    result_->setObjectName(QStringLiteral("lbl_result"));
    result_->setWordWrap(true);
    result_->setTextFormat(Qt::PlainText);
    result_->setMinimumHeight(result_->fontMetrics().lineSpacing() * 5);
    result_->setMinimumWidth(result_->fontMetrics().averageCharWidth() * 48);
    mv->addWidget(result_);
    mv->addStretch(1);
    // Toggled, not clicked: assistive technology checks a way without clicking it.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // Switching ways toggles one button off and the other on; reacting only to "on" runs
        // recompute once per switch.
        if (!on)
            return;
        entries_->setCurrentIndex(id);
        recompute();
    });
    return measure;
}

QWidget* CalibrationDialog::buildScalesPage() {
    auto* scalesPage = new QWidget(entries_);
    auto* scalesForm = new QFormLayout(scalesPage);
    // One line each: a stacked page does not grow for wrapped text.
    scalesForm->addRow(new QLabel(QStringLiteral("On each scale, the tick on the crease: its "
                                                 "column plus its row, e.g. -0.03."),
                                  scalesPage));
    // Entry order left, right, upper, lower is the order recompute passes the readings to
    // calibrationFromReadings.
    const char* const creases[] = {"left", "right", "upper", "lower"};
    const char* const captions[] = {
        "&Left crease:", "R&ight crease:", "Upp&er crease:", "Lo&wer crease:"};
    for (int i = 0; i < 4; ++i) {
        const QString crease = QString::fromLatin1(creases[i]);
        readings_[std::size_t(i)] =
            entry(QStringLiteral("txt_reading_") + crease,
                  QStringLiteral("Reading of the %1 crease").arg(crease), scalesPage);
        auto* l = new QLabel(QString::fromLatin1(captions[i]), scalesPage);
        l->setBuddy(readings_[std::size_t(i)]);
        scalesForm->addRow(l, readings_[std::size_t(i)]);
    }
    return scalesPage;
}

QWidget* CalibrationDialog::buildRulerPage() {
    auto* rulerPage = new QWidget(entries_);
    auto* rulerForm = new QFormLayout(rulerPage);
    rulerForm->addRow(new QLabel(QStringLiteral("Inches from the paper's edge to the centre "
                                                "of the cross, e.g. 0.53."),
                                 rulerPage));
    // Entry order is cross A from the left, cross B from the left, cross A from the top, cross C
    // from the top, as handed to calibrationFromRuler.
    const char* const rulerNames[] = {"a_left", "b_left", "a_top", "c_top"};
    const char* const rulerCaptions[] = {"Left edge to cross &A:", "Left edge to cross &B:",
                                         "&Top edge to cross A:", "Top e&dge to cross C:"};
    const char* const rulerAccessible[] = {
        "Distance from the left edge to cross A", "Distance from the left edge to cross B",
        "Distance from the top edge to cross A", "Distance from the top edge to cross C"};
    for (int i = 0; i < 4; ++i) {
        ruler_[std::size_t(i)] =
            entry(QStringLiteral("txt_ruler_") + QString::fromLatin1(rulerNames[i]),
                  QString::fromLatin1(rulerAccessible[i]), rulerPage);
        auto* l = new QLabel(QString::fromLatin1(rulerCaptions[i]), rulerPage);
        l->setBuddy(ruler_[std::size_t(i)]);
        rulerForm->addRow(l, ruler_[std::size_t(i)]);
    }
    return rulerPage;
}

QHBoxLayout* CalibrationDialog::buildButtonRow() {
    auto* buttons = new QHBoxLayout;
    btnSave_ = makeButton(QStringLiteral("btn_save"), QStringLiteral("&Save"), this);
    btnRemove_ = makeButton(QStringLiteral("btn_remove"), QStringLiteral("&Remove Profile"), this);
    auto* close = makeButton(QStringLiteral("btn_close"), QStringLiteral("Close"), this);
    btnSave_->setAccessibleName(QStringLiteral("Save profile"));
    btnRemove_->setAccessibleName(QStringLiteral("Remove profile"));
    close->setAccessibleName(QStringLiteral("Close"));
    buttons->addWidget(btnSave_);
    buttons->addWidget(btnRemove_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    connect(btnSave_, &QPushButton::clicked, this, &CalibrationDialog::save);
    connect(btnRemove_, &QPushButton::clicked, this, &CalibrationDialog::remove);
    // Close only accepts the dialog; a calibration entered but not saved is not stored.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    return buttons;
}

QString CalibrationDialog::printerName() const {
    return printer_->currentText();
}

QString CalibrationDialog::feed() const {
    return feed_->currentText();
}

// A name not in the list is inserted at the top so it can still be selected. A feed not in the
// list is ignored and the current feed stays.
void CalibrationDialog::choosePrinter(const QString& name, const QString& feed) {
    if (printer_->findText(name) < 0)
        printer_->insertItem(0, name);
    printer_->setCurrentText(name);
    if (feed_->findText(feed) >= 0)
        feed_->setCurrentText(feed);
}

// Only the entries of the checked way count. All four must be non-empty and numeric before the
// solver is called. Example: "0.03", "", "x", "0.1" counts one missing and one bad entry; the
// bad-number message wins over "Enter the four readings", and no calibration is computed.
void CalibrationDialog::recompute() {
    // Cleared first so any early problem leaves no stale calibration for Save.
    entered_.reset();
    const bool ruler = way_[1]->isChecked();
    const auto& edits = ruler ? ruler_ : readings_;
    double values[4] = {};
    QString problem;
    int missing = 0;
    for (int i = 0; i < 4; ++i) {
        const QString text = edits[std::size_t(i)]->text();
        if (text.trimmed().isEmpty()) {
            ++missing;
            continue;
        }
        const auto v = parseInchesEntry(text);
        if (!v && problem.isEmpty())
            problem = QStringLiteral("\"%1\" is not a number (%2).")
                          .arg(text.trimmed(), edits[std::size_t(i)]->accessibleName());
        // A bad entry stores 0, but the problem then set keeps the solver from running.
        values[i] = v.value_or(0);
    }
    if (problem.isEmpty() && missing > 0)
        problem = ruler ? QStringLiteral("Enter the four distances you measured.")
                        : QStringLiteral("Enter the four readings.");
    if (problem.isEmpty()) {
        const CalibrationSolution s =
            ruler ? calibrationFromRuler({values[0], values[1], values[2], values[3]})
                  : calibrationFromReadings({values[0], values[1], values[2], values[3]});
        entered_ = s.calibration;
        // The solver's error is shown only when it gives no calibration, since the text below
        // prefers a calibration when there is one.
        problem = s.error;
    }
    result_->setText(entered_ ? describeCalibration(*entered_) : problem);
    result_->setAccessibleName(result_->text());
    // Save needs both a calibration and a printer name, because a profile is stored under the
    // name.
    btnSave_->setEnabled(entered_.has_value() && !printerName().isEmpty());
}

void CalibrationDialog::showSaved() {
    // Profiles are keyed by printer name and feed together; the same printer with another feed has
    // its own profile.
    const CalibrationProfile* p = dm_.print.calibrationProfiles.find(printerName(), feed());
    QString text = p ? QStringLiteral("Saved for this printer and feed:\n") +
                           describeCalibration(p->calibration)
                     : QStringLiteral("No profile saved for this printer and feed: printouts "
                                      "on it are not moved.");
    // A printout uses the profile of the feed the printer reports; many drivers do not
    // tell the tray, and report Automatic.
    if (dm_.printer && dm_.printer->takesCalibration() && dm_.printer->name() == printerName() &&
        dm_.printer->feed() != feed())
        text += QStringLiteral("\nThe printer reports its feed as \"%1\" now: this profile is "
                               "used when it reports \"%2\".")
                    .arg(dm_.printer->feed(), feed());
    saved_->setText(text);
    saved_->setAccessibleName(saved_->text());
    // Remove is only offered when there is a profile for this printer and feed.
    btnRemove_->setEnabled(p != nullptr);
    // Repeated here because a change of printer can empty the name that Save depends on.
    btnSave_->setEnabled(entered_.has_value() && !printerName().isEmpty());
}

void CalibrationDialog::printSheet() {
    // A failed or cancelled print leaves the chosen printer and feed as they are.
    if (!Calibration_PrintSheet(dm_))
        return;
    // The printer and tray picked in the print dialog become the dialog's choice, and the printer
    // is inserted if it was not listed.
    if (dm_.printer->takesCalibration())
        choosePrinter(dm_.printer->name(), dm_.printer->feed());
}

void CalibrationDialog::showSheet() {
    QDialog view(this);
    view.setObjectName(QStringLiteral("frm_calibrationsheet"));
    HelpWindow::setHelpContext(&view, HelpContext::Calibration);
    view.setWindowTitle(QStringLiteral("Printer Calibration Sheet"));
    auto* v = new QVBoxLayout(&view);
    auto* scroll = new QScrollArea(&view);
    scroll->setAccessibleName(QStringLiteral("The calibration sheet"));
    auto* picture = new QLabel(scroll);
    picture->setObjectName(QStringLiteral("pic_sheet"));
    // Rendered at the screen's logical dpi, so the picture shows the sheet at about its paper
    // size.
    picture->setPixmap(QPixmap::fromImage(calibrationSheetPicture(logicalDpiX() * 1.0)));
    picture->setAccessibleName(QStringLiteral("Picture of the calibration sheet"));
    scroll->setWidget(picture);
    v->addWidget(scroll, 1);
    auto* close = makeButton(QStringLiteral("btn_close"), QStringLiteral("Close"), &view);
    close->setAccessibleName(QStringLiteral("Close"));
    v->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, &view, &QDialog::accept);
    // Forty extra pixels leave room for the scroll area's frame and scroll bar beside the sheet's
    // width.
    view.resize(picture->sizeHint().width() + 40, 600);
    // Modal: the calibration dialog waits until the sheet view closes.
    view.exec();
}

void CalibrationDialog::save() {
    // Repeats Save's enable rule, so a call with nothing entered or no printer name does nothing.
    if (!entered_ || printerName().isEmpty())
        return;
    if (Calibration_Save(dm_, CalibrationProfile{printerName(), feed(), *entered_}))
        showSaved();
}

void CalibrationDialog::remove() {
    // Nothing to remove for this printer and feed, so no question is asked.
    if (!dm_.print.calibrationProfiles.find(printerName(), feed()))
        return;
    const MsgAnswer a = dm_.ui.message(
        QStringLiteral("Remove the calibration profile of %1, %2?\r\nPrintouts on it are then "
                       "no longer moved.")
            .arg(printerName(), feed()),
        QStringLiteral("PRINTER CALIBRATION"), MsgIcon::Question, MsgButtons::YesNo);
    if (a != MsgAnswer::Yes)
        return;
    // The saved text and Remove button refresh only when the removal succeeds.
    if (Calibration_Remove(dm_, printerName(), feed()))
        showSaved();
}
