/*
 * Tests printer calibration end to end. A FakePrinter whose mechanism shifts and scales marks
 * prints the calibration sheet, and the helpers map its recorded lines back onto the paper in
 * inches and read the folded sheet as a user would. calibrationFromReadings turns those readings
 * into a profile that later printouts apply. Other tests cover solving from ruler measures,
 * refusing implausible values, PDF output ignoring profiles, the profile file format, and the
 * store that saves, loads and sets aside a damaged file.
 */
#include "pdf_text.h"
#include "platform/fake_printer.h"
#include "platform/pdf_printer.h"
#include "platform/text_measure.h"
#include "print/calibration_profiles.h"
#include "print/calibration_sheet.h"
#include "print/print_job.h"
#include "print_fixtures.h"
#include "state/print/calibration_store.h"
#include "test_support.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
constexpr double kTwips = 1440.0;
// This is the largest distance, in inches, that any end of a reprinted line may land from its
// nominal place.
constexpr double kBackInPlace = 0.005; // inches

// Where a recorded device point lies on the paper, in inches.
QPointF onPaper(const FakePrinter& printer, QPoint device) {
    // Recorded points are in twips from the printable corner, so the unprintable margin, in device
    // pixels, is turned into twips and added back. For example, 150 pixels at 600 dpi is 150 *
    // 1440 / 600 = 360 twips, a quarter inch.
    const double ox = printer.behaviour.offsetPixelsX * kTwips / printer.behaviour.dpiX;
    const double oy = printer.behaviour.offsetPixelsY * kTwips / printer.behaviour.dpiY;
    return QPointF((device.x() + ox) / kTwips, (device.y() + oy) / kTwips);
}

// The lines the printer put on paper, in inches.
std::vector<QLineF> landedLines(const FakePrinter& printer) {
    std::vector<QLineF> lines;
    // The lines are kept in the order drawn, since readFoldedSheet and worstMiss pair landed lines
    // with nominal ones by index.
    for (const auto& op : printer.recording.ofKind(RecordingCanvas::Kind::Line))
        lines.emplace_back(onPaper(printer, op.at), onPaper(printer, op.to));
    return lines;
}

// The lines the sheet means to draw, in the order it draws them: the ticks, then each
// cross's level and upright arm.
std::vector<QLineF> nominalLines() {
    std::vector<QLineF> lines;
    for (const CalibrationTick& t : calibrationTicks())
        lines.push_back(t.line);
    for (const CalibrationCross& c : calibrationCrosses()) {
        const QPointF m = c.centre;
        lines.emplace_back(m.x() - kCrossArm, m.y(), m.x() + kCrossArm, m.y());
        lines.emplace_back(m.x(), m.y() - kCrossArm, m.x(), m.y() + kCrossArm);
    }
    return lines;
}

// What a careful user reads on a printed sheet folded at its true quarters: the tick
// nearest the crease, or halfway to the neighbouring row's when the crease lies between.
CreaseReadings readFoldedSheet(const FakePrinter& printer) {
    const std::vector<QLineF> landed = landedLines(printer);
    const std::vector<CalibrationTick> ticks = calibrationTicks();
    EXPECT_GE(landed.size(), ticks.size());
    double readings[4] = {};
    for (CreaseScale scale : kCreaseScales) {
        const double crease = creasePosition(scale);
        // best holds the signed distance from the crease to the nearest tick found so far;
        // starting it huge lets the first tick of the scale win.
        double best = 1e9;
        double reading = 0;
        for (size_t i = 0; i < ticks.size() && i < landed.size(); ++i) {
            if (ticks[i].scale != scale)
                continue;
            // An across scale is read by where its tick lies across the paper, and an along scale
            // by its height.
            const double at = isAcross(scale) ? landed[i].x1() : landed[i].y1();
            if (std::abs(at - crease) < std::abs(best)) {
                best = at - crease;
                reading = ticks[i].reading;
            }
        }
        // A tick more than 0.0025 in from the crease counts as lying between rows. The reading
        // then moves by 0.005: down when the tick landed beyond the crease, up when it fell short.
        if (std::abs(best) > 0.0025)
            reading += best > 0 ? -0.005 : 0.005;
        readings[int(scale)] = std::round(reading * 1000) / 1000;
    }
    return {readings[0], readings[1], readings[2], readings[3]};
}

