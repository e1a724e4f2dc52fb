/*
 * Turns the names, locations and addresses boxes' text into event record fields, one line per
 * field.
 */
#include "event/data_entry.h"

QString entryText(const QString& boxText) {
    QString t = boxText;
    // "\r\n" is replaced before the lone characters, so a Windows break gives one blank:
    // "Ann\r\nLee " becomes "Ann Lee".
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t.trimmed();
}

int nameFieldIndex(const QString& code) {
    const int i = EventRecord::indexOf(code);
    return i >= EventField::BGN && i <= EventField::ETM ? i : -1;
}

void storeNameFields(EventRecord& record, const EventType& type,
                     const std::array<QString, kNameFieldCount>& boxTexts) {
    // Emptied first, so a field no used row maps to keeps no text from an earlier event type.
    for (int i = EventField::BGN; i <= EventField::ETM; ++i)
        record.fields[i].clear();
    for (int row = 0; row < kNameFieldCount; ++row) {
        const NameField& f = type.nameFields[row];
        const int field = nameFieldIndex(f.code);
        if (f.used() && field >= 0)
            record.fields[field] = entryText(boxTexts[row]);
    }
}

void storeBlock(EventRecord& record, EventField::Index first,
                const std::array<QString, 4>& boxTexts) {
    for (int i = 0; i < 4; ++i)
        record.fields[first + i] = entryText(boxTexts[i]);
}
