/*
 * Reads and writes the event-type list file: a 32-bit product number, a 16-bit type count, then
 * one fixed-layout record per type. readEventType and serializeEventTypeList walk the fields in
 * the same order, so a change to one must be made to the other. Parsing stops at the first short
 * or malformed record and keeps the types read before it, and its flags tell how far it got.
 */
#include "event/event_type.h"

#include "platform/app_folder.h"
#include "platform/binary_io.h"

bool readEventType(BinaryReader& r, EventType& t) {
    // Each read gives an empty optional when the bytes run out, and the first failure ends the
    // record with t only partly filled.
    auto code = r.fixedText(2);
    auto name = r.countedText();
    if (!code || !name)
        return false;
    t.code = code->trimmed();
    t.name = *name;
    // Ten name fields follow, each a 3-character code, a 16-bit width and a counted label.
    for (auto& f : t.nameFields) {
        auto c = r.fixedText(3);
        auto w = r.i16();
        auto l = r.countedText();
        if (!c || !w || !l)
            return false;
        f.code = c->trimmed(); // an unused field's code is blank
        f.width = *w;
        f.label = *l;
    }
    for (qint16* s : {&t.DateLocationSwitch, &t.ReceptionSwitch, &t.Reserved, &t.AtHomeSwitch}) {
        auto v = r.i16();
        if (!v)
            return false;
        *s = *v;
    }
    for (auto& s : t.ItemSwitches) {
        auto v = r.i16();
        if (!v)
            return false;
        s = *v;
    }
    for (qint16* s :
         {&t.GuestsSwitch, &t.WeddingPapersSwitch, &t.ReceptionCountSwitch, &t.BrideGroomSwitch}) {
        auto v = r.i16();
        if (!v)
            return false;
        *s = *v;
    }
    return true;
}

EventTypeList parseEventTypeList(const QByteArray& bytes) {
    EventTypeList list;
    BinaryReader r(bytes);
    auto product = r.i32();
    // A wrong product number leaves productOk false and the list with no types.
    if (!product || *product != kProductNumber)
        return list;
    list.productOk = true;
    auto count = r.i16();
    // A negative count is rejected and declaredCount stays 0.
    if (!count || *count < 0)
        return list;
    list.declaredCount = *count;
    for (int i = 0; i < *count; ++i) {
        EventType t;
        if (!readEventType(r, t))
            return list;
        // A type is added only after its whole record was read, so a failing record leaves no
        // partial type in the list.
        list.types.push_back(t);
    }
    // Means every declared record was read; any bytes after the last record are not checked.
    list.complete = true;
    return list;
}

QByteArray serializeEventTypeList(const QVector<EventType>& types) {
    BinaryWriter w;
    w.i32(kProductNumber);
    // The count is written as 16 bits.
    w.i16(qint16(types.size()));
    for (const auto& t : types) {
        // The fixed widths match the reads: 2 for the type code and 3 for each field code.
        w.fixedText(t.code, 2);
        w.countedText(t.name);
        for (const auto& f : t.nameFields) {
            w.fixedText(f.code, 3);
            w.i16(f.width);
            w.countedText(f.label);
        }
        w.i16(t.DateLocationSwitch).i16(t.ReceptionSwitch).i16(t.Reserved).i16(t.AtHomeSwitch);
        for (qint16 s : t.ItemSwitches)
            w.i16(s);
        w.i16(t.GuestsSwitch).i16(t.WeddingPapersSwitch).i16(t.ReceptionCountSwitch);
        w.i16(t.BrideGroomSwitch);
    }
    return w.result();
}