// How far, across or along the paper, the ends of the lines landed from their places.
double worstMiss(const std::vector<QLineF>& landed, const std::vector<QLineF>& meant) {
    double worst = 0;
    for (size_t i = 0; i < meant.size(); ++i) {
        const QPointF a = landed[i].p1() - meant[i].p1();
        const QPointF b = landed[i].p2() - meant[i].p2();
        worst =
            std::max({worst, std::abs(a.x()), std::abs(a.y()), std::abs(b.x()), std::abs(b.y())});
    }
    return worst;
}

struct Mechanism {
    const char* name;
    PrinterCalibration mechanism;
    int offsetPixels; // the unprintable margin at 600 dpi
};

const Mechanism kMechanisms[] = {
    {"shifted", {{0.043, 1.0}, {-0.027, 1.0}}, 150},
    {"shifted and stretched", {{0.12, 1.008}, {-0.08, 0.994}}, 150},
    {"far off both ways", {{-0.3, 0.985}, {0.25, 1.015}}, 100},
    {"between two rows", {{0.0151, 1.0012}, {-0.0049, 0.9977}}, 0},
    {"true", {}, 150},
};
} // namespace

// The whole round: print the sheet on a printer whose mechanism is off, read the folded
// sheet, keep the profile, print again: every tick and cross lands where it is meant.
TEST(Calibration, ReadingsFromAnOffPrinterPutEveryMarkBackInPlace) {
    for (const Mechanism& m : kMechanisms) {
        SCOPED_TRACE(m.name);
        FakePrinter::Behaviour b;
        b.mechanism = m.mechanism;
        b.offsetPixelsX = b.offsetPixelsY = m.offsetPixels;
        FakePrinter printer(b);
        std::optional<PrinterCalibration> profile;
        // The lambda reads profile by reference, so assigning it below changes what the printer
        // applies without setting a new source.
        printer.setCalibrationSource([&](const Printer&) { return profile; });

        QString error;
        // On this first pass the profile is still empty, so the lines land where the mechanism
        // alone puts them.
        ASSERT_TRUE(printCalibrationSheet(printer, &error)) << error.toStdString();
        const std::vector<QLineF> meant = nominalLines();
        const std::vector<QLineF> raw = landedLines(printer);
        ASSERT_EQ(raw.size(), meant.size());

        const CalibrationSolution solved = calibrationFromReadings(readFoldedSheet(printer));
        ASSERT_TRUE(solved.calibration) << solved.error.toStdString();
        profile = solved.calibration;

        // The sheet itself never prints under a profile: it measures the printer as it is.
        printer.recording = RecordingCanvas();
        ASSERT_TRUE(printCalibrationSheet(printer, &error));
        // The comparison is exact: with a profile now set, the sheet still lands exactly as in the
        // first pass.
        EXPECT_EQ(landedLines(printer), raw);

        // Any other printout does.
        printer.recording = RecordingCanvas();
        ASSERT_TRUE(printer.beginDocument(QStringLiteral("check")));
        const DeviceResolution r(b.dpiX, b.dpiY);
        // The sheet is drawn directly on the canvas instead of through printCalibrationSheet, so
        // the profile does apply. The origin is moved back by the margin (for example -360 twips
        // for 150 pixels at 600 dpi), so marks are placed from the paper's edge.
        drawCalibrationSheet(*printer.canvas(), QPoint(-r.fromPixelsX(m.offsetPixels).count(),
                                                       -r.fromPixelsY(m.offsetPixels).count()));
        ASSERT_TRUE(printer.endDocument());
        EXPECT_LE(worstMiss(landedLines(printer), meant), kBackInPlace);
    }
}

