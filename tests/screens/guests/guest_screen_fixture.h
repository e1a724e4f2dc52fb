/*
 * A test fixture that writes a guest list to the event's file, opens a GuestListScreen over it,
 * and offers helpers to find the screen's named child widgets, press buttons, type keys and count
 * recorded messages. open() must run before any widget helper, because each of them dereferences
 * screen. open() sets a wedding event type when none is set, writes the given records, then
 * empties the in-memory list, so the screen only sees the guests it reads back from the file.
 * TearDown deletes whatever screen the QPointer still tracks.
 */
#pragma once

#include "event_type_fixtures.h"
#include "qstring_print.h"
#include "screens/guests/guest_list_screen.h"
#include "state/guests/guest_list_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

// rebuildFullName is called after the name parts are set, so the full name is built from the
// values given here; status defaults to 1.
inline GuestRecord namedGuest(const QString& nameLine, const QString& last, int status = 1) {
    GuestRecord g;
    g.name_line = nameLine;
    g.last_name = last;
    g.status = status;
    g.rebuildFullName();
    return g;
}

// The manager opened over a list written to the event's file.
struct GuestScreenTest : ::testing::Test {
    TestApp app;
    DataModule& dm = *app.dm;
    QWidget opener;
    QPointer<GuestListScreen> screen;

    void useType(const EventType& type, int number) {
        dm.eventType = type;
        dm.config.EventTypeNumber = number;
        dm.config.EventNumber = 5;
    }
    void open(const std::vector<GuestRecord>& guests) {
        // An event code that is already set is kept, so a test can call useType with another type
        // before open().
        if (dm.eventType.code.isEmpty())
            useType(testWedding(), 1);
        dm.guests.records = guests;
        ASSERT_TRUE(GuestList_Write(dm));
        // Clearing after the write means the screen can only show these guests by loading them
        // from the file.
        dm.guests.records.clear();
        screen = new GuestListScreen(dm, &opener);
        screen->open();
    }
    // If the screen was already destroyed, the QPointer yields null and deleting null does
    // nothing.
    void TearDown() override { delete screen.data(); }

    template <class W> W* w(const QString& name) const {
        auto* found = screen->findChild<W*>(name);
        // When no child has the name, a failure naming the widget is recorded and null is
        // returned.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // For example, tb(3) looks up the line edit named "tb_invite_3".
    QLineEdit* tb(int i) const { return w<QLineEdit>(QStringLiteral("tb_invite_%1").arg(i)); }
    QPushButton* button(const QString& name) const { return w<QPushButton>(name); }
    void press(const QString& name) const { button(name)->click(); }
    QString label(const QString& name) const { return w<QLabel>(name)->text(); }
    QString caption() const { return w<QGroupBox>(QStringLiteral("p_record"))->title(); }
    // Types text as keys, so that the screen's key handling sees it.
    static void type(QWidget* target, const QString& text) {
        for (QChar c : text) {
            // Each character goes as one KeyPress with key code 0 that carries only the text; no
            // key release is sent.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(target, &press);
        }
    }
    int messagesTitled(const QString& title) const {
        int n = 0;
        for (const auto& m : app.ui.messages)
            n += m.title == title ? 1 : 0;
        return n;
    }
};
