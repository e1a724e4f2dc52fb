/*
 * Builds two sample EventType values and serializes lists of them with serializeEventTypeList.
 */
#include "event_type_fixtures.h"

EventType testWedding() {
    EventType t;
    t.code = QStringLiteral("01");
    t.name = QStringLiteral("Wedding");
    t.nameFields[0] = {QStringLiteral("BGN"), 2400, QStringLiteral("Bride's First Name")};
    // The wedding sets every switch to -1, all item switches included. The sympathy type sets only
    // item switches 7 to 9 that way and leaves the rest at EventType's defaults.
    t.DateLocationSwitch = -1;
    t.ReceptionSwitch = -1;
    t.AtHomeSwitch = -1;
    t.ItemSwitches.fill(-1);
    t.GuestsSwitch = -1;
    t.WeddingPapersSwitch = -1;
    t.ReceptionCountSwitch = -1;
    t.BrideGroomSwitch = -1;
    return t;
}

EventType testSympathy() {
    EventType t;
    t.code = QStringLiteral("04");
    t.name = QStringLiteral("Sympathy Acknowledgement");
    t.nameFields[0] = {QStringLiteral("HNR"), 4200, QStringLiteral("Name of the Deceased")};
    t.ItemSwitches[7] = -1;
    t.ItemSwitches[8] = -1;
    t.ItemSwitches[9] = -1;
    return t;
}

QByteArray testTypeList(const QVector<EventType>& types) {
    return serializeEventTypeList(types);
}