// A profile that is exactly the mechanism's inverse cancels it on a printed sheet of cards
// in either orientation; texts move with their place, not their size.
TEST(Calibration, ProfileAppliesUnderEveryPrintJobInBothOrientations) {
    const PrinterCalibration mech{{0.1, 1.01}, {-0.05, 0.99}};
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        FakePrinter::Behaviour b;
        b.mechanism = mech;
        FakePrinter printer(b);
        printer.setOrientation(landscape ? PageOrientation::Landscape : PageOrientation::Portrait);
        // The profile given is the mechanism itself, which is how calibrationFromReadings
        // describes a printer, so printing under it must undo the mechanism.
        printer.setCalibrationSource([&](const Printer&) { return mech; });

        PrintJobRequest request;
        request.documentTitle = QStringLiteral("cards");
        request.sheet.layout =
            landscape ? gridLayout(11, 8.5, 2, 2, 5, 4) : gridLayout(8.5, 11, 2, 2, 4, 5);
        request.sheet.testPrint = true;
        // The job shifts everything by a quarter inch up and left, 360 twips each way; each landed
        // rect is moved back by 360 before it is compared.
        request.printerShift = QPoint(-360, -360);
        request.sheet.deviceOffset = request.printerShift;
        PrintList list;
        // Text is measured on a separate recording canvas, so measuring adds nothing to the
        // printer's recording.
        RecordingCanvas measureOn;
        CanvasTextMeasure measure(measureOn);
        const PrintJobResult result = runPrintJob(printer, request, list, measure);
        ASSERT_TRUE(result.printed) << result.error.toStdString();

        const auto rects = printer.recording.ofKind(RecordingCanvas::Kind::Rect);
        for (const QRect& card : sheetCards(request.sheet.layout)) {
            const bool found = std::any_of(rects.begin(), rects.end(), [&](const auto& op) {
                const QRect landed = op.rect.translated(360, 360);
                // A card counts as printed when some rectangle has both corners within 2 twips of
                // the card's, summing the distances across and down.
                return (landed.topLeft() - card.topLeft()).manhattanLength() <= 2 &&
                       (landed.bottomRight() - card.bottomRight()).manhattanLength() <= 2;
            });
            EXPECT_TRUE(found) << card.x() << "," << card.y();
        }
    }
}

