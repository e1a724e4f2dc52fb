/*
 * Runs the run-check command on a test app's data and captures what it prints. CommandFixture sets
 * up an envelope layout and three guests. run() then clears the captured text and calls
 * runCheckCommand, optionally with a list of guests that replaces the event's own. The tests check
 * the exit code (0 when clean, 1 with problems, 2 for an unknown run word) and the exact report
 * text.
 */
#include "layout_fixtures.h"
#include "state/lists/run_check_procedures.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QTextStream>

namespace {
// Gives the guest a street line and a city line; passing an empty city leaves the address with a
// missing line.
GuestRecord invited(const QString& name, const QString& city = QStringLiteral("Springfield")) {
    GuestRecord g;
    g.full_name = name;
    g.address1 = QStringLiteral("12 Oak Lane");
    g.city_state_zip = city;
    g.status = GuestStatus::Invited;
    return g;
}

struct CommandFixture {
    TestApp app;
    QString printed;
    // Declared after printed so that the string exists before the stream is built on it.
    QTextStream out{&printed};

    CommandFixture() {
        DataModule& dm = *app.dm;
        Layout envelope =
            cardLayout(QStringLiteral("Invitations"), {8.5, 11}, 1, 1, {5, 7}, {0.5, 0.5, 4, 6});
        envelope.envelope_width = 9.5f;
        envelope.envelope_height = 4.125f;
        dm.paper.layouts[0] = envelope;
        dm.ensemble.item_layout[0] = 1;
        // Ben Cole has no city line. The third guest is only under consideration and is not
        // checked, so the report counts 2 envelopes.
        dm.guests.records = {invited(QStringLiteral("Anna Berg")),
                             invited(QStringLiteral("Ben Cole"), QString())};
        dm.guests.records.push_back(invited(QStringLiteral("Not Invited"), QString()));
        dm.guests.records.back().status = GuestStatus::UnderConsideration;
    }
    int run(const QString& what, const std::optional<std::vector<GuestRecord>>& guests = {}) {
        // Cleared before every run, so each call's report is compared on its own.
        printed.clear();
        return runCheckCommand(*app.dm, what, guests, out);
    }
};
} // namespace

TEST(RunCheckCommand, ExitsNonZeroWhenAProblemIsFoundAndSaysWhich) {
    CommandFixture f;
    EXPECT_EQ(f.run(QStringLiteral("envelopes")), 1);
    EXPECT_EQ(f.printed, QStringLiteral("Invitation Envelopes: 1 problem in 2 envelopes checked.\n"
                                        "\nAddresses with missing lines (1)\n"
                                        "  Guest 2, Ben Cole: no city line\n"))
        << f.printed.toStdString();

    // A list from a file stands in for the event's guests: every one of them is checked.
    EXPECT_EQ(f.run(QStringLiteral("envelopes"),
                    std::vector<GuestRecord>{invited(QStringLiteral("Cara Dunn"))}),
              0);
    EXPECT_EQ(f.printed,
              QStringLiteral("Invitation Envelopes: no problems in 1 envelope checked.\n"));
}

TEST(RunCheckCommand, LabelsUseTheEventsLabelSheetAndAnUnknownWordIsRefused) {
    CommandFixture f;
    // Gives the event the label sheet that the labels run is checked against.
    f.app.installBuilt(QStringLiteral("labels.dat"));
    EXPECT_EQ(f.run(QStringLiteral("labels")), 1);
    EXPECT_TRUE(f.printed.startsWith(QStringLiteral("Address Labels: 1 problem in 2 labels")))
        << f.printed.toStdString();

    // An unknown run word returns 2, and the output lists the words that are accepted.
    EXPECT_EQ(f.run(QStringLiteral("napkins")), 2);
    EXPECT_TRUE(f.printed.contains(QStringLiteral("address-labels (or labels) or return-labels")));
}
