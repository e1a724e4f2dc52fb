/*
 * Turns guest and event records into the trimmed, closed-up lines that are printed in address
 * blocks, and gives the display name of each address style.
 */
#include "lists/address_lines.h"

QString addressStyleName(AddressStyle style) {
    switch (style) {
    case AddressStyle::Centered:
        return QStringLiteral("Centered");
    case AddressStyle::Indented:
        return QStringLiteral("Indented");
    case AddressStyle::Block:
        break;
    }
    return QStringLiteral("Block");
}

QStringList closeUpLines(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            out.append(line.trimmed());
    return out;
}

QStringList guestAddressLines(const GuestRecord& guest) {
    return closeUpLines({guest.full_name, guest.address1, guest.address2, guest.city_state_zip});
}

QStringList returnAddressLines(const EventRecord& event) {
    return closeUpLines({event[EventField::IR0], event[EventField::IR1], event[EventField::IR2],
                         event[EventField::IR3]});
}

QStringList innerEnvelopeLines(const GuestRecord& guest) {
    const QString& name = guest.inner_envelope;
    const qsizetype slash = name.indexOf(u'/');
    if (slash < 0)
        return closeUpLines({name});
    // Only the first slash splits: "Aunt Jane/Uncle Bob/x" gives "Aunt Jane" and "Uncle Bob/x". An
    // empty half is dropped, so "Aunt Jane/" gives one line.
    return closeUpLines({name.left(slash), name.mid(slash + 1)});
}