// The PDF printer writes a file, not paper: no profile moves what it prints.
TEST(Calibration, PdfSheetIsReadableAndNeverCalibrated) {
    QTemporaryDir dir;
    // Prints the sheet to a file in the temporary directory, with or without a strong profile, and
    // returns the words found in the PDF with their boxes.
    const auto print = [&](const QString& name, bool withProfile) {
        PdfPrinter printer(dir.filePath(name));
        if (withProfile)
            printer.setCalibrationSource([](const Printer&) {
                return PrinterCalibration{{0.3, 1.01}, {0.3, 1.01}};
            });
        QString error;
        EXPECT_TRUE(printCalibrationSheet(printer, &error)) << error.toStdString();
        return readPdfText(printer.filePath());
    };
    const PdfText plain = print(QStringLiteral("plain.pdf"), false);
    // ORVELLA_SCREENSHOT_DIR keeps the sheet for a look by eye.
    if (const QString keep = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR"); !keep.isEmpty())
        QFile::copy(dir.filePath(QStringLiteral("plain.pdf")),
                    QDir(keep).filePath(QStringLiteral("calibration_sheet.pdf")));
    const PdfText profiled = print(QStringLiteral("profiled.pdf"), true);
    ASSERT_TRUE(plain.error.isEmpty()) << plain.error.toStdString();
    ASSERT_EQ(plain.pageCount(), 1);
    // 612 by 792 points is 8.5 by 11 inches, at 72 points to the inch.
    EXPECT_NEAR(plain.pageSizes[0].width(), 612, 1);
    EXPECT_NEAR(plain.pageSizes[0].height(), 792, 1);
    ASSERT_EQ(plain.words.size(), profiled.words.size());
    // Every word box is identical with and without the profile, so nothing was moved.
    for (qsizetype i = 0; i < plain.words.size(); ++i)
        EXPECT_EQ(plain.words[i].box, profiled.words[i].box) << plain.words[i].text.toStdString();

    // Each column of each of the four scales is labelled once, over its ticks (above the
    // first row, or left of it): a second label by the last row was read against the
    // wrong column.
    struct Label {
        const char* text;
        int count;
    };
    for (const Label& l :
         {Label{"-0.4", 4}, Label{"-0.3", 4}, Label{"-0.2", 4},
          Label{"-0.1", 5}, // once more in the instructions' example
          Label{"0.0", 4}, Label{"+0.1", 4}, Label{"+0.2", 4}, Label{"+0.3", 4}, Label{"+0.4", 4}})
        EXPECT_EQ(plain.find(QString::fromLatin1(l.text)).size(), l.count) << l.text;
    for (const char* title : {"LEFT", "RIGHT", "UPPER", "LOWER"})
        EXPECT_EQ(plain.find(QString::fromLatin1(title)).size(), 1) << title;
    for (const char* cross : {"A", "B", "C", "D"})
        EXPECT_GE(plain.find(QString::fromLatin1(cross)).size(), 1) << cross;
}

TEST(Calibration, ReadingsAndMeasuresGiveTheMechanism) {
    // Readings that a printer 0.05 in right and 0.4 % wide gives: the tick drawn at n
    // lands at 0.05 + 1.004 n, so the one on crease c was drawn at (c - 0.05) / 1.004.
    const auto readingAt = [](double c, double o, double s) { return (c - o) / s - c; };
    // Creases at 2.125 and 6.375 in are the quarters of 8.5 across; 2.75 and 8.25 are the quarters
    // of 11 along the feed.
    const CreaseReadings readings{readingAt(2.125, 0.05, 1.004), readingAt(6.375, 0.05, 1.004),
                                  readingAt(2.75, -0.02, 0.997), readingAt(8.25, -0.02, 0.997)};
    const CalibrationSolution fromReadings = calibrationFromReadings(readings);
    ASSERT_TRUE(fromReadings.calibration);
    EXPECT_NEAR(fromReadings.calibration->x.offset, 0.05, 1e-9);
    EXPECT_NEAR(fromReadings.calibration->x.scale, 1.004, 1e-9);
    EXPECT_NEAR(fromReadings.calibration->y.offset, -0.02, 1e-9);
    EXPECT_NEAR(fromReadings.calibration->y.scale, 0.997, 1e-9);

    // Cross A measured at 0.55 and B at 8.08 from the left; A at 0.48, C at 10.46 from the top.
    const CalibrationSolution fromRuler = calibrationFromRuler({0.55, 8.08, 0.48, 10.46});
    ASSERT_TRUE(fromRuler.calibration);
    EXPECT_NEAR(fromRuler.calibration->x.scale, 7.53 / 7.5, 1e-9);
    EXPECT_NEAR(fromRuler.calibration->x.landed(0.5), 0.55, 1e-9);
    EXPECT_NEAR(fromRuler.calibration->y.scale, 9.98 / 10.0, 1e-9);
    EXPECT_NEAR(fromRuler.calibration->y.landed(10.5), 10.46, 1e-9);
    EXPECT_NEAR(fromRuler.calibration->y.drawAt(fromRuler.calibration->y.landed(3.3)), 3.3, 1e-9);

    // A positive offset across reads as too far right, and a negative one along the feed as too
    // high. A scale above 1 is a stretch and one below is a shrink, given in percent: 1.004 is
    // 0.40 %.
    EXPECT_EQ(describeCalibration(*fromReadings.calibration),
              QStringLiteral("Across the paper: marks land 0.050 in too far right at the "
                             "paper's edge, stretched by 0.40 %.\nAlong the feed: marks land "
                             "0.020 in too high at the paper's edge, shrunk by 0.30 %."));
}

TEST(Calibration, ImplausibleOrUnreadableValuesAreRefusedWithTheReason) {
    // Traced: left -0.2 and right +0.2 mean ticks drawn at 1.925 and 6.575 landed on 2.125 and
    // 6.375. That is a scale of 4.25 / 4.65 = 0.914, an 8.6 % shrink. From the ruler, 1.08 and
    // 8.44 give a scale of 7.36 / 7.5 = 0.9813 and an offset of 1.08 - 0.9813 * 0.5 = 0.589 in.
    const struct {
        const char* name;
        CalibrationSolution solution;
        const char* says;
    } cases[] = {
        {"reading past the scale's end", calibrationFromReadings({0.5, 0, 0, 0}),
         "reading of the left crease, +0.500, is outside its scale"},
        {"reading before the scale's start", calibrationFromReadings({0, 0, 0, -0.41}),
         "lower crease, -0.410"},
        {"not a number", calibrationFromReadings({0, std::nan(""), 0, 0}), "right crease"},
        {"a scale beyond 2 %", calibrationFromReadings({-0.2, 0.2, 0, 0}),
         "shrinks the page by 8.6 % across the paper"},
        {"an offset beyond half an inch", calibrationFromRuler({1.08, 8.44, 0.5, 10.5}),
         "0.589 in off across the paper"},
        {"a distance off the paper", calibrationFromRuler({0.5, 8.0, 0.5, 11.2}),
         "top edge to cross C, 11.200 in, does not lie on the paper"},
        {"stretched along the feed", calibrationFromRuler({0.5, 8.0, 0.5, 10.8}),
         "stretches the page by 3.0 % along the feed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.solution.calibration);
        EXPECT_TRUE(c.solution.error.contains(QString::fromLatin1(c.says)))
            << c.solution.error.toStdString();
    }
    // The scale's own ends, and a half step past its last row, are still readings.
    EXPECT_TRUE(calibrationFromReadings({-0.4, -0.4, 0.495, 0.495}).calibration);
}

TEST(CalibrationProfiles, FileRoundTripKeepsEveryProfileExactly) {
    CalibrationProfiles profiles;
    // Profiles are keyed by printer and feed: the fourth set replaces the first, leaving three.
    profiles.set({QStringLiteral("Office_Laser"),
                  QStringLiteral("Manual feed"),
                  {{0.0312, 1.00417}, {-0.0155, 0.99876}}});
    profiles.set({QStringLiteral("Office_Laser"), QStringLiteral("Automatic"), {}});
    profiles.set({QStringLiteral("Den inkjet, \"upstairs\""),
                  QStringLiteral("Rear tray"),
                  {{-0.2, 1.0}, {0.1234567890123456, 1.01}}}); // every digit comes back
    profiles.set({QStringLiteral("Office_Laser"),
                  QStringLiteral("Manual feed"),
                  {{0.03, 1.004}, {-0.015, 0.998}}}); // replaces the first
    ASSERT_EQ(profiles.all().size(), 3u);

    const QString text = serializeCalibrationProfiles(profiles);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    const auto read = parseCalibrationProfiles(text);
    ASSERT_TRUE(read);
    // A printer's name comes back exactly, or its profile would no longer match it.
    EXPECT_EQ(*read, profiles);
    EXPECT_TRUE(
        read->find(QStringLiteral("Den inkjet, \"upstairs\""), QStringLiteral("Rear tray")));
    EXPECT_EQ(
        read->find(QStringLiteral("Office_Laser"), QStringLiteral("Manual feed"))->calibration,
        (PrinterCalibration{{0.03, 1.004}, {-0.015, 0.998}}));
    EXPECT_FALSE(read->find(QStringLiteral("Office_Laser"), QStringLiteral("Rear tray")));
    // remove reports whether a profile was there: true once, false when it is already gone.
    EXPECT_TRUE(profiles.remove(QStringLiteral("Office_Laser"), QStringLiteral("Automatic")));
    EXPECT_FALSE(profiles.remove(QStringLiteral("Office_Laser"), QStringLiteral("Automatic")));
}

TEST(CalibrationProfiles, PrinterNamesWithMarksTheFileUsesComeBackExactly) {
    // Each name holds a character the file itself uses (a quote, a percent sign or a line end) and
    // must come back unchanged.
    const QString names[] = {QStringLiteral("Laser \"A\""), QStringLiteral("Ink 100%22"),
                             QStringLiteral("%"), QStringLiteral("Two\r\nlines"),
                             QStringLiteral("\"")};
    for (const QString& name : names) {
        CalibrationProfiles profiles;
        profiles.set({name, QStringLiteral("Automatic"), {}});
        const auto read = parseCalibrationProfiles(serializeCalibrationProfiles(profiles));
        ASSERT_TRUE(read) << name.toStdString();
        EXPECT_EQ(read->all().front().printer, name);
    }
    // A file of the first version is read as it was written, without escapes.
    const auto old = parseCalibrationProfiles(QStringLiteral(
        "\"Orvella printer calibration\",1\r\n1\r\n\"Ink 100%22\",\"Automatic\",0,1,0,1\r\n"));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->all().front().printer, QStringLiteral("Ink 100%22"));
}

// The good text is checked first, so each case below fails only because of the one part it spoils.
TEST(CalibrationProfiles, AFileOnlyPartlySoundIsNotReadAtAll) {
    const QString good = QStringLiteral("\"Orvella printer calibration\",1\r\n2\r\n"
                                        "\"P\",\"Automatic\",0.01,1.001,0.02,0.999\r\n"
                                        "\"P\",\"Manual feed\",0.03,1.002,0.04,0.998\r\n");
    ASSERT_TRUE(parseCalibrationProfiles(good));
    const struct {
        const char* name;
        QString text;
        const char* why;
    } cases[] = {
        {"empty", QString(), "not a calibration file"},
        {"another file", QStringLiteral("[settings]\r\nx=1\r\n"), "not a calibration file"},
        {"newer version", QString(good).replace(QStringLiteral("n\",1"), QStringLiteral("n\",3")),
         "another version"},
        {"cut short", good.left(good.size() - 12), "line 4 is not a whole profile"},
        {"more than counted", good + QStringLiteral("\"Q\",\"Automatic\",0,1,0,1\r\n"),
         "more in it"},
        {"a number spoiled",
         QString(good).replace(QStringLiteral("1.002"), QStringLiteral("1.0x2")),
         "line 4 is not a whole profile"},
        {"unknown feed",
         QString(good).replace(QStringLiteral("Manual feed"), QStringLiteral("Bin 9")),
         "unknown feed"},
        {"implausible", QString(good).replace(QStringLiteral("0.998"), QStringLiteral("0.5")),
         "values no printer has"},
        {"repeated",
         QString(good).replace(QStringLiteral("Manual feed"), QStringLiteral("Automatic")),
         "repeats"},
        {"absurd count",
         QString(good).replace(QStringLiteral("\r\n2\r\n"), QStringLiteral("\r\n-1\r\n")), "count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        EXPECT_FALSE(parseCalibrationProfiles(c.text, &why));
        EXPECT_TRUE(why.contains(QString::fromLatin1(c.why))) << why.toStdString();
    }
}

namespace {
// Each test gets a TestApp whose data module prints to its own FakePrinter, plus a profile for the
// printer named Fake on its manual feed.
struct StoreFixture : ::testing::Test {
    TestApp app;
    FakePrinter printer;
    DataModule& dm() { return *app.dm; }
    void SetUp() override { app.dm->printer = &printer; }
    const CalibrationProfile laser{
        QStringLiteral("Fake"), QStringLiteral("Manual feed"), {{0.04, 1.003}, {-0.02, 0.997}}};
};
} // namespace

TEST_F(StoreFixture, SavedProfileIsReadBackAndAppliedToItsPrinterAndFeedOnly) {
    // Saving writes calibration.cfg in the app's directory without showing any message.
    ASSERT_TRUE(Calibration_Save(dm(), laser));
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("calibration.cfg"))));
    EXPECT_TRUE(app.ui.messages.empty());

    // A later start reads it back.
    TestApp later;
    FakePrinter laterPrinter;
    later.dm->printer = &laterPrinter;
    // The file is copied into a second app's directory, so loading there reads only what was
    // written to disk.
    later.write(QStringLiteral("calibration.cfg"), app.read(QStringLiteral("calibration.cfg")));
    Calibration_Load(*later.dm);
    EXPECT_EQ(later.dm->print.calibrationProfiles, dm().print.calibrationProfiles);

    // Only the printer's own feed picks the profile; the print screen can turn it off.
    Calibration_Load(dm());
    // The fake printer does not start on the manual feed, so the profile is not active until the
    // feed is set to match.
    EXPECT_FALSE(printer.activeCalibration());
    printer.behaviour.feed = QStringLiteral("Manual feed");
    EXPECT_EQ(printer.activeCalibration(), laser.calibration);
    EXPECT_TRUE(
        calibrationInUseText(dm()).contains(QStringLiteral("profile for Fake, Manual feed")));
    dm().print.calibrationOff = true;
    EXPECT_FALSE(printer.activeCalibration());
    EXPECT_TRUE(calibrationInUseText(dm()).contains(QStringLiteral("turned off for this run")));
    // With calibration off, the printer hands out its recording itself. With it on, canvas() is
    // something other than the recording, so drawing passes through another canvas first.
    EXPECT_EQ(printer.canvas(), &printer.recording);
    dm().print.calibrationOff = false;
    EXPECT_NE(printer.canvas(), &printer.recording);

    // After removing, a fresh load finds no profile, and the text names the printer and feed that
    // have none.
    ASSERT_TRUE(Calibration_Remove(dm(), laser.printer, laser.feed));
    Calibration_Load(dm());
    EXPECT_FALSE(printer.activeCalibration());
    EXPECT_TRUE(calibrationInUseText(dm()).contains(QStringLiteral("none for Fake, Manual feed")));
}

TEST_F(StoreFixture, DamagedFileIsSetAsideToldOnceAndNeverHalfApplied) {
    // The first profile is sound, the second broken: neither may be used.
    const QByteArray damaged = "\"Orvella printer calibration\",1\r\n2\r\n"
                               "\"Fake\",\"Automatic\",0.04,1.003,-0.02,0.997\r\n"
                               "\"Fake\",\"Manual feed\",0.04,1.0";
    // The second profile is cut off mid-number, so only the count and the first profile are whole.
    app.write(QStringLiteral("calibration.cfg"), damaged);
    Calibration_Load(dm());
    EXPECT_TRUE(dm().print.calibrationProfiles.all().empty());
    EXPECT_FALSE(printer.activeCalibration());
    ASSERT_EQ(app.ui.countTitled(QStringLiteral("CALIBRATION FILE DAMAGED")), 1);
    // The damaged file is renamed rather than deleted: its bytes survive under
    // calibration.cfg.damaged, and the original name is gone.
    EXPECT_TRUE(app.ui.last()->text.contains(QStringLiteral("calibration.cfg.damaged")));
    EXPECT_EQ(app.read(QStringLiteral("calibration.cfg.damaged")), damaged);
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("calibration.cfg"))));

    Calibration_Load(dm());
    EXPECT_EQ(app.ui.messages.size(), 1u);
    ASSERT_TRUE(Calibration_Save(dm(), laser));
    EXPECT_EQ(app.read(QStringLiteral("calibration.cfg.damaged")), damaged);
}

TEST_F(StoreFixture, ProfilesStayAsTheyWereWhenTheFileCannotBeWritten) {
    ASSERT_TRUE(Calibration_Save(dm(), laser));
    const QByteArray before = app.read(QStringLiteral("calibration.cfg"));
    CalibrationProfile other = laser;
    other.feed = QStringLiteral("Rear tray");
    {
        // Writes are capped at 16 bytes while full is in scope, fewer than the header line alone.
        FileSizeLimit full(16); // as on a full disk
        EXPECT_FALSE(Calibration_Save(dm(), other));
        EXPECT_FALSE(Calibration_Remove(dm(), laser.printer, laser.feed));
    }
    // Each failed write shows one message, two in all, and neither the profiles in memory nor the
    // file on disk change.
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("PRINTER CALIBRATION")), 2);
    EXPECT_EQ(dm().print.calibrationProfiles.all().size(), 1u);
    EXPECT_TRUE(dm().print.calibrationProfiles.find(laser.printer, laser.feed));
    EXPECT_EQ(app.read(QStringLiteral("calibration.cfg")), before);
}
